#include "ui/PlainScreen.h"

#include "ui/Instance.h"
#include "ui/Manager.h"
#include "ui/ScreenFrame.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

namespace Velmora {

PlainScreen::PlainScreen(const std::string& title) {
  ScreenFrame frame = ScreenFrame::Build(*this, title);
  SetScreenRect(frame.panel);
  auto* back = Widgets::AddButton(frame.footer, "BackBtn", "Volver", Widgets::ButtonKind::Secondary);
  back->Stretch({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  back->onClick.AddListener([this] { BackBtnClick(); });
}

void PlainScreen::BackBtnClick() {
  Instance::Controller(*this).ChangeSection(ZidodAzuvuzaAppSections::Dashboard, ZidodAzuvuzaAppSections::None);
}

}  // namespace Velmora
