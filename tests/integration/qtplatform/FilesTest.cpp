/*
 * Runs QtFiles against a real temporary directory and checks its results from two sides: through
 * the class's own calls, and through Qt or a direct read of the disk. Every test gets a fresh
 * private directory inside a writable parent, so a name that climbed out would leave a visible
 * trace in that parent. Refusals are expected as plain return values: false, an empty string,
 * nullopt or an empty list.
 */
#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "qt/platform/QtFiles.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::QtFiles;

class QtFilesTest : public ::testing::Test {
 protected:
  // The order of these three members matters: each is built from the one above it, and destruction
  // runs in reverse, so the directory on disk outlives the object that works in it.
  QTemporaryDir root;
  QString privateDir = root.filePath("private");
  QtFiles files{privateDir.toStdString()};
};

TEST_F(QtFilesTest, WritesReadsAndRemovesInsideThePrivateDirectory) {
  EXPECT_TRUE(QFileInfo(privateDir).isDir());
  EXPECT_EQ(files.PrivateDirectory(), privateDir.toStdString());
  // The explicit length of 8 keeps the zero byte: four raw bytes plus "jpeg". Without it the
  // string would end after three bytes and the binary round trip would go untested.
  const std::string bytes("\xFF\xD8\xFF\x00jpeg", 8);
  EXPECT_FALSE(files.Exists("photo.jpg"));
  EXPECT_EQ(files.Read("photo.jpg"), std::nullopt);

  EXPECT_TRUE(files.Write("photo.jpg", bytes));
  EXPECT_TRUE(files.Exists("photo.jpg"));
  EXPECT_EQ(files.Read("photo.jpg"), bytes);
  EXPECT_EQ(files.PathOf("photo.jpg"), (privateDir + "/photo.jpg").toStdString());
  EXPECT_EQ(ReadFile(privateDir + "/photo.jpg"), bytes);

  EXPECT_TRUE(files.Remove("photo.jpg"));
  EXPECT_FALSE(files.Exists("photo.jpg"));
  EXPECT_FALSE(files.Remove("photo.jpg"));
}

TEST_F(QtFilesTest, OneSubFolderLevel) {
  EXPECT_FALSE(files.Write("app.apk", "v2", "updates"));  // no folder yet
  EXPECT_TRUE(files.MakeFolder("updates"));
  EXPECT_TRUE(files.MakeFolder("updates"));  // already there
  EXPECT_TRUE(files.Write("app.apk", "v2", "updates"));
  EXPECT_TRUE(files.Exists("app.apk", "updates"));
  EXPECT_FALSE(files.Exists("app.apk"));
  EXPECT_EQ(files.PathOf("app.apk", "updates"), (privateDir + "/updates/app.apk").toStdString());
  EXPECT_EQ(files.Read("app.apk", "updates"), "v2");
  EXPECT_FALSE(files.Exists("updates"));  // a folder is not a file
  EXPECT_TRUE(files.Remove("app.apk", "updates"));
}

TEST_F(QtFilesTest, NamesThatAreNotPlainAreRefused) {
  WriteFile(root.filePath("outside.txt"), "outside");
  // With the folder in place, a refusal of the pairs that name "updates" cannot be put down to a
  // missing folder.
  QDir(privateDir).mkdir("updates");
  struct Case {
    std::string name;
    std::string folder;
  };
  // "../outside.txt" and the pair "outside.txt" with ".." both lead to the file written above, so
  // Exists and Read would find it if the name were let through.
  const Case cases[] = {
      {"", ""},          {".", ""},           {"..", ""},          {"../outside.txt", ""}, {"sub/photo.jpg", ""},
      {"a\\b.jpg", ""},  {std::string("a\0b", 3), ""}, {"/etc/passwd", ""}, {"x.jpg", ".."},      {"x.jpg", "updates/.."},
      {"x.jpg", "a/b"},  {"outside.txt", ".."}, {"", "updates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name '" + c.name + "' folder '" + c.folder + "'");
    EXPECT_EQ(files.PathOf(c.name, c.folder), "");
    EXPECT_FALSE(files.Exists(c.name, c.folder));
    EXPECT_EQ(files.Read(c.name, c.folder), std::nullopt);
    EXPECT_FALSE(files.Write(c.name, "x", c.folder));
    EXPECT_FALSE(files.Remove(c.name, c.folder));
  }
  for (const char* folder : {"", ".", "..", "a/b", "../up"}) {
    EXPECT_FALSE(files.MakeFolder(folder)) << folder;
    EXPECT_TRUE(files.List(folder).empty()) << folder;
  }
  // The source is a readable file, which leaves the target name as the reason for the refusal.
  EXPECT_FALSE(files.CopyIn(root.filePath("outside.txt").toStdString(), "../copied.txt"));
  EXPECT_EQ(ReadFile(root.filePath("outside.txt")), "outside");
  EXPECT_FALSE(QFileInfo::exists(root.filePath("copied.txt")));
  EXPECT_EQ(QDir(privateDir).entryList(QDir::Files), QStringList{});
}

TEST_F(QtFilesTest, ListsTheFilesOfASubFolder) {
  EXPECT_TRUE(files.List("informes").empty());  // not there yet
  ASSERT_TRUE(files.MakeFolder("informes"));
  EXPECT_TRUE(files.Write("informe-2027-01-02.pdf", "a", "informes"));
  EXPECT_TRUE(files.Write("informe-2027-01-03.pdf", "b", "informes"));
  EXPECT_TRUE(files.Write("photo.jpg", "c"));  // beside the folder, not in it
  QDir(privateDir + "/informes").mkdir("sub");
  std::vector<std::string> names = files.List("informes");
  // Sorted first, so the test does not depend on the order in which List returns the names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"informe-2027-01-02.pdf", "informe-2027-01-03.pdf"}));
}

TEST_F(QtFilesTest, CopyInReplacesAnExistingFile) {
  const QString picture = root.filePath("camera.jpg");
  WriteFile(picture, "new picture");
  EXPECT_TRUE(files.Write("photo_20240312_071502.jpg", "old picture"));
  EXPECT_TRUE(files.CopyIn(picture.toStdString(), "photo_20240312_071502.jpg"));
  EXPECT_EQ(files.Read("photo_20240312_071502.jpg"), "new picture");
  EXPECT_EQ(ReadFile(picture), "new picture");
  EXPECT_FALSE(files.CopyIn(root.filePath("missing.jpg").toStdString(), "other.jpg"));
  EXPECT_FALSE(files.CopyIn(root.path().toStdString(), "dir.jpg"));  // a directory
  EXPECT_FALSE(files.Exists("other.jpg"));
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
