/*
 * Turns the description of a snapshot into a text header and back, without touching the bodies
 * themselves. The header's lines end at an empty line, and the bodies are laid out in the order of
 * its reply lines, so a body's place is summed from the sizes before it and never stored. Plan
 * merges new entries with those of an earlier header, and ParseHeader refuses a file whose length
 * differs from what its header adds up to.
 */
#include "platform/SnapshotFormat.h"

#include <charconv>

#include "core/Text.h"

namespace Velmora::Platform::SnapshotFormat {
namespace {

constexpr std::string_view kMagic = "velmora-snapshot ";

// A word of the header: not empty, nothing that would end it early.
bool IsWord(std::string_view text) {
  if (text.empty()) return false;
  // Unsigned, so that UTF-8 bytes above 0x7f pass; as negative chars they would count as control
  // characters.
  for (unsigned char c : text) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// The rest of a line: no line break, no other control character.
bool IsLineText(std::string_view text) {
  for (unsigned char c : text) {
    if (c < ' ' || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::uint64_t> ParseSize(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x" stops at the x and is refused, as is a value beyond
  // 64 bits.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "name rest": the first word and what follows its blank.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, {}};
  // Later blanks stay in the rest: "reply 120 list tag" gives "reply" and "120 list tag". Both are
  // views into the line, which must outlive them.
  return {line.substr(0, blank), line.substr(blank + 1)};
}

Parsed Problem(std::string text) {
  Parsed parsed;
  parsed.problem = std::move(text);
  return parsed;
}

}  // namespace

const Entry* Header::Find(std::string_view resource) const {
  for (const Entry& entry : entries) {
    if (entry.resource == resource) return &entry;
  }
  return nullptr;
}

// The entry is recognised by address, so it must be an element of this header and not a copy.
// Offsets count from the first body: with sizes 10, 20 and 30 the third starts at 30.
std::uint64_t Header::BodyOffset(const Entry& entry) const {
  std::uint64_t offset = 0;
  for (const Entry& each : entries) {
    if (&each == &entry) break;
    offset += each.size;
  }
  return offset;
}

std::uint64_t Header::BodiesSize() const {
  std::uint64_t total = 0;
  for (const Entry& entry : entries) total += entry.size;
  return total;
}

std::string EncodeHeader(const Header& header) {
  // An empty result means refusal: a blank or line break inside a word would make the header read
  // back differently.
  if (!IsWord(header.key.server)) return {};
  std::string text = std::string(kMagic) + std::to_string(kVersion) + "\n";
  text += "server " + header.key.server + "\n";
  text += "session " + std::to_string(header.key.loginSessionId) + "\n";
  text += "driver " + std::to_string(header.key.driver) + "\n";
  if (header.syncedAt) text += "synced " + FormatDate(*header.syncedAt, DateFormat::ServerDateTime) + "\n";
  for (const Entry& entry : header.entries) {
    if (!IsWord(entry.resource) || !IsLineText(entry.etag)) return {};
    text += "reply " + std::to_string(entry.size) + " " + entry.resource;
    // The tag goes last because it may contain blanks; the reader takes everything after the
    // resource as the tag.
    if (!entry.etag.empty()) text += " " + entry.etag;
    text += "\n";
  }
  // No line before this one is empty, so the first double line break is the header's end.
  text += "\n";
  return text;
}

Parsed ParseHeader(std::string_view start, std::uint64_t fileSize) {
  // Only the first kMaxHeaderBytes are searched, and the double line break must lie wholly within
  // them.
  const std::size_t end = start.substr(0, kMaxHeaderBytes).find("\n\n");
  if (end == std::string_view::npos) return Problem("its header does not end");
  const std::size_t headerSize = end + 2;
  const std::vector<std::string> lines = Text::Split(start.substr(0, end), "\n");

  const std::string& first = lines.front();
  if (first.rfind(kMagic, 0) != 0) return Problem("it is not a snapshot file");
  const auto version = Text::ParseInt32(std::string_view(first).substr(kMagic.size()));
  if (!version) return Problem("its format version cannot be read");
  if (*version != kVersion) return Problem("its format version " + std::to_string(*version) + " is not known");

  Header header;
  bool server = false;
  bool session = false;
  bool driver = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto [name, rest] = SplitFirst(lines[i]);
    if (name == "server" && IsWord(rest)) {
      header.key.server = std::string(rest);
      server = true;
    } else if (name == "session" && Text::ParseInt32(rest)) {
      header.key.loginSessionId = *Text::ParseInt32(rest);
      session = true;
    } else if (name == "driver" && Text::ParseInt32(rest)) {
      header.key.driver = *Text::ParseInt32(rest);
      driver = true;
    } else if (name == "synced" && ParseDate(rest, DateFormat::ServerDateTime)) {
      header.syncedAt = ParseDate(rest, DateFormat::ServerDateTime);
    } else if (name == "reply") {
      const auto [sizeText, described] = SplitFirst(rest);
      const auto [resource, etag] = SplitFirst(described);
      const auto size = ParseSize(sizeText);
      // Find returns the first match, so a second line for the same resource would be unreachable
      // and is refused.
      if (!size || !IsWord(resource) || header.Find(resource) != nullptr) {
        return Problem("its line " + std::to_string(i + 1) + " cannot be read");
      }
      header.entries.push_back({std::string(resource), std::string(etag), *size});
    } else {
      return Problem("its line " + std::to_string(i + 1) + " cannot be read");
    }
  }
  if (!server || !session || !driver) return Problem("its header says not whose it is");
  // Equal sizes: nothing cut off at the end, nothing left over.
  const std::uint64_t bodies = header.BodiesSize();
  // The first test keeps the unsigned subtraction from wrapping. With a header of 100 bytes and
  // bodies of 10 and 20, only a file of 130 passes.
  if (bodies > fileSize || fileSize - bodies != headerSize) return Problem("its length is not the one it says");
  Parsed parsed;
  parsed.header = std::move(header);
  parsed.headerSize = headerSize;
  return parsed;
}

Header Plan(const std::optional<Header>& previous, const SnapshotKey& key, const std::vector<Entry>& fresh,
            std::optional<DateTime> syncedAt) {
  Header header;
  header.key = key;
  // Under another key nothing of the earlier header is carried over, neither its time nor its
  // entries.
  const bool same = previous && previous->key == key;
  header.syncedAt = syncedAt ? syncedAt : (same ? previous->syncedAt : std::nullopt);
  // Fresh entries go first and win: fresh A with earlier A and B gives the new A, then the old B.
  // B's offset may thus change, so its old body has to be located through the earlier header.
  for (const Entry& entry : fresh) {
    if (header.Find(entry.resource) == nullptr) header.entries.push_back(entry);
  }
  if (same) {
    for (const Entry& entry : previous->entries) {
      if (header.Find(entry.resource) == nullptr) header.entries.push_back(entry);
    }
  }
  return header;
}

std::vector<Entry> EntriesOf(const std::vector<KeptReply>& replies) {
  std::vector<Entry> entries;
  for (const KeptReply& reply : replies) entries.push_back({reply.resource, reply.etag, reply.body.size()});
  return entries;
}

// Takes the first match, as Plan does, so a resource given twice yields the same reply in both.
const KeptReply* Given(const std::vector<KeptReply>& replies, std::string_view resource) {
  for (const KeptReply& reply : replies) {
    if (reply.resource == resource) return &reply;
  }
  return nullptr;
}

std::string IgnoredLine(std::string_view problem) {
  return "The snapshot on the phone is not used: " + std::string(problem);
}

// Not symmetric: a negative driver in `wanted` accepts whichever driver the key has, while a
// negative one in `key` matches no wanted driver of 0 or more.
bool IsFor(const SnapshotKey& key, const SnapshotKey& wanted) {
  return key.server == wanted.server && key.loginSessionId == wanted.loginSessionId &&
         (wanted.driver < 0 || key.driver == wanted.driver);
}

}  // namespace Velmora::Platform::SnapshotFormat
