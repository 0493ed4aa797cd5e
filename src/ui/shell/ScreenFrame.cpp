/*
 * Lays out a screen from top to bottom, keeping a running top offset so that the body fills what
 * the header, title and footer leave.
 */
#include "ui/shell/ScreenFrame.h"

#include "ui/shell/HeaderUI.h"
#include "ui/shell/Section.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

ScreenFrame ScreenFrame::Build(Section& screen, const std::string& title, bool withHeader, bool withFooter) {
  // Header and footer stay null when they are not asked for.
  ScreenFrame frame;
  screen.Stretch();
  frame.panel = Widgets::AddFill(&screen, "Panel", Style::kBackground);
  frame.panel->Stretch();
  float top = 0;
  if (withHeader) {
    frame.header = frame.panel->AddChild<HeaderUI>("header");
    frame.header->StretchTop(0, Style::kHeaderHeight);
    top = Style::kHeaderHeight;
  }
  frame.title = Widgets::AddTitle(frame.panel, "TitleLabel", title);
  frame.title->StretchTop(top + Style::kGap, 90, Style::kMargin, Style::kMargin);
  frame.title->SetWrap(false);
  // The body starts below the title and its gaps: 150 + 24 + 90 + 24 = 288 with a header, 138
  // without.
  top += Style::kGap + 90 + Style::kGap;
  const float bottom = withFooter ? Style::kFooterHeight : 0;
  frame.body = frame.panel->AddChild<Scene::Node>("Body");
  frame.body->Stretch({0, top, 0, bottom});
  if (withFooter) {
    frame.footer = Widgets::AddFill(frame.panel, "FooterPanel", Style::kCard);
    frame.footer->StretchBottom(0, Style::kFooterHeight);
    frame.footer->SetBorder(1, Style::kCardBorder);
  }
  return frame;
}

}  // namespace Velmora
