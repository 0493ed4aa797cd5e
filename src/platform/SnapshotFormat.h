#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "platform/SnapshotStore.h"

// The snapshot's file: a short text header, then the kept bodies one after
// another, as received.
//
//   velmora-snapshot 1
//   server development
//   session 41
//   driver 7
//   synced 2024-03-12 09:00:00        (only once it keeps the lists)
//   reply 1532 users/me W/"3f2a..."   (size in bytes, resource, ETag if any)
//   reply 88211 activities
//   (an empty line)
//   <1532 bytes><88211 bytes>
//
// A file whose first line names another version, whose header does not read,
// or whose length is not the header's plus the bodies' is not used.
namespace Velmora::Platform::SnapshotFormat {

inline constexpr int kVersion = 1;
// A header longer than this is damaged.
inline constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

struct Entry {
  std::string resource;
  std::string etag;
  std::uint64_t size = 0;
};

struct Header {
  SnapshotKey key;
  std::optional<DateTime> syncedAt;
  std::vector<Entry> entries;

  // The entry of a resource, or none.
  const Entry* Find(std::string_view resource) const;
  // Where an entry's body starts, counted from the end of the header.
  std::uint64_t BodyOffset(const Entry& entry) const;
  std::uint64_t BodiesSize() const;
};

// The header's text, its empty last line included; empty when a value
// cannot be written in it (a line break, an empty resource).
std::string EncodeHeader(const Header& header);

struct Parsed {
  std::optional<Header> header;
  std::size_t headerSize = 0;  // bytes up to the first body
  std::string problem;         // why there is no header
};

// Reads the header at the start of a file of `fileSize` bytes; `start` holds
// the file's first bytes, at least its whole header (or kMaxHeaderBytes).
Parsed ParseHeader(std::string_view start, std::uint64_t fileSize);

// The header of the snapshot that keeping `fresh` replies for `key` makes:
// those replies (the first of a resource stands), then those of the previous
// snapshot that it carries over. An entry's body is the fresh reply's when
// there is one, or else the previous snapshot's.
Header Plan(const std::optional<Header>& previous, const SnapshotKey& key, const std::vector<Entry>& fresh,
            std::optional<DateTime> syncedAt);
const KeptReply* Given(const std::vector<KeptReply>& replies, std::string_view resource);
std::vector<Entry> EntriesOf(const std::vector<KeptReply>& replies);

// The log line of a snapshot that is not used.
std::string IgnoredLine(std::string_view problem);

// Whether a snapshot is `wanted`'s: the same server and session, and the
// same driver unless any is wanted.
bool IsFor(const SnapshotKey& key, const SnapshotKey& wanted);

}  // namespace Velmora::Platform::SnapshotFormat
