#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::QtPlatformTests {

struct SeenFile {
  std::string field;
  std::string fileName;
  std::string contentType;
  std::string content;
};

struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::vector<SeenFile> files;

  bool HasHeader(const std::string& lowerName) const { return headers.count(lowerName) != 0; }
  std::string Header(const std::string& lowerName) const;
};

// A loopback HTTP (or HTTPS) server on a free port, run on its own threads,
// that records what it receives. Routes:
//   /echo                 any method: 200 "ok"
//   /status/N             status N with a JSON envelope body
//   /upload               POST multipart: 201
//   /download/N           N bytes with a length, held halfway until Release
//   /download-chunked/N   N bytes without a length, held halfway until Release
//   /broken/N             announces N bytes, sends half and hangs up
//   /cut/N                announces N bytes, sends half and hangs up on Release
//                         (a repeat of the same address hangs up at once)
//   /stall                headers and three bytes, then nothing
//   /redirect-same        302 to /echo
//   /redirect-https       302 to the https address of /echo
//   /redirect-file        302 to a file: address
class TestServer {
 public:
  // TLS when a certificate and key are given.
  explicit TestServer(const std::string& certificate = {}, const std::string& key = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  bool IsValid() const;
  int Port() const;
  // "http://127.0.0.1:PORT" + path (https for a TLS server).
  std::string Url(const std::string& path) const;

  // Lets one download held halfway go on.
  void Release();

  std::vector<SeenRequest> Seen() const;
  SeenRequest Last() const;

  // The bytes /download/N and /broken/N send.
  static std::string Payload(std::size_t size);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Velmora::QtPlatformTests
