/*
 * Sends a single HTTP request over a plain IPv4 socket and collects the reply until the server
 * closes the connection. Failures before a status line arrives leave status at 0.
 */
#include "LoopbackHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <regex>

namespace Velmora::E2e {

HttpResult Request(const std::string& root, const std::string& method, const std::string& path,
                   const std::string& body, const std::string& token) {
  HttpResult result;
  std::smatch match;
  // Only a plain http root with the final slash is accepted; an https one returns status 0 without
  // connecting.
  if (!std::regex_match(root, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) return result;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return result;
  // The ten seconds limit each recv, not the whole exchange.
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(match[1].str())));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // The slash is added here, so path comes without one. "Connection: close" asks the server to
    // end the connection, which is what ends the recv loop.
    std::string request = method + " /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!token.empty()) request += "Authorization: " + token + "\r\n";
    if (!body.empty()) request += "Content-Type: application/json\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      std::string reply;
      char buffer[4096];
      ssize_t n;
      while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
      std::smatch line;
      if (std::regex_search(reply, line, std::regex(R"(^HTTP/1\.[01] (\d{3}))"))) {
        result.status = std::stoi(line[1].str());
      }
      // The blank line's four bytes are skipped, and the body is kept as received.
      const auto headersEnd = reply.find("\r\n\r\n");
      if (headersEnd != std::string::npos) result.body = reply.substr(headersEnd + 4);
    }
  }
  close(fd);
  return result;
}

int PostJson(const std::string& root, const std::string& path, const std::string& body) {
  return Request(root, "POST", path, body).status;
}

}  // namespace Velmora::E2e
