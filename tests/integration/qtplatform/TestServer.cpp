/*
 * Serves fixed HTTP answers from background threads, so that a test can see what a client sent and
 * decide when a reply goes on. The handlers record their requests under a mutex, and the test
 * reads copies through Seen and Last. Paused replies wait on one condition variable until Release
 * adds a permit or the destructor sets the stop flag. The constructor binds the port before it
 * starts the listener, so Url works as soon as it returns; the destructor wakes the waiting
 * replies before it stops and joins the listener.
 */
#include "TestServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace Velmora::QtPlatformTests {

using namespace std::chrono_literals;

// Record stores names in lower case, so the name must be given that way. A missing header reads
// the same as an empty one.
std::string SeenRequest::Header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

std::string TestServer::Payload(std::size_t size) {
  std::string bytes(size, '\0');
  // The pattern repeats after 251 bytes, so byte 250 is 250 and byte 251 is 0 again. That length
  // does not fit blocks of 256 or 4096, so a lost or swapped block changes the content.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

struct TestServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  // Set by the listener thread as its last act and read by the destructor without the mutex, hence
  // atomic.
  std::atomic<bool> listenerDone{false};
  int port = -1;
  bool tls = false;

  // Guards the stop flag, the permits, the recorded requests and the cut addresses, which handlers
  // and the test use from different threads.
  mutable std::mutex mutex;
  std::condition_variable released;
  bool stopping = false;
  // Permits not used yet. A Release that comes before the reply starts to wait is kept and not
  // lost.
  int releases = 0;
  std::vector<SeenRequest> seen;
  std::set<std::string> cutTargets;  // the /cut/N addresses asked for so far

  void Record(const httplib::Request& request) {
    SeenRequest entry;
    entry.method = request.method;
    entry.path = request.path;
    entry.body = request.body;
    for (const auto& [name, value] : request.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      // When a header name comes more than once, the last value stays.
      entry.headers[lower] = value;
    }
    for (const auto& [field, file] : request.files) {
      entry.files.push_back({field, file.filename, file.content_type, file.content});
    }
    // The entry is complete by now, so the lock is held only while it is added.
    std::lock_guard lock(mutex);
    seen.push_back(std::move(entry));
  }

  // Holds a reply until the test lets one go (or the server shuts down).
  void WaitForRelease() {
    std::unique_lock lock(mutex);
    // The condition is tested before waiting, so an earlier permit lets the reply pass at once.
    // After 10 seconds the reply goes on without one, so a test that does not call Release is slow
    // but does not hang.
    released.wait_for(lock, 10s, [this] { return stopping || releases > 0; });
    // After a timeout or a shutdown there may be no permit to take, and the count must not fall
    // below zero.
    if (releases > 0) --releases;
  }

  // Waits until the server shuts down; false then, so the reply ends.
  bool Hang() {
    std::unique_lock lock(mutex);
    // Permits do not count here: Release wakes this wait, which then goes back to sleep.
    released.wait_for(lock, 30s, [this] { return stopping; });
    return false;
  }

  void Routes() {
    auto echo = [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_content("ok", "text/plain");
    };
    server->Get("/echo", echo);
    server->Post("/echo", echo);
    server->Patch("/echo", echo);
    server->Delete("/echo", echo);
    server->Put("/echo", echo);

    server->Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      // The number appears twice in the reply: /status/401 gives status 401 and a JSON body with
      // statusCode 401.
      const int status = std::stoi(request.matches[1]);
      response.status = status;
      response.set_content(R"({"statusCode":)" + std::to_string(status) +
                               R"(,"success":false,"messages":["Invalid accesstoken"]})",
                           "application/json");
    });

    server->Post("/upload", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.status = 201;
      response.set_content(R"({"success":true})", "application/json");
    });

    server->Get(R"(/download/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      // The provider below runs after this handler has returned, so the data and the pause flag
      // live in shared pointers, which copies of the lambda share too.
      auto data = std::make_shared<std::string>(Payload(std::stoul(request.matches[1])));
      auto paused = std::make_shared<bool>(false);
      response.set_content_provider(
          data->size(), "application/octet-stream",
          [this, data, paused](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t half = data->size() / 2;
            // Waits once, on reaching the middle; later calls for the second half go straight on.
            if (offset >= half && !*paused) {
              *paused = true;
              WaitForRelease();
            }
            // One write does not cross the middle. With 1000 bytes and offset 0 the end is 500, so
            // the client can get the first 500 bytes and no more before the pause.
            const std::size_t end = offset < half ? half : data->size();
            sink.write(data->data() + offset, std::min(length, end - offset));
            return true;
          });
    });

    server->Get(R"(/download-chunked/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      auto data = std::make_shared<std::string>(Payload(std::stoul(request.matches[1])));
      // Sent without a total length. For 1000 bytes the calls come at offset 0, at 500, where it
      // waits for a permit, and at 1000, where it ends the body.
      response.set_chunked_content_provider(
          "application/octet-stream", [this, data](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t half = data->size() / 2;
            if (offset == 0) {
              sink.write(data->data(), half);
            } else if (offset < data->size()) {
              WaitForRelease();
              sink.write(data->data() + offset, data->size() - offset);
            } else {
              // Without this the provider would be called again, because returning true only means
              // that the connection is fine.
              sink.done();
            }
            return true;
          });
    });

    server->Get(R"(/broken/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      auto data = std::make_shared<std::string>(Payload(std::stoul(request.matches[1])));
      // The full size is announced but only half is sent, so the client can tell that the body is
      // incomplete.
      response.set_content_provider(data->size(), "application/octet-stream",
                                    [data](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;  // hang up halfway
                                      sink.write(data->data(), data->size() / 2);
                                      return true;
                                    });
    });

    server->Get(R"(/cut/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      auto data = std::make_shared<std::string>(Payload(std::stoul(request.matches[1])));
      // The HTTP stack may send a GET again when its connection closed
      // early: only the first request for an address waits for Release.
      bool first = false;
      {
        std::lock_guard lock(mutex);
        // The insert reports true only for a new address, and under the lock just one of two
        // simultaneous requests can get it. The target includes the query, so another query counts
        // as a new address.
        first = cutTargets.insert(request.target).second;
      }
      response.set_content_provider(data->size(), "application/octet-stream",
                                    [this, data, first](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0) {
                                        sink.write(data->data(), data->size() / 2);
                                        return true;
                                      }
                                      if (first) WaitForRelease();
                                      return false;  // hang up
                                    });
    });

    server->Get("/stall", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_chunked_content_provider("application/octet-stream",
                                            [this](std::size_t offset, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                // These three bytes start the body, so the client
                                                // stalls in the middle of an answer and not before
                                                // it.
                                                sink.write("abc", 3);
                                                return true;
                                              }
                                              return Hang();
                                            });
    });

    server->Get("/redirect-same", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_redirect("/echo");
    });
    server->Get("/redirect-https", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      // The port is read when a request comes. It is still -1 while the routes are being added,
      // since binding follows later.
      response.set_redirect("https://127.0.0.1:" + std::to_string(port) + "/echo");
    });
    server->Get("/redirect-file", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_redirect("file:///etc/hostname");
    });
  }
};

