/*
 * Exercises the SQLite store that keeps outbox records between runs, on real files in a temporary
 * folder. Records are written through one store and read through a second one on the same folder,
 * and a separate SQL connection inspects or prepares the file behind the store's back. The
 * remaining tests cover the moment of opening, a file from a later format and a folder that cannot
 * hold a file.
 */
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include "platform/fakes/CapturingLog.h"
#include "qt/platform/SqlOutboxStore.h"

namespace Velmora::QtPlatformTests {
namespace {

using Platform::OutboxRecord;
using QtPlatform::SqlOutboxStore;

// Fills the fields with fixed values so that whole records can be compared. The id is left alone
// because Add assigns it in the record passed to it.
OutboxRecord Record(const std::string& body, int state = 0) {
  OutboxRecord r;
  r.driver = 7;
  r.server = "production";
  r.kind = 3;
  r.body = body;
  r.photo = "photo_20240312_091500.jpg";
  r.localTime = "2024-03-12 09:15:00";
  r.key = "3f2c9a4e-7b1d-4c8e-9a0f-52d6e1b7c3a9";
  r.photoKey = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";
  r.state = state;
  return r;
}

// Runs `sql` on the file through a connection of the test's own; the first
// column of the first row.
QVariant Query(const QString& path, const QString& sql) {
  QVariant value;
  {
    // The inner block destroys the query and the database handle before removeDatabase runs; Qt
    // warns that a connection is still in use, and breaks its queries, when either outlives it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outbox-test"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(sql) && q.next()) value = q.value(0);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("outbox-test"));
  return value;
}

TEST(SqlOutboxStore, RecordsSurviveIntoANewStoreInTheirOrderExactly) {
  QTemporaryDir dir;
  Fakes::CapturingLog log;
  // Quotes, a semicolon, an SQL comment mark and non-ASCII letters would damage the statement or
  // the text if the body were pasted into SQL or converted wrongly.
  OutboxRecord first = Record(R"({"payload":"Bar 'Central'; DROP TABLE outbox; -- ñ €"})");
  OutboxRecord second = Record("{}");
  OutboxRecord third = Record("[3]");
  {
    SqlOutboxStore store(dir.path().toStdString(), log);
    ASSERT_TRUE(store.Add(first));
    ASSERT_TRUE(store.Add(second));
    ASSERT_TRUE(store.Add(third));
    EXPECT_LT(first.id, second.id);
    EXPECT_LT(second.id, third.id);
    // The local record is changed and then stored, so the same object later serves as the expected
    // value after reopening.
    second.state = 1;
    second.activityId = 57;
    second.refusal = "línea 1\nlínea 2";
    ASSERT_TRUE(store.Update(second));
    ASSERT_TRUE(store.Remove(third.id));
    EXPECT_FALSE(store.Remove(third.id));
    EXPECT_EQ(store.FilePath(), dir.filePath("outbox.db").toStdString());
  }
  SqlOutboxStore reopened(dir.path().toStdString(), log);
  EXPECT_EQ(reopened.Records(), (std::vector<OutboxRecord>{first, second}));
  // A removed id is never given again: the order of registration holds.
  OutboxRecord fourth = Record("{}");
  ASSERT_TRUE(reopened.Add(fourth));
  // The removed record had the highest id. Were the ids 1, 2 and 3, taking the highest remaining
  // id plus one would give 3 again; the new one must be above 3.
  EXPECT_GT(fourth.id, third.id);
  EXPECT_FALSE(log.Contains(Fakes::CapturingLog::Level::Error, ""));
}

TEST(SqlOutboxStore, OpensOnlyAtItsFirstUseAsAWriteAheadLogOfItsFormat) {
  QTemporaryDir dir;
  Fakes::CapturingLog log;
  SqlOutboxStore store(dir.path().toStdString(), log);
  // These two checks must come before Records, whose call opens the database and creates the file.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("outbox.db")));
  EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
  EXPECT_TRUE(store.Records().empty());
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("outbox.db")));
  // Write-ahead mode and user_version are both kept in the database file, so a separate connection
  // can read what the store set.
  EXPECT_EQ(Query(dir.filePath("outbox.db"), QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
  EXPECT_EQ(Query(dir.filePath("outbox.db"), QStringLiteral("PRAGMA user_version")).toInt(), SqlOutboxStore::kFormat);
}

TEST(SqlOutboxStore, AFileOfANewerFormatIsLeftAsItIsAndLogged) {
  QTemporaryDir dir;
  const QString path = dir.filePath("outbox.db");
  Query(path, QStringLiteral("CREATE TABLE outbox (id INTEGER PRIMARY KEY, later TEXT)"));
  Query(path, QStringLiteral("INSERT INTO outbox (later) VALUES ('of a newer app')"));
  // One above the store's own format is the smallest version that counts as newer.
  Query(path, QStringLiteral("PRAGMA user_version=%1").arg(SqlOutboxStore::kFormat + 1));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes are taken before the store touches the file. Comparing them afterwards also catches
  // changes that a query would miss, such as a switch of journal mode in the header.
  const QByteArray before = file.readAll();
  file.close();

  Fakes::CapturingLog log;
  {
    SqlOutboxStore store(dir.path().toStdString(), log);
    EXPECT_TRUE(store.Records().empty());
    OutboxRecord record = Record("{}");
    EXPECT_FALSE(store.Add(record));
  }
  // The inner block has ended, so the store is destroyed and anything it would write on closing is
  // included in the comparison.
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "newer than this app's"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(Query(path, QStringLiteral("SELECT later FROM outbox")).toString(), "of a newer app");
}

TEST(SqlOutboxStore, AStoreThatCannotBeWrittenRefusesEveryRecordAndSaysWhy) {
  QTemporaryDir dir;
  Fakes::CapturingLog log;
  // The data folder is a plain file: nothing can be created inside it.
  QFile blocker(dir.filePath("data"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  SqlOutboxStore store(dir.filePath("data").toStdString(), log);
  OutboxRecord record = Record("{}");
  // The failure shows as a false result and an empty list plus a logged error, not as an
  // exception.
  EXPECT_FALSE(store.Add(record));
  EXPECT_TRUE(store.Records().empty());
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "Outbox store"));
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
