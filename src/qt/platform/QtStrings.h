/*
 * Converts between std::string and Qt's types without stopping at zero bytes. The text pair goes
 * through UTF-8, where malformed input is replaced and does not survive a round trip; the byte
 * pair copies data unchanged, so binary content belongs there.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace Velmora::QtPlatform {

// UTF-8 conversions between the app's texts and Qt's.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStd(const QString& text) { return text.toStdString(); }

inline QByteArray ToBytes(const std::string& bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string FromBytes(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace Velmora::QtPlatform
