#pragma once

#include <string>

#include "scene/Event.h"
#include "scene/Node.h"

namespace Velmora::Scene {

// What the keyboard offers and how the text is shown. An Integer field holds
// a count: digits only, nine at most, no leading zeros (SetText keeps to
// that, whoever sets it). A Phone field offers the dialling keys.
enum class ContentType { Standard, Integer, Decimal, Email, Password, Phone };

// An editable text. The front end writes what the user types with SetText,
// and refuses typing while the field is read-only.
class InputField : public Node {
 public:
  NodeKind Kind() const final { return NodeKind::InputField; }

  const std::string& Text() const { return _text; }
  // Raises onValueChanged when the text changes, whoever changes it. An
  // Integer field keeps what its content type allows of the text.
  void SetText(std::string text);
  bool ReadOnly() const { return _readOnly; }
  void SetReadOnly(bool readOnly);
  bool MultiLine() const { return _multiLine; }
  void SetMultiLine(bool multiLine);
  ContentType GetContentType() const { return _contentType; }
  void SetContentType(ContentType type);
  // Shown greyed while the text is empty.
  const std::string& Placeholder() const { return _placeholder; }
  void SetPlaceholder(std::string text);

  Event<const std::string&> onValueChanged;

 private:
  std::string _text;
  std::string _placeholder;
  ContentType _contentType = ContentType::Standard;
  bool _readOnly = false;
  bool _multiLine = false;
};

}  // namespace Velmora::Scene
