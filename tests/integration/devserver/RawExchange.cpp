/*
 * Builds GET requests as plain text and sends each over a RawConnection of its own, so the caller
 * decides the exact header lines. It also unpacks gzip data and computes SHA-256 digests as hex.
 */
#include "RawExchange.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>

#include <fmt/format.h>

std::string RawGetRequest(const std::string& path, const std::string& token,
                          const std::vector<std::string>& headerLines) {
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!token.empty()) request += "Authorization: " + token + "\r\n";
  for (const auto& line : headerLines) request += line + "\r\n";
  return request + "\r\n";
}

RawConnection::Answer RawGet(int port, const std::string& path, const std::string& token,
                             const std::vector<std::string>& headerLines) {
  RawConnection connection(port);
  if (!connection.Send(RawGetRequest(path, token, headerLines))) return {};
  return connection.Read();
}

std::string Gunzip(const std::string& packed) {
  z_stream stream{};
  // 15 is the largest window, and the added 16 makes zlib expect a gzip header and trailer instead
  // of its own format.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  std::array<char, 65536> buffer{};
  int result = Z_OK;
  // Cut-off input ends the loop with Z_BUF_ERROR and damaged input with Z_DATA_ERROR; both give an
  // empty string, the same as a packed empty text.
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

std::string Sha256Hex(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits per byte keep a leading zero, as in 0a for 10.
  for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}
