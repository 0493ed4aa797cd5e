// The streaming reader against the document reader: whatever text it
// accepts, the document reader must read to the same record (and the same
// `data` presence); what it refuses goes to the document reader, so only its
// acceptances can be wrong. The real replies must take the fast path. Every
// check runs twice: with the texts whole, and with their longest list read
// in parts of a few bytes (as the reader reads long replies).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RecordText.h"
#include "model/Json.h"
#include "model/Response.h"
#include "model/StreamingReader.h"

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;
using namespace Velmora::Models;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True when the streaming reader took the text; a failed expectation when it
// took it differently from the document reader.
constexpr std::size_t kWhole = StreamingReader::kBatchBytes;
constexpr std::size_t kTinyParts = 16;

template <class T>
bool ReadsAsTheDocumentReaderDoes(const std::string& text, std::size_t batchBytes = kWhole) {
  T streamed{};
  bool streamedHasData = false;
  if (!StreamingReader::Read(text, streamed, streamedHasData, batchBytes)) return false;
  std::string error;
  const auto json = ParseJsonText(text, error);
  EXPECT_TRUE(json.has_value()) << "taken, but the document reader cannot parse it (" << error << "): " << text;
  if (!json) return true;
  T read{};
  const auto refusal = FromJson(*json, read);
  EXPECT_FALSE(refusal.has_value()) << "taken, but the document reader refuses it (" << refusal.value_or("")
                                    << "): " << text;
  EXPECT_EQ(RecordText::Of(streamed), RecordText::Of(read)) << text;
  const auto data = json->is_object() ? json->find("data") : json->end();
  EXPECT_EQ(streamedHasData, json->is_object() && data != json->end() && !data->is_null()) << text;
  return true;
}

// Every envelope; true when at least one took the text.
bool AnyEnvelopeTakes(const std::string& text, std::size_t batchBytes = kWhole) {
  bool taken = false;
  taken |= ReadsAsTheDocumentReaderDoes<Response>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseApplication>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseLogin>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseUsers>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseVehicles>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseActivities>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseSites>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseAttachment>(text, batchBytes);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseMessages>(text, batchBytes);
  return taken;
}

TEST(StreamingReader, TheSavedRepliesTakeTheFastPathToTheSameRecords) {
  const fs::path replies = fs::path(VELMORA_TEST_DATA_DIR) / "replies";
  int read = 0;
  for (const auto& entry : fs::directory_iterator(replies)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string text = ReadAll(entry.path());
    EXPECT_TRUE(AnyEnvelopeTakes(text)) << "a real reply left to the slow reader";
    EXPECT_TRUE(AnyEnvelopeTakes(text, kTinyParts)) << "a real reply read in parts left to the slow reader";
    ++read;
  }
  EXPECT_GT(read, 0);
}

// The inputs the fuzz targets keep (where they exist): any that the fast
// reader takes, it takes as the document reader does.
TEST(StreamingReader, TheFuzzCorporaReadAsTheDocumentReaderReadsThem) {
  const fs::path corpora = fs::path(VELMORA_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus";
  for (const char* target : {"envelopes", "records"}) {
    const fs::path folder = corpora / target;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::string text = ReadAll(entry.path());
      AnyEnvelopeTakes(text);
      AnyEnvelopeTakes(text, kTinyParts);
    }
  }
}

