#pragma once

#include <string>

namespace Velmora {

// When a footer button of edit mode is shown.
enum class FooterButton {
  Never,
  InEdit,         // an opened activity that is not view-only
  InEditAndView,  // any opened activity, view-only included (a new photo can be saved)
  InEditAndViewWhileNewest,  // the same, while the activity is the newest of the cached list
};

// Where Cancel, Cancel-edit and BackBtnClick lead.
enum class BackRule {
  ByMode,         // an opened entry: the list it was opened from; a new one: Dashboard
  Dashboard,      // always the dashboard
  ReturnSection,  // the section the form was opened from (ChangeSection(None, None))
};

// What tells one operation form from another in the parts every form has:
// its titles, which footer buttons each mode shows, where back leads and the
// delete question. Cancel shows only for a new record, Save too, Cancel-edit
// for any opened activity; the two rules below decide the others.
struct FormRules {
  // The screen's fixed title: the title of a new record and of the photo
  // messages.
  std::string sectionTitle;
  // Titles of an opened activity; empty keeps sectionTitle. A form whose
  // title depends on the activity sets it in FillForm.
  std::string editTitle;
  std::string viewTitle;
  // False for the screens that have no view-only mode: an opened activity's
  // onlyView is then ignored.
  bool hasViewMode = true;
  FooterButton saveEdit = FooterButton::InEdit;
  FooterButton deleteButton = FooterButton::InEdit;
  BackRule back = BackRule::ByMode;
  // The delete question, as the form's own text ("¿Desea eliminar esta
  // VENTA?.\n\n"), titled with the current title.
  std::string deleteQuestion;
};

}  // namespace Velmora
