#include "scene/InputField.h"

namespace Velmora::Scene {
namespace {

constexpr std::size_t kCountDigits = 9;

// What a count field keeps of a text: its digits, without leading zeros,
// nine at most (a count fits 32 bits).
std::string CountText(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    if (digits == "0") digits.clear();
    if (digits.size() < kCountDigits) digits += c;
  }
  return digits;
}

}  // namespace

void InputField::SetText(std::string text) {
  if (_contentType == ContentType::Integer) text = CountText(text);
  if (text == _text) return;
  _text = std::move(text);
  MarkChanged();
  // A copy: a listener may set the text again.
  const std::string now = _text;
  onValueChanged.Invoke(now);
}

void InputField::SetReadOnly(bool readOnly) {
  if (readOnly == _readOnly) return;
  _readOnly = readOnly;
  MarkChanged();
}

void InputField::SetMultiLine(bool multiLine) {
  if (multiLine == _multiLine) return;
  _multiLine = multiLine;
  MarkChanged();
}

void InputField::SetContentType(ContentType type) {
  if (type == _contentType) return;
  _contentType = type;
  MarkChanged();
  if (type == ContentType::Integer) SetText(_text);
}

void InputField::SetPlaceholder(std::string text) {
  if (text == _placeholder) return;
  _placeholder = std::move(text);
  MarkChanged();
}

}  // namespace Velmora::Scene
