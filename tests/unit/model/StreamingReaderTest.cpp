// The streaming reader against the document reader: whatever text it
// accepts, the document reader must read to the same record (and the same
// `data` presence); what it refuses goes to the document reader, so only its
// acceptances can be wrong. The real replies must take the fast path.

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
template <class T>
bool ReadsAsTheDocumentReaderDoes(const std::string& text) {
  T streamed{};
  bool streamedHasData = false;
  if (!StreamingReader::Read(text, streamed, streamedHasData)) return false;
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
bool AnyEnvelopeTakes(const std::string& text) {
  bool taken = false;
  taken |= ReadsAsTheDocumentReaderDoes<Response>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseApplication>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseLogin>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseUsers>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseVehicles>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseActivities>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseSites>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseAttachment>(text);
  taken |= ReadsAsTheDocumentReaderDoes<ResponseMessages>(text);
  return taken;
}

TEST(StreamingReader, TheSavedRepliesTakeTheFastPathToTheSameRecords) {
  const fs::path replies = fs::path(VELMORA_TEST_DATA_DIR) / "replies";
  int read = 0;
  for (const auto& entry : fs::directory_iterator(replies)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_TRUE(AnyEnvelopeTakes(ReadAll(entry.path()))) << "a real reply left to the slow reader";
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
      AnyEnvelopeTakes(ReadAll(entry.path()));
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
    AnyEnvelopeTakes(c.text);
    EXPECT_EQ(ReadsAsTheDocumentReaderDoes<ResponseActivities>(c.text), c.fast);
  }
}

// The document reader has no recursion to run out of stack; neither may the
// fast one.
TEST(StreamingReader, AVeryDeepUnknownMemberIsLeftToTheDocumentReader) {
  std::string deep = R"({"statusCode": 200, "unknown": )";
  deep += std::string(200000, '[') + std::string(200000, ']') + "}";
  EXPECT_FALSE(AnyEnvelopeTakes(deep));
  std::string shallow = R"({"statusCode": 200, "unknown": )";
  shallow += std::string(100, '[') + std::string(100, ']') + "}";
  EXPECT_TRUE(AnyEnvelopeTakes(shallow));
}

}  // namespace
}  // namespace Velmora::Testing
