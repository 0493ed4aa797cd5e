/*
 * Draws progress as a fill inside a rounded track, the filled part being the current position over
 * the maximum.
 */
#include "ui/shell/ProgressInfo.h"

#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

ProgressInfo::ProgressInfo() {
  lbInfo = Widgets::AddLabel(this, "lbInfo", "", Style::kSecondarySize);
  lbInfo->StretchTop(0, 60);
  auto* track = Widgets::AddFill(this, "Track", Style::kReadOnlyFill);
  track->StretchTop(72, 36);
  track->SetCornerRadius(18);
  progressBar = Widgets::AddFill(track, "progressBar", Style::kPrimary);
  progressBar->Stretch();
  progressBar->SetCornerRadius(18);
  progressBar->SetFillAmount(0);
}

void ProgressInfo::ShowFill() {
  // A maximum of 0 or less would divide by zero: the bar then reads empty.
  progressBar->SetFillAmount(maxPosition > 0 ? currentPosition / maxPosition : 0);
}

void ProgressInfo::Setup(float maxvalue, const std::string& txt) {
  // An empty text keeps the caption already on show.
  if (!txt.empty()) lbInfo->SetText(txt);
  maxPosition = maxvalue;
  currentPosition = 0;
  progressBar->SetFillAmount(0);
}

void ProgressInfo::UpdateLabel(const std::string& txt) {
  if (!txt.empty()) lbInfo->SetText(txt);
}

void ProgressInfo::IncreaseProgress() {
  // With a maximum of 4, the third call after Setup gives 3 / 4 = 0.75; once 4 is reached, further
  // calls change nothing.
  if (currentPosition < maxPosition) {
    currentPosition += 1;
    ShowFill();
  }
}

void ProgressInfo::UpdateProgress(float position) {
  // Caps the position at the maximum: 130 of 100 is stored as 100, a full bar.
  currentPosition = position < maxPosition ? position : maxPosition;
  ShowFill();
}

}  // namespace Velmora
