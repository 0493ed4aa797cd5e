#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/OutboxStore.h"

namespace Velmora::QtPlatform {

// The outbox in the SQLite file "outbox.db" of the app's data directory,
// through Qt SQL's own SQLite driver: write-ahead log and synchronous=FULL,
// so that a record Add reported is on the disk, whatever happens next.
// Updates and removals do not wait for the disk (see the source).
//
// The file carries its format (SQLite's user_version). A file of a newer
// format than kFormat is left as it is (an older app after an update was
// undone): nothing is read from it or written to it, and the log says so.
// The database is opened at the first call, never before: building the
// store costs nothing at start-up.
class SqlOutboxStore final : public Platform::OutboxStore {
 public:
  static constexpr int kFormat = 1;
  static constexpr const char* kFileName = "outbox.db";

  SqlOutboxStore(const std::string& dataDirectory, Log& log);
  ~SqlOutboxStore() override;
  SqlOutboxStore(const SqlOutboxStore&) = delete;
  SqlOutboxStore& operator=(const SqlOutboxStore&) = delete;

  std::vector<Platform::OutboxRecord> Records() override;
  bool Add(Platform::OutboxRecord& record) override;
  bool Update(const Platform::OutboxRecord& record) override;
  bool Remove(std::int64_t id) override;
  void Prepare() override { Ready(); }

  std::string FilePath() const { return _path; }

 private:
  enum class State { Closed, Open, Unusable };

  // Opens the file on first use; false when it cannot be used.
  bool Ready();
  bool Open();
  void Fail(const std::string& what, const QString& reason);

  Log& _log;
  const std::string _path;
  const QString _connection;
  State _state = State::Closed;
};

}  // namespace Velmora::QtPlatform
