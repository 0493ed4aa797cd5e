/*
 * Keeps the remembered texts in the settings store, in _texts and as rows on screen. Load rebuilds
 * the last two from the store, and Choose copies a pressed row's text into the target input.
 * Remember changes _texts and the store but adds no row, so a new text is offered only after the
 * next Load.
 */
#include "ui/forms/RememberedTexts.h"

#include "core/Text.h"
#include "model/Payload.h"
#include "platform/Services.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/RememberedTextItem.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Style.h"

namespace Velmora {

RememberedTexts::RememberedTexts(OperationForm& form, Member member) : _form(form), _member(std::move(member)) {
  grid = AddChild<Scene::VerticalList>("grid");
  grid->StretchTop(0, 0);
  grid->SetSpacing(0);
  SetContent(grid);
}

void RememberedTexts::OnFormSetup() { Load(); }

void RememberedTexts::Clear() { grid->Clear(); }

void RememberedTexts::AddText(const std::string& text) {
  if (auto* row = grid->AddRowAs<RememberedTextItem>()) {
    row->Config(text, [this](const std::string& chosen) { Choose(chosen); });
  }
}

void RememberedTexts::Load() {
  Clear();
  _texts.clear();
  const std::string stored = Instance::Services(*this).settings.GetText(_member.settingsKey, "");
  const bool rows = _member.rowsInViewMode || !_form.ViewMode();
  for (const std::string& text : Text::Split(stored, ";")) {
    if (text.empty()) continue;
    // Kept even when no rows are shown, because Remember looks for duplicates here.
    _texts.push_back(text);
    if (rows) AddText(text);
  }
  ResetScroll();
}

void RememberedTexts::Choose(const std::string& text) {
  if (_form.ViewMode() || text.empty() || _target == nullptr) return;
  _target->SetText(text);
}

void RememberedTexts::Remember(const std::string& text) {
  // Converted before the comparison, as _texts holds the stored form: "a;b" entered again matches
  // the known "a,b".
  const std::string stored = Payload::FieldText(text);
  if (stored.empty()) return;
  for (const std::string& known : _texts) {
    if (known == stored) return;
  }
  _texts.push_back(stored);
  std::vector<std::string> newestFirst(_texts.rbegin(), _texts.rend());
  Platform::SettingsStore& settings = Instance::Services(*this).settings;
  settings.SetText(_member.settingsKey, Text::Join(newestFirst, ";"));
  settings.Save();
}

}  // namespace Velmora
