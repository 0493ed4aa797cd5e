/*
 * Implements a loopback client socket that sends bytes unchanged and cuts answers out of a stream
 * buffer. A failed connection leaves _fd at -1, which Send, Fill and the destructor check. Read
 * calls Fill until the buffer holds one whole answer and removes only that, so bytes of a
 * following answer wait for the next Read.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

RawConnection::RawConnection(int port) {
  _fd = socket(AF_INET, SOCK_STREAM, 0);
  if (_fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Resetting _fd after close makes IsOpen false and keeps the destructor from closing the
  // descriptor again.
  if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(_fd);
    _fd = -1;
  }
}

RawConnection::~RawConnection() {
  if (_fd >= 0) close(_fd);
}

bool RawConnection::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (_fd >= 0 && sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return, where SIGPIPE would end the test process.
    const auto n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return _fd >= 0;
}

bool RawConnection::Fill(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (_fd < 0 || left.count() <= 0) return false;
  pollfd p{_fd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[65536];
  const auto n = recv(_fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  _buffer.append(chunk, static_cast<std::size_t>(n));
  return true;
}

RawConnection::Answer RawConnection::Read(std::chrono::milliseconds timeout, bool withBody) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Answer answer;
  std::size_t end = std::string::npos;
  while ((end = _buffer.find("\r\n\r\n")) == std::string::npos) {
    if (!Fill(deadline)) return answer;
  }
  // Keeps the last header's line break, which Header searches for. With "HTTP/1.1 200 OK", "A: 1"
  // and a blank line, end is 21, head has 23 characters and the body starts at 25.
  answer.head = _buffer.substr(0, end + 2);
  // A missing Content-Length yields "", which strtoul turns into 0.
  const std::size_t length = withBody ? std::strtoul(answer.Header("Content-Length").c_str(), nullptr, 10) : 0;
  while (_buffer.size() < end + 4 + length) {
    if (!Fill(deadline)) return Answer{};
  }
  answer.body = _buffer.substr(end + 4, length);
  _buffer.erase(0, end + 4 + length);
  // "HTTP/1.1 200 OK"
  answer.status = std::atoi(answer.head.substr(answer.head.find(' ') + 1, 3).c_str());
  return answer;
}

std::string RawConnection::Answer::Header(const std::string& name) const {
  const std::string lowerHead = Lower(head);
  // The leading line break ties the match to a line start, so "Length" does not match inside
  // "Content-Length".
  const std::string key = "\r\n" + Lower(name) + ":";
  const auto at = lowerHead.find(key);
  if (at == std::string::npos) return {};
  auto from = at + key.size();
  while (from < head.size() && head[from] == ' ') ++from;
  return head.substr(from, head.find("\r\n", from) - from);
}