TestServer::TestServer(const std::string& certificate, const std::string& key) : _impl(std::make_unique<Impl>()) {
  // An empty certificate path selects plain HTTP; otherwise both paths go to the TLS server.
  if (certificate.empty()) {
    _impl->server = std::make_unique<httplib::Server>();
  } else {
    _impl->server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    _impl->tls = true;
  }
  // Leaves the port at -1 and starts no thread, which IsValid and the destructor both allow for.
  if (!_impl->server->is_valid()) return;
  // Small writes go out at once, so the part before a pause is not held back.
  _impl->server->set_tcp_nodelay(true);
  _impl->Routes();
  _impl->port = _impl->server->bind_to_any_port("127.0.0.1");
  // Connections wait in the listen queue until the thread accepts them.
  _impl->thread = std::thread([this] {
    _impl->server->listen_after_bind();
    _impl->listenerDone = true;
  });
  // The listen queue is short: the first connections are taken at once.
  for (int i = 0; i < 2000 && !_impl->server->is_running(); ++i) std::this_thread::sleep_for(1ms);
}

TestServer::~TestServer() {
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stopping = true;
  }
  // Must come before the join: a reply still waiting keeps its worker thread busy, and the
  // listener ends only after its workers.
  _impl->released.notify_all();
  if (!_impl->thread.joinable()) return;
  // stop() only reaches a listener that is already running, which a thread
  // started late on a busy machine may not be yet: repeat until it ended.
  while (!_impl->listenerDone) {
    _impl->server->stop();
    std::this_thread::sleep_for(1ms);
  }
  _impl->thread.join();
}

bool TestServer::IsValid() const { return _impl->server->is_valid() && _impl->port > 0; }

int TestServer::Port() const { return _impl->port; }

std::string TestServer::Url(const std::string& path) const {
  return std::string(_impl->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_impl->port) + path;
}

std::vector<SeenRequest> TestServer::Seen() const {
  std::lock_guard lock(_impl->mutex);
  // Returns a copy, so the test can go through it while more requests arrive.
  return _impl->seen;
}

void TestServer::Release() {
  {
    std::lock_guard lock(_impl->mutex);
    ++_impl->releases;
  }
  // Wakes all waiters because a hanging reply shares this variable: a single wake-up could go to
  // that one and leave the paused reply asleep. One permit still lets only one reply through.
  _impl->released.notify_all();
}

SeenRequest TestServer::Last() const {
  std::lock_guard lock(_impl->mutex);
  // Before the first request this gives an entry with empty fields.
  return _impl->seen.empty() ? SeenRequest{} : _impl->seen.back();
}

}  // namespace Velmora::QtPlatformTests
