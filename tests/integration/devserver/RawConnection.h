#pragma once

#include <chrono>
#include <string>

// A plain TCP connection to the devserver, for requests an HTTP client
// would never send: bytes go out exactly as given.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool IsOpen() const { return _fd >= 0; }
  bool Send(const std::string& bytes);

  struct Answer {
    int status = 0;  // 0: none arrived in time, or the connection closed first
    std::string head;
    std::string body;

    // A header of the answer (name in any letter case), or "".
    std::string Header(const std::string& name) const;
  };
  // One whole answer (headers and a Content-Length body; only the headers
  // for the answer to a HEAD).
  Answer Read(std::chrono::milliseconds timeout = std::chrono::seconds(10), bool withBody = true);

 private:
  // Waits for more bytes; false on a closed connection or at the deadline.
  bool Fill(std::chrono::steady_clock::time_point deadline);

  int _fd = -1;
  std::string _buffer;
};
