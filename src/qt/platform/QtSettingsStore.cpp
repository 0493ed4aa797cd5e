/*
 * Keeps settings by text key in an INI file through QSettings, converting keys and texts between
 * UTF-8 and QString on the way in and out. Construction creates the directory before opening the
 * file, and a read problem is logged without stopping it. A failed Save is likewise only logged,
 * so callers get no result to check.
 */
#include "qt/platform/QtSettingsStore.h"

#include <QDir>
#include <QSettings>

#include "core/Text.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

QtSettingsStore::QtSettingsStore(const std::string& dataDirectory, Log& log) : _log(log) {
  const QString directory = ToQString(dataDirectory);
  QDir().mkpath(directory);
  _settings = std::make_unique<QSettings>(QDir(directory).filePath("settings.ini"), QSettings::IniFormat);
  if (_settings->status() != QSettings::NoError) {
    _log.Warning("Settings file could not be read: " + FilePath());
  }
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the
// complete type to delete it.
QtSettingsStore::~QtSettingsStore() = default;

bool QtSettingsStore::Has(const std::string& key) const { return _settings->contains(ToQString(key)); }

int QtSettingsStore::GetInt(const std::string& key, int fallback) const {
  const QVariant value = _settings->value(ToQString(key));
  if (!value.isValid()) return fallback;
  // The INI file keeps every value as text; an int reads back from its
  // decimal form, anything else gives the fallback.
  const auto parsed = Text::ParseInt32(ToStd(value.toString()));
  return parsed ? *parsed : fallback;
}

std::string QtSettingsStore::GetText(const std::string& key, const std::string& fallback) const {
  const QVariant value = _settings->value(ToQString(key));
  // An invalid variant means the key is missing. A stored empty text is valid and comes back as
  // empty, not as the fallback.
  if (!value.isValid()) return fallback;
  return ToStd(value.toString());
}

void QtSettingsStore::SetInt(const std::string& key, int value) { _settings->setValue(ToQString(key), value); }

void QtSettingsStore::SetText(const std::string& key, const std::string& value) {
  _settings->setValue(ToQString(key), ToQString(value));
}

void QtSettingsStore::Remove(const std::string& key) { _settings->remove(ToQString(key)); }

void QtSettingsStore::Save() {
  // Besides writing pending changes, sync takes in changes that others made to the file.
  _settings->sync();
  if (_settings->status() != QSettings::NoError) {
    _log.Error("Settings could not be written to " + FilePath());
  }
}

std::string QtSettingsStore::FilePath() const { return ToStd(_settings->fileName()); }

}  // namespace Velmora::QtPlatform
