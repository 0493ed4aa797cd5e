/*
 * Stores files under one private directory, addressed by a name and an optional sub-folder. Paths
 * for single files are built by PathOf, which returns an empty string for names that are not
 * plain, and its callers treat that as failure. Write and CopyIn go through QSaveFile, so the
 * target changes only at commit.
 */
#include "qt/platform/QtFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/Text.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

// A relative directory is resolved against the working directory once, here, so a later change of
// that directory does not move the files.
QtFiles::QtFiles(const std::string& directory) {
  const QString absolute = QDir::cleanPath(QDir(ToQString(directory)).absolutePath());
  QDir().mkpath(absolute);
  _directory = ToStd(absolute);
}

// Qt derives this location from the application's organization and name, so both must be set
// before the call.
std::string QtFiles::DefaultDirectory() {
  return ToStd(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::string QtFiles::PathOf(const std::string& name, const std::string& folder) const {
  if (!Text::IsPlainFileName(name)) return {};
  if (folder.empty()) return _directory + "/" + name;
  if (!Text::IsPlainFileName(folder)) return {};
  return _directory + "/" + folder + "/" + name;
}

bool QtFiles::Exists(const std::string& name, const std::string& folder) const {
  const std::string path = PathOf(name, folder);
  return !path.empty() && QFileInfo(ToQString(path)).isFile();
}

// An existing empty file gives an empty string; nullopt means a refused name, no such file or a
// failed open.
std::optional<std::string> QtFiles::Read(const std::string& name, const std::string& folder) const {
  const std::string path = PathOf(name, folder);
  if (path.empty()) return std::nullopt;
  QFile file(ToQString(path));
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return FromBytes(file.readAll());
}

bool QtFiles::Write(const std::string& name, const std::string& bytes, const std::string& folder) {
  const std::string path = PathOf(name, folder);
  if (path.empty()) return false;
  // Written beside the target and renamed into place: a failed write keeps
  // the previous file whole.
  QSaveFile file(ToQString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray data = ToBytes(bytes);
  // Leaving before commit makes QSaveFile drop its temporary file. It creates no folders either,
  // so a sub-folder must exist before the first write, see MakeFolder.
  if (file.write(data) != data.size()) return false;
  return file.commit();
}

bool QtFiles::Remove(const std::string& name, const std::string& folder) {
  const std::string path = PathOf(name, folder);
  if (path.empty() || !QFileInfo(ToQString(path)).isFile()) return false;
  return QFile::remove(ToQString(path));
}

// True as well when the folder already exists, so it can be called before each write.
bool QtFiles::MakeFolder(const std::string& folder) {
  if (!Text::IsPlainFileName(folder)) return false;
  return QDir(ToQString(_directory)).mkpath(ToQString(folder));
}

std::vector<std::string> QtFiles::List(const std::string& folder) const {
  std::vector<std::string> names;
  if (!Text::IsPlainFileName(folder)) return names;
  const QDir dir(ToQString(_directory + "/" + folder));
  // Hidden files are asked for explicitly, as entryList would otherwise leave out names such as
  // ".draft" on Unix. Sub-folders are not listed.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) names.push_back(ToStd(name));
  return names;
}

// The source may be any path, but the target must be a plain name directly in the private
// directory.
bool QtFiles::CopyIn(const std::string& sourcePath, const std::string& name) {
  const std::string path = PathOf(name);
  if (path.empty() || sourcePath.empty()) return false;
  QFile source(ToQString(sourcePath));
  if (!QFileInfo(source).isFile() || !source.open(QIODevice::ReadOnly)) return false;
  QSaveFile target(ToQString(path));
  if (!target.open(QIODevice::WriteOnly)) return false;
  char buffer[64 * 1024];
  // Copies in blocks, so memory use does not grow with the file. A 150 KB file takes reads of 64,
  // 64 and 22 KB, then a read of 0 ends the loop; a negative count is a read error and leaves the
  // target untouched.
  for (;;) {
    const qint64 got = source.read(buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) break;
    if (target.write(buffer, got) != got) return false;
  }
  return target.commit();
}

}  // namespace Velmora::QtPlatform
