/*
 * Drives the snapshot store through its fake: replies are kept under a key, read back through one
 * reader per resource, and compared as bytes. The store finishes its work when Deliver runs, so
 * the fixture's helpers follow each call with it; tests about timing call the store directly
 * instead. What is kept lives in one text, a header ended by a blank line and then the bodies,
 * which the damage test edits by hand. Refused snapshots are told apart by the log: a damaged one
 * leaves a warning, someone else's leaves nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/SnapshotFormat.h"
#include "platform/fakes/CapturingLog.h"
#include "platform/fakes/FakeSnapshotStore.h"

namespace Velmora::Testing {
namespace {

using Platform::KeptReply;
using Platform::SnapshotKey;
using Platform::SnapshotRead;

// Server, session and driver, in that order. In a wanted key, -1 as the driver matches any driver;
// the server and the session must be equal.
const SnapshotKey kKey{"production", 41, 7};
const DateTime kSynced = DateTime::FromParts(2024, 3, 12, 8, 30, 0);

// A reader that keeps the body it is given, as a text.
Platform::BodyReader Verbatim() {
  // The pointer is typed void but still destroys a std::string, since make_shared fixed the
  // deleter. Body casts it back to std::string, so a reader that returns another type cannot be
  // used with that helper.
  return [](std::string& body) -> std::shared_ptr<void> { return std::make_shared<std::string>(body); };
}

class SnapshotStoreTest : public ::testing::Test {
 protected:
  // An empty `synced` means that this write brings no new time, and the one already kept for the
  // same session stays. `lastWrite` is filled in by the completion, which has run by the time this
  // returns.
  void Keep(const SnapshotKey& key, std::vector<KeptReply> replies, std::optional<DateTime> synced = kSynced) {
    store.Keep(key, std::move(replies), synced, [this](bool written) { lastWrite = written; });
    store.Deliver();
  }
  // Every kept body of the wanted snapshot, through the reader.
  std::optional<SnapshotRead> Read(const SnapshotKey& wanted,
                                   std::vector<std::string> resources = {"users/me", "vehicles", "activities"}) {
    Platform::SnapshotStore::Readers readers;
    for (const auto& resource : resources) readers[resource] = Verbatim();
    std::optional<SnapshotRead> found;
    // Tells an answer of "nothing found" from no answer at all, as both leave `found` empty.
    bool answered = false;
    store.Read(wanted, readers, [&](std::optional<SnapshotRead> read) {
      answered = true;
      found = std::move(read);
    });
    // The completion holds references to locals of this function, so it has to run before the
    // return.
    store.Deliver();
    EXPECT_TRUE(answered);
    return found;
  }
  // A missing resource gives "(none)" rather than an empty text, so it cannot be mistaken for a
  // body that was kept empty.
  static std::string Body(const SnapshotRead& read, const std::string& resource) {
    auto it = read.read.find(resource);
    return it == read.read.end() ? "(none)" : *static_cast<std::string*>(it->second.get());
  }

  // Declared before the store, which is built with it: members are built in this order and
  // destroyed in reverse, so the log outlives the store.
  Fakes::CapturingLog log;
  Fakes::FakeSnapshotStore store{log};
  std::optional<bool> lastWrite;
};

// The user's body holds a blank line, the same mark that ends the header. It comes back whole only
// if the header ends at the first blank line and the bodies are cut by their sizes.
TEST_F(SnapshotStoreTest, KeepsTheRepliesAsReceivedWithTheirTagsAndTime) {
  // Bodies as the server sent them: blank lines, any bytes.
  const std::string user = "{\"data\":\n\n{\"users\":[]}}";
  // The length is needed because the text holds a zero byte: six bytes up to the opening quote of
  // the value, two for the ñ, then the zero, \x01, the quote and the brace make 12. Without it the
  // string would end after eight.
  const std::string vehicles = std::string("{\"v\":\"\xC3\xB1\0\x01\"}", 12);
  Keep(kKey, {{"users/me", user, ""}, {"vehicles", vehicles, "W/\"ab12\""}});
  EXPECT_EQ(lastWrite, true);
  const auto read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->key, kKey);
  EXPECT_EQ(read->syncedAt, kSynced);
  EXPECT_EQ(Body(*read, "users/me"), user);
  EXPECT_EQ(Body(*read, "vehicles"), vehicles);
  EXPECT_EQ(read->read.count("activities"), 0u) << "a resource it does not keep gets no entry";
  EXPECT_EQ(read->etags.at("vehicles"), "W/\"ab12\"");
  EXPECT_EQ(read->etags.at("users/me"), "");
}

TEST_F(SnapshotStoreTest, TheSameSessionKeepsWhatItDoesNotReplaceAndAnotherStartsAfresh) {
  // Both are kept in the first write. The second names only vehicles and activities, so users/me
  // has to be carried over from the text already kept.
  Keep(kKey, {{"users/me", "user-1", ""}, {"vehicles", "vehicles-1", ""}});
  const DateTime later = kSynced.AddSeconds(600);
  Keep(kKey, {{"vehicles", "vehicles-2", ""}, {"activities", "activities-2", ""}}, later);
  auto read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "users/me"), "user-1");
  EXPECT_EQ(Body(*read, "vehicles"), "vehicles-2");
  EXPECT_EQ(Body(*read, "activities"), "activities-2");
  EXPECT_EQ(read->syncedAt, later);

  // The user kept after a login alone keeps the lists' time.
  Keep(kKey, {{"users/me", "user-2", ""}}, std::nullopt);
  read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "users/me"), "user-2");
  EXPECT_EQ(read->syncedAt, later);

  // Another session and driver, with no time given: had the old snapshot been used as a base, its
  // vehicles and its time would show up here.
  const SnapshotKey other{"production", 42, 8};
  Keep(other, {{"users/me", "someone-else", ""}}, std::nullopt);
  EXPECT_FALSE(Read(kKey)) << "one snapshot at a time: the previous session's is gone";
  read = Read(other);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "vehicles"), "(none)");
  EXPECT_FALSE(read->syncedAt) << "nothing of the other session's carried over";
}

TEST_F(SnapshotStoreTest, StagedRepliesJoinTheNextKeepOfTheirSessionOnly) {
  Keep(kKey, {{"users/me", "user-1", ""}, {"vehicles", "vehicles-1", ""}});
  store.Stage(kKey, {"vehicles", "vehicles-2", ""});
  store.Stage(kKey, {"activities", "activities-2", ""});
  store.DropStaged();  // a synchronisation that failed half-way
  store.Stage(kKey, {"activities", "activities-3", ""});
  store.Stage(kKey, {"users/me", "user-staged", ""});
  // Two staged replies wait at this point, activities-3 and user-staged. The first joins the
  // write; the second loses to the user-given passed here.
  Keep(kKey, {{"users/me", "user-given", ""}}, kSynced.AddSeconds(60));
  auto read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "vehicles"), "vehicles-1") << "dropped before it was kept";
  EXPECT_EQ(Body(*read, "activities"), "activities-3");
  EXPECT_EQ(Body(*read, "users/me"), "user-given") << "a reply given stands over a staged one";

  // Staged for another session: not this one's.
  store.Stage({"production", 99, 7}, {"activities", "someone-else", ""});
  // A keep with no replies of its own still merges and still clears what is staged. The reply
  // staged for session 99 is discarded, not written, so activities stays as it was.
  Keep(kKey, {});
  read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "activities"), "activities-3");
  EXPECT_TRUE(store.staged.empty()) << "a keep leaves nothing staged";
}

TEST_F(SnapshotStoreTest, OnlyTheWantedSessionOnTheWantedServerReadsIt) {
  Keep(kKey, {{"users/me", "user", ""}});
  struct Case {
    const char* name;
    SnapshotKey wanted;
    bool found;
  } cases[] = {
      {"its own, any driver", {"production", 41, -1}, true},
      {"its own, its driver", {"production", 41, 7}, true},
      {"another driver", {"production", 41, 8}, false},
      {"another session", {"production", 40, -1}, false},
      {"the other server", {"development", 41, -1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.wanted).has_value(), c.found);
  }
  EXPECT_TRUE(log.Lines().empty()) << "another's snapshot is not a damaged one: " << log.All();
}

TEST_F(SnapshotStoreTest, ADamagedSnapshotOrAnUnknownFormatIsNotUsedAndTheLogSaysWhy) {
  Keep(kKey, {{"users/me", "user", ""}, {"vehicles", "vehicles", ""}});
  const std::string good = *store.file;
  // The position of the first body byte. Cutting at five before it removes the blank line's two
  // newlines and the last three characters of the header, so no end of header can be found.
  const std::size_t headerEnd = good.find("\n\n") + 2;
  struct Case {
    const char* name;
    // Takes its text by value, so replace and erase work on a copy and each case starts from the
    // same good snapshot.
    std::function<std::string(std::string)> damage;
    // A piece of the reason that must appear in the log, not the whole message.
    const char* why;
  } cases[] = {
      {"cut off in a body", [](std::string f) { return f.substr(0, f.size() - 3); }, "length"},
      {"a byte too many", [](std::string f) { return f + "x"; }, "length"},
      {"a newer format", [](std::string f) { return "velmora-snapshot 2" + f.substr(f.find('\n')); },
       "format version 2 is not known"},
      {"not a snapshot", [](std::string) { return std::string("PK\x03\x04 zip"); }, "header does not end"},
      {"cut off in its header", [&](std::string f) { return f.substr(0, headerEnd - 5); }, "header does not end"},
      {"a size that is not a number", [](std::string f) { return f.replace(f.find("reply ") + 6, 1, "x"); },
       "cannot be read"},
      {"nobody's", [](std::string f) { return f.erase(f.find("driver"), f.find('\n', f.find("driver")) + 1 - f.find("driver")); },
       "not whose it is"},
      {"empty", [](std::string) { return std::string(); }, "header does not end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a warning left by an earlier case could satisfy the checks of this one.
    log.Clear();
    // The last case leaves an empty text in the store, and that is the damaged base the Keep after
    // the loop meets.
    store.file = c.damage(good);
    EXPECT_FALSE(Read(kKey));
    EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "snapshot on the phone is not used")) << log.All();
    EXPECT_TRUE(log.Contains(c.why)) << log.All();
  }
  // A damaged one is no base to carry replies over from: the next write
  // starts afresh.
  Keep(kKey, {{"activities", "activities", ""}});
  const auto read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "users/me"), "(none)");
  EXPECT_EQ(Body(*read, "activities"), "activities");
}

TEST_F(SnapshotStoreTest, CompletionsComeLaterInOrderAndAFailedWriteKeepsThePreviousOne) {
  bool written = false;
  // Called on the store itself, because the fixture's Keep delivers at once and would hide the
  // moment before completion.
  store.Keep(kKey, {{"users/me", "user-1", ""}}, kSynced, [&](bool ok) { written = ok; });
  EXPECT_FALSE(written) << "never inside the call";
  EXPECT_FALSE(store.file);
  store.Deliver();
  EXPECT_TRUE(written);

  // The write fails as a whole: the completion reports false, and user-1 must still be readable
  // afterwards.
  store.failWrites = true;
  Keep(kKey, {{"users/me", "user-2", ""}});
  EXPECT_EQ(lastWrite, false);
  store.failWrites = false;
  auto read = Read(kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(Body(*read, "users/me"), "user-1");

  // A write then the forgetting of it, in that order.
  store.Keep(kKey, {{"users/me", "user-3", ""}}, kSynced, {});
  // Both requests wait for the same Deliver. Run the other way round, the write would come last
  // and user-3 would still be there.
  store.Forget();
  store.Deliver();
  EXPECT_FALSE(store.file);
  EXPECT_FALSE(Read(kKey));
}

TEST(SnapshotFormat, AValueThatWouldBreakTheHeaderIsNotWritten) {
  Platform::SnapshotFormat::Header header;
  header.key = kKey;
  // Written as it stands, the newline in this tag would start a second "reply" line and so declare
  // an entry nobody gave. The encoder answers with an empty text instead.
  header.entries.push_back({"vehicles", "W/\"a\"\nreply 0 users/me", 3});
  EXPECT_EQ(Platform::SnapshotFormat::EncodeHeader(header), "");
  // A blank is refused in the resource name but accepted in the tag, as the next entry shows.
  header.entries = {{"with blank", "", 3}};
  EXPECT_EQ(Platform::SnapshotFormat::EncodeHeader(header), "");
  header.entries = {{"vehicles", "W/\"a b\"", 3}};
  const std::string text = Platform::SnapshotFormat::EncodeHeader(header);
  // The second argument is the length of the whole snapshot: the header plus the three bytes of
  // "abc" that the entry declares.
  const auto parsed = Platform::SnapshotFormat::ParseHeader(text + "abc", text.size() + 3);
  ASSERT_TRUE(parsed.header) << parsed.problem;
  EXPECT_EQ(parsed.header->entries.at(0).etag, "W/\"a b\"");
}

}  // namespace
}  // namespace Velmora::Testing