TEST(StreamingReader, EdgesOfTheMappingReadAsTheDocumentReaderReadsThem) {
  struct Case {
    const char* text;
    bool fast;  // whether the fast path should take it as an activities reply
  } cases[] = {
      // Absent, null and unknown members.
      {R"({})", true},
      {R"({"statusCode": null, "success": null, "messages": null, "data": null})", true},
      {R"({"data": {"rows_returned": 2, "activities": [null, {"id": 4, "payload": null}]}})", true},
      {R"({"unknown": {"deep": [1, -2.5e3, "x", true, false, null, {}, []]}, "statusCode": 200})", true},
      {R"({"data": {"rows_returned": 1, "vehicles": [{"id": 1, "driverUpdated": "2024", "stockUpdated": 5}]}})", true},
      {R"({"data": {"rows_returned": 1, "activities": [{"id": 1, "vehicles": [{"id": "x"}]}]}})", true},
      {R"({"messages": ["a", null, "b\n\u00e9\ud83d\ude00"], "success": true})", true},
      {"\t{ \"statusCode\" :\r\n200 }\n ", true},
      {R"({"data": {"rows_returned": 1, "activities": [{"activityDate": "2024-03-05 08:15:42", "payload": "Bar \"Central\"", "price": 13.99, "total": 27.98}]}})", true},
      // Numbers as the document reader takes them.
      {R"({"data": {"rows_returned": 1.0, "activities": [{"id": 2e0, "price": -0, "total": -0.0, "units": -0}]}})", true},
      {R"({"data": {"rows_returned": 1, "activities": [{"price": 1e-400, "total": 3.4028234e38, "units": -2147483648}]}})", true},
      {R"({"data": {"rows_returned": 1, "activities": [{"price": 12345678901234567890, "id": 2147483647}]}})", true},
      {R"({"data": {"activities": [{"price": 123456789012345678901234567890}]}})", true},
      // Wrong types and numbers out of range: the document reader names them.
      {R"({"statusCode": "200"})", false},
      {R"({"statusCode": 2147483648})", false},
      {R"({"statusCode": 1.5})", false},
      {R"({"statusCode": 99999999999999999999})", false},
      {R"({"data": {"activities": [{"price": 1e39}]}})", false},
      {R"({"data": {"activities": [{"price": 1e400}]}})", false},
      {R"({"success": 1})", false},
      {R"({"messages": "x"})", false},
      {R"({"messages": [1]})", false},
      {R"({"data": []})", false},
      {R"({"data": {"activities": [5]}})", false},
      // Members named twice: the document reader keeps the last.
      {R"({"statusCode": 200, "statusCode": 500})", false},
      {R"({"data": {"rows_returned": 1}, "data": null})", false},
      {R"({"unknown": 1, "unknown": [2]})", true},
      // Syntax the streaming parser would let pass unchecked.
      {R"({"unknown": tru})", false},
      {R"({"unknown": nul, "statusCode": 1})", false},
      {R"({"unknown": 01})", false},
      {R"({"unknown": [1, 2,]})", false},
      {"{\"payload\": \"a\tb\"}", false},
      {"{\"unknown\": \"a\x01\"}", false},
      {"{\"un\x1fknown\": 1}", false},
      {R"({"messages": ["\ud800"]})", false},
      {R"({"messages": ["\x"]})", false},
      {R"({"statusCode": 200} {})", false},
      {R"({"statusCode": 200} x)", false},
      {R"({"statusCode": 200)", false},
      {"{\"messages\": [\"\xff\"]}", false},
      // Not an object.
      {"null", false},
      {"[]", false},
      {"5", false},
      {"\xEF\xBB\xBF{}", false},
      {"<html>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (std::size_t batchBytes : {kWhole, kTinyParts}) {
      AnyEnvelopeTakes(c.text, batchBytes);
      EXPECT_EQ(ReadsAsTheDocumentReaderDoes<ResponseActivities>(c.text, batchBytes), c.fast) << batchBytes;
    }
  }
}

// The longest list read in parts: cut only between elements, whatever the
// elements hold, and refused where the whole text would be.
TEST(StreamingReader, AListReadInPartsReadsAsTheWholeText) {
  const std::string row =
      R"({"id": 7, "payload": "Bar [Central], \"terraza\" {2}", "price": 18.5, "units": 2, "vehicles": [], "x": {"y": [1, [2]]}})";
  std::string rows;
  for (int i = 0; i < 40; ++i) rows += (i > 0 ? ", " : "") + row;
  const std::string reply = R"({"statusCode": 200, "data": {"rows_returned": 40, "activities": [)" + rows + "]}}";
  ResponseActivities whole{}, parts{};
  bool wholeHasData = false, partsHasData = false;
  ASSERT_TRUE(StreamingReader::Read(reply, whole, wholeHasData));
  ASSERT_TRUE(ReadsAsTheDocumentReaderDoes<ResponseActivities>(reply, kTinyParts));
  ASSERT_TRUE(StreamingReader::Read(reply, parts, partsHasData, kTinyParts));
  EXPECT_EQ(parts.data.activities.size(), 40u);
  EXPECT_EQ(RecordText::Of(parts), RecordText::Of(whole));

  struct Case {
    std::string text;
    bool fast;
  } cases[] = {
      {R"({"data": {"activities": [)" + row + ", , " + row + "]}}", false},
      {R"({"data": {"activities": [)" + row + ", " + row + ", ]}}", false},
      {R"({"data": {"activities": [, )" + row + ", " + row + "]}}", false},
      {R"({"data": {"activities": [)" + row + "] " + row + "]}}", false},
      {R"({"data": {"activities": [)" + row + ", " + row + R"(]}, "statusCode": 1, "statusCode": 2})", false},
      // The longest list where nothing reads it: its elements still checked.
      {R"({"unknown": [tru, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20]})", false},
      {R"({"unknown": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20]})", true},
      {R"({"messages": ["a", "b", "]", "\"[", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"]})", true},
      {R"({"messages": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l" )", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AnyEnvelopeTakes(c.text, kTinyParts);
    EXPECT_EQ(ReadsAsTheDocumentReaderDoes<ResponseActivities>(c.text, kTinyParts), c.fast);
    EXPECT_EQ(ReadsAsTheDocumentReaderDoes<ResponseActivities>(c.text), c.fast);
  }
}

// The document reader has no recursion to run out of stack; neither may the
// fast one.
TEST(StreamingReader, AVeryDeepUnknownMemberIsLeftToTheDocumentReader) {
  std::string deep = R"({"statusCode": 200, "unknown": )";
  deep += std::string(200000, '[') + std::string(200000, ']') + "}";
  EXPECT_FALSE(AnyEnvelopeTakes(deep));
  EXPECT_FALSE(AnyEnvelopeTakes(deep, kTinyParts));
  std::string shallow = R"({"statusCode": 200, "unknown": )";
  shallow += std::string(100, '[') + std::string(100, ']') + "}";
  EXPECT_TRUE(AnyEnvelopeTakes(shallow));
  EXPECT_TRUE(AnyEnvelopeTakes(shallow, kTinyParts));
}

}  // namespace
}  // namespace Velmora::Testing
