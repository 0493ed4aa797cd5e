/*
 * Exercises the snapshot store against a real temporary directory with the Qt event loop running.
 * The fixture turns the store's asynchronous Keep and Read into blocking calls by pumping events
 * until the callback has run. A restart of the app is played by destroying one store and building
 * another on the same directory, so what the second one reads can only come from disk. Listing the
 * directory's files shows what a write, a drop or a Forget leaves behind.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtSnapshotStore.h"

namespace Velmora::QtPlatformTests {
namespace {

using Platform::KeptReply;
using Platform::SnapshotKey;
using Platform::SnapshotRead;
using QtPlatform::QtSnapshotStore;

const SnapshotKey kKey{"development", 12, 7};
const DateTime kSynced = DateTime::FromParts(2024, 3, 12, 8, 30, 0);

class QtSnapshotStoreTest : public ::testing::Test {
 protected:
  // Has to stay above path, whose initialiser asks it for the file name. The stores are locals of
  // the test bodies, so they are gone before the directory is removed.
  QTemporaryDir dir;
  Fakes::CapturingLog log;
  QString path = dir.filePath(QtSnapshotStore::kFileName);

  // Gives the callback's result, and false as well when no callback came in time.
  static bool Keep(QtSnapshotStore& store, std::vector<KeptReply> replies, std::optional<DateTime> synced = kSynced) {
    std::optional<bool> written;
    store.Keep(kKey, std::move(replies), synced, [&](bool ok) { written = ok; });
    // Tests whether the optional is empty, not the bool in it: a callback run inside Keep would
    // fail here even with ok false.
    EXPECT_FALSE(written) << "never inside the call";
    EXPECT_TRUE(WaitUntil([&] { return written.has_value(); }));
    return written.value_or(false);
  }
  // Reads every body through a reader that notes the thread it ran on.
  std::optional<SnapshotRead> Read(QtSnapshotStore& store, std::thread::id* readOn = nullptr) {
    Platform::SnapshotStore::Readers readers;
    for (const char* resource : {"users/me", "vehicles", "activities"}) {
      readers[resource] = [readOn](std::string& body) -> std::shared_ptr<void> {
        if (readOn != nullptr) *readOn = std::this_thread::get_id();
        return std::make_shared<std::string>(body);
      };
    }
    // Kept apart from found, which is empty both before the answer and when the answer is that
    // there is no usable snapshot.
    bool answered = false;
    std::optional<SnapshotRead> found;
    store.Read(kKey, readers, [&](std::optional<SnapshotRead> read) {
      answered = true;
      found = std::move(read);
    });
    EXPECT_TRUE(WaitUntil([&] { return answered; }));
    return found;
  }
  // The cast holds only for what the readers in Read made, a std::string behind a void pointer.
  // "(none)" tells a missing resource from an empty body.
  static std::string Body(const SnapshotRead& read, const std::string& resource) {
    auto it = read.read.find(resource);
    return it == read.read.end() ? "(none)" : *static_cast<std::string*>(it->second.get());
  }
};

TEST_F(QtSnapshotStoreTest, KeepsTheRepliesInOneFileReadBackOffTheUiThread) {
  const std::string activities(300 * 1024, 'a');  // a big list
  {
    QtSnapshotStore store(dir.path().toStdString(), log);
    ASSERT_TRUE(Keep(store, {{"users/me", "{\"user\":1}", ""}, {"activities", activities, "W/\"f00\""}}));
    EXPECT_TRUE(QFileInfo(path).isFile());
    // Carried over by the next write of the same session.
    ASSERT_TRUE(Keep(store, {{"vehicles", "{\"vehicles\":[]}", ""}}));
  }
  // The app started again.
  QtSnapshotStore store(dir.path().toStdString(), log);
  std::thread::id readOn;
  const auto read = Read(store, &readOn);
  ASSERT_TRUE(read);
  // A default thread id also differs from this thread's, so this line alone would pass if no
  // reader had run; the bodies compared below show that they did.
  EXPECT_NE(readOn, std::this_thread::get_id());
  EXPECT_EQ(read->key, kKey);
  EXPECT_EQ(read->syncedAt, kSynced);
  EXPECT_EQ(Body(*read, "users/me"), "{\"user\":1}");
  EXPECT_EQ(Body(*read, "vehicles"), "{\"vehicles\":[]}");
  EXPECT_EQ(Body(*read, "activities"), activities);
  EXPECT_EQ(read->etags.at("activities"), "W/\"f00\"");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QtSnapshotStore::kFileName})
      << "the temporary file was renamed into place";
}

TEST_F(QtSnapshotStoreTest, StagedRepliesWaitOnDiskUntilTheKeepTakesThemIn) {
  QtSnapshotStore store(dir.path().toStdString(), log);
  ASSERT_TRUE(Keep(store, {{"users/me", "user", ""}, {"vehicles", "vehicles-1", ""}}));
  // Dropped again before any Keep, so the body read back further down must still be vehicles-1.
  store.Stage(kKey, {"vehicles", "vehicles-dropped", ""});
  store.DropStaged();
  store.Stage(kKey, {"activities", std::string(200 * 1024, 'x'), "W/\"1\""});
  EXPECT_TRUE(WaitUntil([&] { return QDir(dir.path()).entryList(QDir::Files).size() == 2; }))
      << "written beside the snapshot at once";
  // Brings no replies of its own: the activities found afterwards can only be the staged ones. The
  // new time, 08:31:00 instead of 08:30:00, must replace the old one.
  ASSERT_TRUE(Keep(store, {}, kSynced.AddSeconds(60)));
  // Checked without waiting, so the staged file has to be gone by the time Keep reports success.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QtSnapshotStore::kFileName});
  const auto read = Read(store);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "users/me"), "user");
  EXPECT_EQ(Body(*read, "vehicles"), "vehicles-1");
  EXPECT_EQ(Body(*read, "activities"), std::string(200 * 1024, 'x'));
  EXPECT_EQ(read->etags.at("activities"), "W/\"1\"");
  EXPECT_EQ(read->syncedAt, kSynced.AddSeconds(60));
}

TEST_F(QtSnapshotStoreTest, NoStagedReplyOutlivesItsRunOrTheSession) {
  const QStringList onlyTheSnapshot{QtSnapshotStore::kFileName};
  {
    QtSnapshotStore store(dir.path().toStdString(), log);
    ASSERT_TRUE(Keep(store, {{"users/me", "user", ""}}));
    store.Stage(kKey, {"activities", "half a synchronisation", ""});
    // The app quits before the synchronisation ends.
  }
  // Not waited for either: the store's destructor must have removed the staged file before it
  // returned.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), onlyTheSnapshot);

  // One a killed run left, which no index of this run names.
  WriteFile(path + ".staged.9", "the last driver's messages");
  QtSnapshotStore store(dir.path().toStdString(), log);
  // Must clear the snapshot and also the stray staged file, which this store never wrote.
  store.Forget();
  EXPECT_TRUE(WaitUntil([&] { return QDir(dir.path()).entryList(QDir::Files).isEmpty(); }));
}

TEST_F(QtSnapshotStoreTest, AWriteTheAppQuitsOnIsFinishedFirst) {
  {
    QtSnapshotStore store(dir.path().toStdString(), log);
    // Nobody waits for this write and there is no callback, so the store may be destroyed while it
    // is still outstanding.
    store.Keep(kKey, {{"users/me", "user", ""}}, kSynced, {});
  }
  QtSnapshotStore store(dir.path().toStdString(), log);
  const auto read = Read(store);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "users/me"), "user");
}

TEST_F(QtSnapshotStoreTest, ADamagedFileIsNotUsedAndSaysWhyAndForgetRemovesIt) {
  QtSnapshotStore store(dir.path().toStdString(), log);
  ASSERT_TRUE(Keep(store, {{"users/me", "user", ""}, {"vehicles", "vehicles", ""}}));
  const std::string whole = ReadFile(path);
  // Four bytes short, the file can still be opened and read, but its length no longer fits.
  WriteFile(path, whole.substr(0, whole.size() - 4));
  EXPECT_FALSE(Read(store));
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "not used: its length")) << log.All();

  // The same store has to accept the file once it is whole again; one failed read must not put it
  // off for good.
  WriteFile(path, whole);
  ASSERT_TRUE(Read(store));
  store.Forget();
  EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(path); }));
  // Drops the warning of the damaged read, so that the empty log below speaks only for the read
  // after Forget.
  log.Clear();
  EXPECT_FALSE(Read(store));
  EXPECT_TRUE(log.Lines().empty()) << "no snapshot is not a damaged one";
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
