#pragma once

#include <string>
#include <vector>

#include "scene/InputField.h"
#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/forms/FormPart.h"

namespace Velmora {

class OperationForm;

// The places or concepts a form remembers in the settings store, and the
// scrolling list that offers them (named by the form: SiteNamesSR,
// ConceptDescriptionsSR), its rows in the vertical list `grid`. At every
// set-up the list is read again; a row's press puts its text into the
// form's input (not in view mode). Remember stores a new text.
//
// Stored as one text under the member's key, the texts joined by ";" with
// no trailing separator, from the last remembered to the first.
class RememberedTexts : public Scene::ScrollList, public FormPart {
 public:
  struct Member {
    std::string settingsKey;  // "StoredSites", "StoredExpenseConcepts", ...
    // Rows are offered in view mode too (they then do nothing).
    bool rowsInViewMode = true;
  };

  RememberedTexts(OperationForm& form, Member member);

  // Rows of type T (a RememberedTextItem), named baseName0, baseName1...
  template <class T>
  void UseRows(const std::string& baseName) {
    grid->SetRowTemplate<T>(baseName);
  }
  // The input a row's press fills.
  void SetTarget(Scene::InputField* input) { _target = input; }

  // Hides every row.
  void Clear();
  // Shows one row for a text (a hidden row again, or a new one).
  void AddText(const std::string& text);
  void ResetScroll() { ScrollToTop(); }
  // Reads the stored texts into the list and the rows.
  void Load();
  // A row's press: the input takes the text, unless in view mode or empty.
  void Choose(const std::string& text);
  // Remembers a text not yet in the list (";" become ","; the comparison is
  // exact) and saves the settings store.
  void Remember(const std::string& text);

  const std::vector<std::string>& Texts() const { return _texts; }

  // Load.
  void OnFormSetup() override;

  Scene::VerticalList* grid = nullptr;

 private:
  OperationForm& _form;
  const Member _member;
  Scene::InputField* _target = nullptr;
  std::vector<std::string> _texts;
};

}  // namespace Velmora
