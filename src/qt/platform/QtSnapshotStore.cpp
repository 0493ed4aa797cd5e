#include "qt/platform/QtSnapshotStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

#include "platform/SnapshotFormat.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {
namespace {

namespace Format = Platform::SnapshotFormat;

// The snapshot file's header, or why there is none; no problem and no
// header when there is no file.
struct Opened {
  std::optional<Format::Header> header;
  std::size_t headerSize = 0;
  std::string problem;
};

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
  if (file.read(bytes.data(), static_cast<qint64>(size)) != static_cast<qint64>(size)) return std::nullopt;
  return bytes;
}

bool WriteAll(QSaveFile& file, std::string_view bytes) {
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

QtSnapshotStore::QtSnapshotStore(const std::string& directory, Log& log)
    : _path(directory + "/" + kFileName), _log(log) {
  _worker.setMaxThreadCount(1);  // one operation after another, in order
  _worker.setExpiryTimeout(-1);
}

QtSnapshotStore::~QtSnapshotStore() {
  _alive.reset();
  _worker.waitForDone();
}

void QtSnapshotStore::OnWorker(std::function<std::function<void()>()> job) {
  std::weak_ptr<const bool> alive = _alive;
  QPointer<QCoreApplication> app = QCoreApplication::instance();
  _worker.start([job = std::move(job), alive, app] {
    std::function<void()> completion = job();
    if (!completion || !app) return;
    QMetaObject::invokeMethod(
        app.data(),
        [alive, completion = std::move(completion)] {
          if (!alive.expired()) completion();
        },
        Qt::QueuedConnection);
  });
}

void QtSnapshotStore::Keep(Platform::SnapshotKey key, std::vector<Platform::KeptReply> replies,
                           std::optional<DateTime> syncedAt, WriteDone done) {
  auto given = std::make_shared<std::vector<Platform::KeptReply>>(std::move(replies));
  OnWorker([path = _path, key = std::move(key), given, syncedAt, done = std::move(done)]() -> std::function<void()> {
    QFile previous(ToQString(path));
    const Opened opened = OpenHeader(previous);
    const Format::Header header = Format::Plan(opened.header, key, *given, syncedAt);
    const std::string text = Format::EncodeHeader(header);
    bool written = false;
    QSaveFile file(ToQString(path));
    if (!text.empty() && file.open(QIODevice::WriteOnly) && WriteAll(file, text)) {
      written = true;
      for (const Format::Entry& entry : header.entries) {
        if (const Platform::KeptReply* reply = Format::Given(*given, entry.resource)) {
          written = WriteAll(file, reply->body);
        } else {
          // Carried over from the previous snapshot of the same session.
          const auto body = ReadAt(previous, opened.headerSize + opened.header->BodyOffset(*opened.header->Find(entry.resource)),
                                   entry.size);
          written = body && WriteAll(file, *body);
        }
        if (!written) break;
      }
      written = written && file.commit();
    }
    if (!written) file.cancelWriting();
    given->clear();  // the bodies are on disk now
    if (!done) return {};
    return [done, written] { done(written); };
  });
}

void QtSnapshotStore::Read(Platform::SnapshotKey wanted, Readers readers, ReadDone done) {
  OnWorker([this, path = _path, wanted = std::move(wanted), readers = std::move(readers),
            done = std::move(done)]() -> std::function<void()> {
    QFile file(ToQString(path));
    const Opened opened = OpenHeader(file);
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
    for (const Format::Entry& entry : header.entries) read->etags[entry.resource] = entry.etag;
    for (const auto& [resource, reader] : readers) {
      const Format::Entry* entry = header.Find(resource);
      if (entry == nullptr || !reader) continue;
      const auto body = ReadAt(file, opened.headerSize + header.BodyOffset(*entry), entry->size);
      if (!body) return nothing("its " + resource + " reply cannot be read back");
      read->read[resource] = reader(*body);
    }
    return [done, read] { done(std::move(*read)); };
  });
}

void QtSnapshotStore::Forget() {
  OnWorker([path = _path]() -> std::function<void()> {
    QFile::remove(ToQString(path));
    return {};
  });
}

}  // namespace Velmora::QtPlatform
