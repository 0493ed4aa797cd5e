// The JSON mapping against replies saved from the server (tests/data/replies):
// each is read as the envelope the client reads it as, and the records it
// maps to are compared, field by field, with the reference text beside it
// (mapped/<name>.txt). A change of the mapping shows as a diff of those lines.
//
// After a deliberate change, VELMORA_WRITE_REFERENCES=1 writes the reference
// texts anew; read their diff before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "LineDiff.h"
#include "RecordText.h"
#include "model/Json.h"
#include "model/Response.h"

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path kReplies = fs::path(VELMORA_TEST_DATA_DIR) / "replies";

// The records a reply maps to as text, or why it could not be read.
using Mapping = std::function<std::string(const std::string&)>;

template <class Envelope>
Mapping MappedAs() {
  return [](const std::string& text) {
    auto read = Models::ParseJson<Envelope>(text);
    return read ? RecordText::Of(*read.value) : "unreadable: " + read.error + "\n";
  };
}

// Every saved reply and the envelope the client reads it as.
const std::map<std::string, Mapping>& Envelopes() {
  static const std::map<std::string, Mapping> envelopes = {
      {"application", MappedAs<Models::ResponseApplication>()},
      {"sessions", MappedAs<Models::ResponseLogin>()},
      {"users-me", MappedAs<Models::ResponseUsers>()},
      {"vehicles", MappedAs<Models::ResponseVehicles>()},
      {"vehicles-sparse", MappedAs<Models::ResponseVehicles>()},
      {"activities", MappedAs<Models::ResponseActivities>()},
      {"activities-register", MappedAs<Models::Response>()},
      {"sites", MappedAs<Models::ResponseSites>()},
      {"messages", MappedAs<Models::ResponseMessages>()},
      {"attachment", MappedAs<Models::ResponseAttachment>()},
      {"error-400", MappedAs<Models::Response>()},
      {"error-401", MappedAs<Models::Response>()},
  };
  return envelopes;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SavedReplies, MapToTheRecordsOfTheirReferenceTexts) {
  const bool write = std::getenv("VELMORA_WRITE_REFERENCES") != nullptr;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(kReplies)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(entry.path().string());
    const auto envelope = Envelopes().find(name);
    ASSERT_NE(envelope, Envelopes().end()) << "a saved reply without an envelope: add it to the table";

    const std::string mapped = envelope->second(ReadAll(entry.path()));
    const fs::path reference = kReplies / "mapped" / (name + ".txt");
    if (write) {
      std::ofstream(reference, std::ios::binary) << mapped;
      continue;
    }
    ASSERT_TRUE(fs::exists(reference)) << "no reference text; write it with VELMORA_WRITE_REFERENCES=1";
    const std::string expected = ReadAll(reference);
    EXPECT_TRUE(mapped == expected) << "the mapping of " << name << " differs from " << reference.string()
                                    << " (-reference +mapped):\n"
                                    << LineDiff(expected, mapped);
    ++compared;
  }
  if (!write) {
    EXPECT_EQ(compared, static_cast<int>(Envelopes().size())) << "a reply of the table is missing";
  }
}

TEST(SavedReplies, TheDiffNamesOnlyTheLinesThatDiffer) {
  EXPECT_EQ(LineDiff("a\nb\nc\n", "a\nb\nc\n"), "");
  EXPECT_EQ(LineDiff("a\nb\nc\n", "a\nB\nc\n"), "-2 b\n+2 B\n");
  EXPECT_EQ(LineDiff("a\nc\n", "a\nb\nc\n"), "+2 b\n");
  EXPECT_EQ(LineDiff("a\nb\n", "a\n"), "-2 b\n");
}

}  // namespace
}  // namespace Velmora::Testing
