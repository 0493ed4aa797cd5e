/*
 * Keeps the replies of a session on disk as one snapshot file, a header followed by the bodies,
 * and reads them back. File work is queued on a single worker thread, so jobs run in the order of
 * the calls and share the staged list without a lock; completions return to the application's
 * thread. Bodies can be staged one by one in side files, and the next Keep with the same key joins
 * them with the replies it is given and with those carried over from the previous snapshot.
 * Destroying the store finishes the queued jobs but drops their completions.
 */
#include "qt/platform/QtSnapshotStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <algorithm>

#include "platform/SnapshotFormat.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {
namespace {

namespace Format = Platform::SnapshotFormat;

// The snapshot file's header, or why there is none; no problem and no
// header when there is no file.
struct Opened {
  std::optional<Format::Header> header;
  // Where the first body begins; body offsets from the header are added to it.
  std::size_t headerSize = 0;
  std::string problem;
};

// On success the file stays open, and callers read bodies through the same handle. The file's full
// size goes to the parser because the bytes read here may be only its beginning.
Opened OpenHeader(QFile& file) {
  Opened opened;
  if (!file.exists()) return opened;
  if (!file.open(QIODevice::ReadOnly)) {
    opened.problem = "it cannot be opened";
    return opened;
  }
  const QByteArray start = file.read(static_cast<qint64>(Format::kMaxHeaderBytes));
  const Format::Parsed parsed = Format::ParseHeader(std::string_view(start.constData(), static_cast<std::size_t>(start.size())),
                                                    static_cast<std::uint64_t>(file.size()));
  opened.header = parsed.header;
  opened.headerSize = parsed.headerSize;
  opened.problem = parsed.problem;
  return opened;
}

// `size` bytes from `offset`; none when the file ends before.
std::optional<std::string> ReadAt(QFile& file, std::uint64_t offset, std::uint64_t size) {
  if (!file.seek(static_cast<qint64>(offset))) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A short read counts as a failure, so a truncated file never yields a body padded with zeros.
  if (file.read(bytes.data(), static_cast<qint64>(size)) != static_cast<qint64>(size)) return std::nullopt;
  return bytes;
}

bool WriteAll(QSaveFile& file, std::string_view bytes) {
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Copies `size` bytes from `offset` a piece at a time: a body carried over
// or staged is never whole in memory.
bool CopyRange(QFile& from, std::uint64_t offset, std::uint64_t size, QSaveFile& to) {
  // The source is not open when there was no previous snapshot file.
  if (!from.isOpen() || !from.seek(static_cast<qint64>(offset))) return false;
  char buffer[64 * 1024];
  while (size > 0) {
    // With 150,000 bytes to copy, the pieces are 65,536, 65,536 and 18,928 bytes.
    const qint64 want = static_cast<qint64>(std::min<std::uint64_t>(size, sizeof buffer));
    if (from.read(buffer, want) != want || to.write(buffer, want) != want) return false;
    size -= static_cast<std::uint64_t>(want);
  }
  return true;
}

}  // namespace

QtSnapshotStore::QtSnapshotStore(const std::string& directory, Log& log)
    : _path(directory + "/" + kFileName), _log(log) {
  _worker.setMaxThreadCount(1);  // one operation after another, in order
  _worker.setExpiryTimeout(-1);
}

QtSnapshotStore::~QtSnapshotStore() {
  // Completions already posted check this pointer when their turn comes, so it goes first. Jobs
  // use the store itself, so the wait must end before its members are destroyed; a Keep still in
  // the queue is written during that wait.
  _alive.reset();
  _worker.waitForDone();
  // The worker is idle: what a half-done synchronisation staged goes.
  DropStagedFiles();
}

// The job runs on the worker and returns what is to run afterwards on the application's thread, or
// an empty function for nothing. Whatever touches the files or the staged list belongs in the job,
// not in the completion.
void QtSnapshotStore::OnWorker(std::function<std::function<void()>()> job) {
  std::weak_ptr<const bool> alive = _alive;
  QPointer<QCoreApplication> app = QCoreApplication::instance();
  _worker.start([job = std::move(job), alive, app] {
    std::function<void()> completion = job();
    if (!completion || !app) return;
    QMetaObject::invokeMethod(
        app.data(),
        [alive, completion = std::move(completion)] {
          // Checked here rather than on the worker, because the store may go while the completion
          // waits in the event loop.
          if (!alive.expired()) completion();
        },
        Qt::QueuedConnection);
  });
}

void QtSnapshotStore::Keep(Platform::SnapshotKey key, std::vector<Platform::KeptReply> replies,
                           std::optional<DateTime> syncedAt, WriteDone done) {
  // Shared so that copying the job does not copy the bodies, and so that the job can free them
  // when it is done.
  auto given = std::make_shared<std::vector<Platform::KeptReply>>(std::move(replies));
  OnWorker([this, key = std::move(key), given, syncedAt, done = std::move(done)]() -> std::function<void()> {
    QFile previous(ToQString(_path));
    const Opened opened = OpenHeader(previous);
    std::vector<Format::Entry> fresh = Format::EntriesOf(*given);
    // Staged replies count only for the session they were staged for.
    if (_stagedKey == key) {
      for (const Staged& staged : _staged) fresh.push_back({staged.resource, staged.etag, staged.size});
    }
    const Format::Header header = Format::Plan(opened.header, key, fresh, syncedAt);
    const std::string text = Format::EncodeHeader(header);
    bool written = false;
    // The save file writes to a temporary file until commit, so the previous snapshot can still be
    // read from the same path meanwhile.
    QSaveFile file(ToQString(_path));
    if (!text.empty() && file.open(QIODevice::WriteOnly) && WriteAll(file, text)) {
      written = true;
      // Bodies follow in the order of the header's entries, since Read finds each one by an offset
      // worked out from the header. A reply both given and staged is taken from the given ones.
      for (const Format::Entry& entry : header.entries) {
        if (const Platform::KeptReply* reply = Format::Given(*given, entry.resource)) {
          written = WriteAll(file, reply->body);
          if (!written) break;
          continue;
        }
        const auto staged = std::find_if(_staged.begin(), _staged.end(),
                                         [&](const Staged& each) { return each.resource == entry.resource; });
        if (_stagedKey == key && staged != _staged.end()) {
          QFile part(ToQString(staged->path));
          written = part.open(QIODevice::ReadOnly) && CopyRange(part, 0, entry.size, file);
        } else {
          // Carried over from the previous snapshot of the same session.
          const std::uint64_t at =
              opened.headerSize + opened.header->BodyOffset(*opened.header->Find(entry.resource));
          // Relies on the plan listing an entry that is neither given nor staged only when the
          // previous header has it. With a header of 300 bytes and a body offset of 1000, the copy
          // starts at byte 1300.
          written = CopyRange(previous, at, entry.size, file);
        }
        if (!written) break;
      }
      written = written && file.commit();
    }
    // The snapshot on disk stays as it was, and the completion gets false.
    if (!written) file.cancelWriting();
    given->clear();  // the bodies are on disk now
    // Staged bodies go after a failed write too; a later Keep has to be given them or have them
    // staged again.
    DropStagedFiles();
    if (!done) return {};
    return [done, written] { done(written); };
  });
}

void QtSnapshotStore::Stage(Platform::SnapshotKey key, Platform::KeptReply reply) {
  auto given = std::make_shared<Platform::KeptReply>(std::move(reply));
  OnWorker([this, key = std::move(key), given]() -> std::function<void()> {
    // Only one session is staged at a time: the first reply under another key drops the files of
    // the one before.
    if (!(_stagedKey == key)) DropStagedFiles();
    _stagedKey = key;
    // Staging a resource again replaces its entry. The new body gets its own numbered file, and
    // the older file stays on disk until the staged files are next dropped.
    std::erase_if(_staged, [&](const Staged& each) { return each.resource == given->resource; });
    const std::string path = _path + ".staged." + std::to_string(_stagedFiles++);
    QFile file(ToQString(path));
    // A reply that cannot be written is left out: the snapshot keeps the
    // one it has, if the session's.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(given->body.data(), static_cast<qint64>(given->body.size())) ==
            static_cast<qint64>(given->body.size()) &&
        file.flush()) {
      // Listed only once the whole body is written and flushed, so Keep does not pick up a partial
      // one.
      _staged.push_back({given->resource, given->etag, path, given->body.size()});
    } else {
      file.remove();
    }
    *given = {};
    return {};
  });
}

