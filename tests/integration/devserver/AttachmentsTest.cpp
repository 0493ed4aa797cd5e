/*
 * Uploads photos for an activity of a live demo server and fetches them back by the name the
 * server chose. The fixture logs a driver in and registers one expense, whose id makes up the
 * upload path the tests share. The stored name links the steps: it comes in the upload's answer,
 * appears in the activity's row and ends the download path.
 */
#include <regex>

#include "DemoServerTest.h"

namespace {

class AttachmentsTest : public DemoServerTest {
 protected:
  void SetUp() override {
    DemoServerTest::SetUp();
    token = Login(kDriver1).access;
    activity = Register(token, NewActivity(kExpense, 0, 45.6, 1, 0, "Gasoil"));
    // Register answers 0 when it fails. A fatal failure in SetUp makes GoogleTest skip the test
    // body, so no test runs against activity 0.
    ASSERT_GT(activity, 0);
  }

  std::string UploadPath() const { return ApiClient::Api("activities/" + std::to_string(activity) + "/attachment"); }

  std::string token;
  std::int64_t activity = 0;
};

// 1006 bytes (4 + 1000 + 2), some of them not valid text, so comparing bodies shows that binary
// content comes back unchanged.
const std::string kPhoto = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(1000, '\x42') + "\xFF\xD9";

TEST_F(AttachmentsTest, AnUploadIsStoredForTheActivityAndServedBack) {
  const auto reply = api->Upload(UploadPath(), "photo_20240312_140000.jpg", kPhoto, token);
  ASSERT_EQ(reply.status, 201) << reply.body;
  ASSERT_TRUE(reply.IsEnvelope());
  EXPECT_EQ(reply.json["success"], true);
  const auto& data = reply.json["data"];
  EXPECT_EQ(data["activity"], activity);
  EXPECT_EQ(data["uploader"], UserId(token));
  EXPECT_EQ(data["uploadDate"].get<std::string>().substr(0, 10), TodayText());
  const std::string fileName = data["fileName"];
  EXPECT_EQ(fileName, std::to_string(data["id"].get<int>()) + "_photo_20240312_140000.jpg");
  // The row holds the id and the stored name: for id 7, "7;7_photo_20240312_140000.jpg".
  EXPECT_EQ(FindActivity(token, activity)["attachments"], std::to_string(data["id"].get<int>()) + ";" + fileName);

  const auto file = api->Get("/files/attachments/" + fileName);
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.contentType, "image/jpeg");
  EXPECT_EQ(file.body, kPhoto);

  // A new photo replaces the old one, which is no longer served.
  const auto second = api->Upload(UploadPath(), fileName, "other bytes", token);
  ASSERT_EQ(second.status, 201);
  const std::string secondName = second.json["data"]["fileName"];
  EXPECT_NE(secondName, fileName);
  // The upload was sent under the stored name, prefix included. The new id takes the place of the
  // old one: "7_photo..." becomes "8_photo...", not "8_7_photo...".
  EXPECT_EQ(secondName, std::to_string(second.json["data"]["id"].get<int>()) + "_photo_20240312_140000.jpg");
  EXPECT_EQ(api->Get("/files/attachments/" + secondName).body, "other bytes");
  EXPECT_EQ(api->Get("/files/attachments/" + fileName).status, 404);

  // Deleting the activity removes its file.
  ASSERT_EQ(api->Delete(ApiClient::Api("activities/" + std::to_string(activity)), token).status, 200);
  EXPECT_EQ(api->Get("/files/attachments/" + secondName).status, 404);
}

TEST_F(AttachmentsTest, UploadsWithoutAUsableFileAreRefused) {
  EXPECT_EQ(api->Upload(UploadPath(), "photo.jpg", kPhoto, token, "otherField").status, 400);
  EXPECT_EQ(api->Upload(UploadPath(), "photo.jpg", "", token).status, 400);
  EXPECT_EQ(api->Post(UploadPath(), std::string("{}"), token).status, 400);
  EXPECT_EQ(api->Upload(ApiClient::Api("activities/99999/attachment"), "photo.jpg", kPhoto, token).status, 404);
  const auto noToken = api->Upload(UploadPath(), "photo.jpg", kPhoto, "");
  EXPECT_EQ(noToken.status, 401);
  EXPECT_EQ(noToken.FirstMessage(), "Invalid accesstoken");
  // None of the refused uploads may leave a trace on the activity that the fixture registered.
  EXPECT_EQ(FindActivity(token, activity)["attachments"], "");
}

TEST_F(AttachmentsTest, FileNamesCannotReachOutsideTheAttachmentFolder) {
  // A stored name is an id, "_" and letters, digits, ".", "_" or "-", with no dot right after the
  // "_". So "12_photo.jpg" matches, while "12_.hidden.jpg" and anything with a slash or "%" does
  // not.
  const std::regex safe(R"(\d+_[A-Za-z0-9_-][A-Za-z0-9._-]*)");
  // Odd names are rewritten, not refused: even the empty one gets 201. The last has 304 characters
  // and must be cut to 100 or fewer.
  const std::vector<std::string> names = {"../../etc/passwd", "..\\..\\windows\\win.ini", "/tmp/absolute.jpg", ".hidden.jpg", "....", "",
        "a b;c%2F..%2Fd.jpg", "foto ñandú.jpg", "12_photo.jpg", std::string(300, 'x') + ".jpg"};
  for (const auto& uploaded : names) {
    const auto reply = api->Upload(UploadPath(), uploaded, kPhoto, token);
    ASSERT_EQ(reply.status, 201) << uploaded << ": " << reply.body;
    const std::string stored = reply.json["data"]["fileName"];
    EXPECT_TRUE(std::regex_match(stored, safe)) << uploaded << " -> " << stored;
    EXPECT_LE(stored.size(), 100u);
    // Fetched inside the loop because the next upload replaces this file.
    EXPECT_EQ(api->Get("/files/attachments/" + stored).body, kPhoto) << stored;
  }

  // A line break in the name breaks the part's header: no file arrives.
  EXPECT_EQ(api->Upload(UploadPath(), "con\nsalto.jpg", kPhoto, token).status, 400);

  for (const char* path : {"/files/attachments/..%2F..%2Fetc%2Fpasswd", "/files/attachments/../../etc/passwd",
                           "/files/attachments/%2e%2e", "/files/attachments/.hidden", "/files/attachments/",
                           "/files/attachments/nada.jpg", "/files/apk/../../etc/passwd"}) {
    const auto reply = api->Get(path);
    EXPECT_EQ(reply.status, 404) << path;
    // Looks for text of the passwd file, so a 404 that still carried its content would fail too.
    EXPECT_EQ(reply.body.find("root:"), std::string::npos);
  }
}

}  // namespace
