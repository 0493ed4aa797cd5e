#include "Throttle.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "RouteTable.h"

namespace VelmoraDev {

namespace {

// One reply's way through the link: each byte leaves at the time the rate
// allows since the reply began.
class Link {
 public:
  explicit Link(double bytesPerSecond) : _start(std::chrono::steady_clock::now()), _rate(bytesPerSecond) {}

  void Carry(std::size_t bytes) {
    _sent += bytes;
    std::this_thread::sleep_until(_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(static_cast<double>(_sent) / _rate)));
  }

 private:
  std::chrono::steady_clock::time_point _start;
  double _rate;
  std::size_t _sent = 0;
};

}  // namespace

void Throttle::Pace(httplib::Response& res, std::size_t headBytes, bool withBody) const {
  auto link = std::make_shared<Link>(_bytesPerSecond);
  link->Carry(headBytes);
  if (!withBody) return;
  if (!res.body.empty()) {
    // A body in memory is written through a provider like any other, so
    // that each piece can wait for its turn; Content-Length is set already.
    res.content_length_ = res.body.size();
    res.content_provider_ = RouteTable::ProviderOf(std::move(res.body));
    res.body.clear();
  }
  if (!res.content_provider_) return;
  auto inner = std::move(res.content_provider_);
  res.content_provider_ = [inner = std::move(inner), link](std::size_t offset, std::size_t length,
                                                           httplib::DataSink& sink) {
    httplib::DataSink paced;
    paced.is_writable = sink.is_writable;
    paced.done = sink.done;
    paced.write = [&sink, &link](const char* data, std::size_t size) {
      for (std::size_t at = 0; at < size; at += kPiece) {
        const std::size_t piece = std::min(kPiece, size - at);
        link->Carry(piece);
        if (!sink.write(data + at, piece)) return false;
      }
      return true;
    };
    return inner(offset, length, paced);
  };
}

}  // namespace VelmoraDev
