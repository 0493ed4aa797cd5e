/*
 * Each setter returns early when the value is unchanged, so the revision and the runtime's change
 * list move on real changes only. SetText alone also raises an event, and by then the field
 * already holds the new text.
 */
#include "scene/InputField.h"

namespace Velmora::Scene {

void InputField::SetText(std::string text) {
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
}

void InputField::SetPlaceholder(std::string text) {
  if (text == _placeholder) return;
  _placeholder = std::move(text);
  MarkChanged();
}

}  // namespace Velmora::Scene
