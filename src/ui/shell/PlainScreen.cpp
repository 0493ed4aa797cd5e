/*
 * Builds a framed screen whose footer button asks the section controller for the dashboard.
 */
#include "ui/shell/PlainScreen.h"

#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/shell/ScreenFrame.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

PlainScreen::PlainScreen(const std::string& title) {
  ScreenFrame frame = ScreenFrame::Build(*this, title);
  // Show and hide then scale the frame's panel; without this call they would scale the section
  // node itself.
  SetScreenRect(frame.panel);
  auto* back = Widgets::AddButton(frame.footer, "BackBtn", "Volver", Widgets::ButtonKind::Secondary);
  back->Stretch({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  back->onClick.AddListener([this] { BackBtnClick(); });
}

void PlainScreen::BackBtnClick() {
  Instance::Controller(*this).ChangeSection(ZidodAzuvuzaAppSections::Dashboard, ZidodAzuvuzaAppSections::None);
}

}  // namespace Velmora