// Queued like the rest, so it also drops replies whose Stage call came earlier but has not run
// yet.
void QtSnapshotStore::DropStaged() {
  OnWorker([this]() -> std::function<void()> {
    DropStagedFiles();
    return {};
  });
}

// Call it only from a worker job or once the worker is idle, as it changes the staged list without
// a lock.
void QtSnapshotStore::DropStagedFiles() {
  _staged.clear();
  // Every staged file, also those a run that was killed left behind: they
  // hold a driver's data, and no index of this run names them.
  const QFileInfo snapshot(ToQString(_path));
  QDir folder = snapshot.absoluteDir();
  const QStringList left = folder.entryList({snapshot.fileName() + ".staged.*"}, QDir::Files | QDir::Hidden);
  for (const QString& name : left) folder.remove(name);
}

// The readers run on the worker thread, so they must not touch state that belongs to the
// application's thread.
void QtSnapshotStore::Read(Platform::SnapshotKey wanted, Readers readers, ReadDone done) {
  OnWorker([this, path = _path, wanted = std::move(wanted), readers = std::move(readers),
            done = std::move(done)]() -> std::function<void()> {
    QFile file(ToQString(path));
    const Opened opened = OpenHeader(file);
    // Ends the read with no snapshot. The warning is logged from the completion, on the
    // application's thread, and only when there is a problem to name: a missing file or another
    // session's snapshot passes silently.
    auto nothing = [this, done](std::string problem) -> std::function<void()> {
      return [this, done, problem = std::move(problem)] {
        if (!problem.empty()) _log.Warning(Format::IgnoredLine(problem));
        done(std::nullopt);
      };
    };
    if (!opened.header) return nothing(opened.problem);
    const Format::Header& header = *opened.header;
    if (!Format::IsFor(header.key, wanted)) return nothing({});
    auto read = std::make_shared<Platform::SnapshotRead>();
    read->key = header.key;
    read->syncedAt = header.syncedAt;
    // The etags cover every entry, also those without a reader.
    for (const Format::Entry& entry : header.entries) read->etags[entry.resource] = entry.etag;
    for (const auto& [resource, reader] : readers) {
      const Format::Entry* entry = header.Find(resource);
      // A resource the snapshot lacks is skipped and simply has no result, whereas a listed body
      // that cannot be read back gives up the whole read.
      if (entry == nullptr || !reader) continue;
      auto body = ReadAt(file, opened.headerSize + header.BodyOffset(*entry), entry->size);
      if (!body) return nothing("its " + resource + " reply cannot be read back");
      read->read[resource] = reader(*body);  // the reader may take the body over
    }
    return [done, read] { done(std::move(*read)); };
  });
}

// Runs after the jobs queued before it, so a Keep still waiting is written first and then removed.
void QtSnapshotStore::Forget() {
  OnWorker([this]() -> std::function<void()> {
    QFile::remove(ToQString(_path));
    DropStagedFiles();
    return {};
  });
}

}  // namespace Velmora::QtPlatform
