/*
 * Each operation is queued as a closure with its own copies of the arguments, and Deliver runs the
 * queue in order, so an operation sees the file and staged replies as the ones before it left
 * them. Keep lays the file out as an encoded header followed by the bodies in the header's entry
 * order, and Read relies on the same layout to cut each body out again. Staged replies enter the
 * file only through a Keep for their key.
 */
#include "platform/fakes/FakeSnapshotStore.h"

#include <algorithm>

#include "platform/SnapshotFormat.h"

namespace Velmora::Fakes {

namespace Format = Platform::SnapshotFormat;

void FakeSnapshotStore::Keep(Platform::SnapshotKey key, std::vector<Platform::KeptReply> replies,
                             std::optional<DateTime> syncedAt, WriteDone done) {
  _waiting.push_back([this, key = std::move(key), replies = std::move(replies), syncedAt, done = std::move(done)] {
    std::vector<Platform::KeptReply> fresh = replies;
    if (stagedKey == key) fresh.insert(fresh.end(), staged.begin(), staged.end());
    // Staged replies go whether or not their key matched, and even when the write below fails.
    staged.clear();
    std::optional<Format::Header> previous;
    std::size_t previousHeader = 0;
    if (file) {
      const Format::Parsed parsed = Format::ParseHeader(*file, file->size());
      previous = parsed.header;
      previousHeader = parsed.headerSize;
    }
    const Format::Header header = Format::Plan(previous, key, Format::EntriesOf(fresh), syncedAt);
    std::string bytes = Format::EncodeHeader(header);
    const bool written = !bytes.empty() && !failWrites;
    for (const Format::Entry& entry : header.entries) {
      if (const Platform::KeptReply* given = Format::Given(fresh, entry.resource)) {
        bytes += given->body;
      } else {
        // An entry with no fresh reply is carried over from the old bytes, so this relies on Plan
        // listing such an entry only when the previous header has it. With a 40-byte header and a
        // body offset of 10, the copy starts at byte 50.
        bytes += file->substr(previousHeader + previous->BodyOffset(*previous->Find(entry.resource)), entry.size);
      }
    }
    if (written) {
      file = std::move(bytes);
      ++writes;
    }
    if (done) done(written);
  });
}

void FakeSnapshotStore::Stage(Platform::SnapshotKey key, Platform::KeptReply reply) {
  _waiting.push_back([this, key = std::move(key), reply = std::move(reply)] {
    if (!(stagedKey == key)) staged.clear();
    stagedKey = key;
    // Keeps at most one staged reply per resource: a second for the same resource replaces the
    // first.
    std::erase_if(staged, [&](const Platform::KeptReply& each) { return each.resource == reply.resource; });
    staged.push_back(reply);
  });
}

void FakeSnapshotStore::DropStaged() {
  _waiting.push_back([this] { staged.clear(); });
}

void FakeSnapshotStore::Read(Platform::SnapshotKey wanted, Readers readers, ReadDone done) {
  _waiting.push_back([this, wanted = std::move(wanted), readers = std::move(readers), done = std::move(done)] {
    if (!file) {
      done(std::nullopt);
      return;
    }
    const Format::Parsed parsed = Format::ParseHeader(*file, file->size());
    if (!parsed.header) {
      _log.Warning(Format::IgnoredLine(parsed.problem));
      done(std::nullopt);
      return;
    }
    const Format::Header& header = *parsed.header;
    if (!Format::IsFor(header.key, wanted)) {
      done(std::nullopt);
      return;
    }
    Platform::SnapshotRead read;
    read.key = header.key;
    read.syncedAt = header.syncedAt;
    for (const Format::Entry& entry : header.entries) read.etags[entry.resource] = entry.etag;
    for (const auto& [resource, reader] : readers) {
      const Format::Entry* entry = header.Find(resource);
      if (entry == nullptr || !reader) continue;
      std::string body = file->substr(parsed.headerSize + header.BodyOffset(*entry), entry->size);
      read.read[resource] = reader(body);
    }
    done(std::move(read));
  });
}

void FakeSnapshotStore::Forget() {
  _waiting.push_back([this] {
    file.reset();
    staged.clear();
  });
}

int FakeSnapshotStore::Deliver() {
  int ran = 0;
  while (!_waiting.empty()) {
    // Taken off the queue before it runs, so a completion that calls Deliver itself cannot run it
    // again.
    auto next = std::move(_waiting.front());
    _waiting.pop_front();
    next();
    ++ran;
  }
  return ran;
}

}  // namespace Velmora::Fakes
