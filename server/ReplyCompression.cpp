/*
 * Replaces a finished JSON body with its gzip form when the client allows it and the result is
 * smaller. Apply works through its conditions from cheap to costly and leaves the reply's body as
 * it is when one fails.
 */
#include "ReplyCompression.h"

#include <zlib.h>

#include <climits>

#include "AcceptEncoding.h"
#include "RouteTable.h"

namespace VelmoraDev {

std::optional<std::string> ReplyCompression::Gzip(std::string_view data) {
  // zlib counts input in an unsigned int, so a longer body would be cut by the cast below.
  if (data.size() > UINT_MAX) return std::nullopt;
  z_stream stream{};
  // 15 window bits, +16 for the gzip wrapper.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  // deflateBound gives the worst-case size for this stream, so a single deflate call with Z_FINISH
  // can complete.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  const std::size_t written = out.size() - stream.avail_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  out.resize(written);
  return out;
}

void ReplyCompression::Apply(const httplib::Request& req, httplib::Response& res) const {
  if (!_enabled || res.has_header(RouteTable::kVerbatimHeader)) return;
  // A 304 stands for the list it would have sent, which varies so.
  const bool ours = res.get_header_value("Content-Type") == RouteTable::kJsonType;
  // Set before the client's encodings are checked, since a cache must also know that a plain
  // answer varies. A body of exactly 1024 bytes stays plain.
  if (res.status == 304 || (ours && res.body.size() > kMinBytes)) res.set_header("Vary", "Accept-Encoding");
  if (!ours || res.body.size() <= kMinBytes || res.has_header("Content-Encoding")) return;
  if (!AcceptEncoding::AllowsGzip(RouteTable::HeaderList(req, "Accept-Encoding"))) return;
  auto packed = Gzip(res.body);
  if (!packed || packed->size() >= res.body.size()) return;
  res.body = std::move(*packed);
  // set_header adds a further entry, so the old length has to go first.
  res.headers.erase("Content-Length");
  res.set_header("Content-Length", std::to_string(res.body.size()));
  res.set_header("Content-Encoding", "gzip");
}

}  // namespace VelmoraDev
