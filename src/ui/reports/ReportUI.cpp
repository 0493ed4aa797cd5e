#include "ui/reports/ReportUI.h"

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "core/DateTime.h"
#include "core/Text.h"
#include "scene/Runtime.h"
#include "ui/reports/ActivityItemUI.h"
#include "ui/reports/NavigatorPicker.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/shell/Style.h"

namespace Velmora {
namespace {

using Sections = ZidodAzuvuzaAppSections;

constexpr const char* kPendingRefresh = "PendingRefresh";

bool Is(const Models::Activity& a, Operations kind) { return a.operation == static_cast<int>(kind); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

ReportUI::ReportUI() { BuildLayout(); }

void ReportUI::Start() {
  Section::Start();
  // Once a frame at most: a pass changes the queue twice per request.
  Instance::Outbox(*this).OnChange([this] {
    if (!IsShown() || _historic || IsInvoking(kPendingRefresh)) return;
    Invoke(kPendingRefresh, 0, [this] {
      if (IsShown() && !_historic) Refresh();
    });
  });
}

void ReportUI::Refresh() {
  const float scrolled = ActivitiesSR->VerticalPosition();
  UpdateInfo();
  ActivitiesSR->SetVerticalPosition(scrolled);
}

VelmoraApi& ReportUI::Api() { return Instance::Api(*this); }

void ReportUI::Show() { Show(false); }

void ReportUI::Show(bool historic) {
  _historic = historic;
  // Checked before the screen shows: shown first, it would stay over the
  // dashboard until the guard against quick shows and hides let it go.
  if (!historic && DayAlreadyClosed()) {
    BackBtnClick();
    return;
  }
  // A plain retry would be the day view: it must bring back the view asked
  // for.
  ShowOrRetry([this, historic] { Show(historic); });
  UpdateInfo();
}

void ReportUI::UpdateInfo() {
  if (header != nullptr) header->UpdateInfo();
  Clear();
  _onlyEditPhotos = false;
  if (_historic) {
    TitleLabel->SetText("HISTORICO");
    _onlyEditPhotos = true;
    FillHistory();
  } else {
    TitleLabel->SetText("ACTIVIDAD");
    if (DayAlreadyClosed()) {
      BackBtnClick();
      return;
    }
    FillDay();
  }
  ResetScroll();
  ShowDateFilter();
}

bool ReportUI::DayAlreadyClosed() {
  for (const auto& a : Api().Activities) {
    if (!a || Is(*a, Operations::INCIDENCE)) continue;
    return Is(*a, Operations::END_DAY);
  }
  return false;
}

// Newest first down to the begin-day; what comes after an end of day only
// takes a new photo.
void ReportUI::FillDay() {
  AddPending();
  for (const auto& a : Api().Activities) {
    if (!a) continue;
    AddActivity(a);
    if (!_onlyEditPhotos) _onlyEditPhotos = Is(*a, Operations::END_DAY);
    if (Is(*a, Operations::BEGIN_DAY)) break;
  }
  ShowEmptyNote();
}

// Everything older than the day in progress, or, with no day in progress,
// from the latest end of day backwards; only the chosen date is shown.
void ReportUI::FillHistory() {
  Clear();
  _dateText = FormatDate(Api().DateFilter, DateFormat::IsoDate);
  bool pastBoundary = false;
  for (const auto& a : Api().Activities) {
    if (!a) continue;
    if (!pastBoundary) {
      if (Is(*a, Operations::BEGIN_DAY)) {
        pastBoundary = true;
      } else if (Is(*a, Operations::END_DAY)) {
        pastBoundary = true;
        AddActivity(a);
      }
      continue;
    }
    AddActivity(a);
  }
  // Another date's list starts at its top.
  ResetScroll();
  ShowEmptyNote();
}

void ReportUI::AddPending() {
  const Velmora::Outbox& queue = Instance::Outbox(*this);
  if (!queue.SessionOpen()) return;
  const auto& entries = queue.Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    auto* row = grid->AddRowAs<ActivityItemUI>();
    if (row == nullptr) return;
    row->ConfigPending(*it);
    ++_shownRows;
  }
}

void ReportUI::Clear() {
  grid->Clear();
  _shownRows = 0;
}

void ReportUI::AddActivity(const std::shared_ptr<Models::Activity>& a) {
  if (_historic && Text::Left(a->activityDate, 10) != _dateText) return;
  auto* row = grid->AddRowAs<ActivityItemUI>();
  if (row == nullptr) return;
  row->Config(a, _onlyEditPhotos, _historic ? Sections::History : Sections::Report);
  ++_shownRows;
}

void ReportUI::ResetScroll() { ActivitiesSR->ScrollToTop(); }

void ReportUI::ShowEmptyNote() {
  EmptyLabel->SetText(_historic ? "No hay actividad registrada en esta fecha." : "No hay actividad registrada.");
  EmptyLabel->SetActive(_shownRows == 0);
}

void ReportUI::BackBtnClick() { Instance::Controller(*this).ChangeSection(Sections::Dashboard, Sections::None); }

// ---- The date navigator ------------------------------------------------------

void ReportUI::ShowDateFilter() {
  Navigator->SetActive(_historic);
  OfferYears();
  const DateTime& date = Api().DateFilter;
  NavigatorChangeDay(date.Day());
  NavigatorChangeMonth(date.Month());
  NavigatorChangeYear(date.Year());
  NavDayLabel->SetText(std::to_string(date.Day()));
  NavMonthLabel->SetText(NavigatorMonthPanel->EntryText(date.Month() - 1));
  NavYearLabel->SetText(std::to_string(date.Year()));
  HidePickers();
  const float top = _historic ? kNavigatorHeight + Style::kGap : 0;
  ListArea->SetOffsets({0, top}, {0, 0});
}

void ReportUI::OfferYears() {
  const Scene::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  const int first = runtime->WallClock().Now().Year() - kYearsBack;
  for (int i = 0; i < NavigatorYearPanel->EntryCount(); ++i) {
    NavigatorYearPanel->SetEntryText(i, std::to_string(first + i));
  }
}

void ReportUI::HidePickers() {
  // The backdrop too: a screen left with a picker open comes back without it.
  NavigatorBG->SetActive(false);
  NavigatorDayPanel->SetActive(false);
  NavigatorMonthPanel->SetActive(false);
  NavigatorYearPanel->SetActive(false);
}

void ReportUI::NavigatorPrev() {
  Api().DateFilter = Api().DateFilter.AddDays(-1);
  ShowDateFilter();
  FillHistory();
}

void ReportUI::NavigatorNext() {
  Api().DateFilter = Api().DateFilter.AddDays(1);
  ShowDateFilter();
  FillHistory();
}

void ReportUI::NavigatorDay() {
  NavigatorBG->SetActive(true);
  NavigatorDayPanel->SetActive(true);
  NavigatorChangeDay(Api().DateFilter.Day());
}

void ReportUI::NavigatorMonth() {
  NavigatorBG->SetActive(true);
  NavigatorMonthPanel->SetActive(true);
  NavigatorChangeMonth(Api().DateFilter.Month());
}

void ReportUI::NavigatorYear() {
  OfferYears();
  NavigatorBG->SetActive(true);
  NavigatorYearPanel->SetActive(true);
  NavigatorChangeYear(Api().DateFilter.Year());
}

void ReportUI::NavigatorChangeDay(int day) {
  for (int i = 0; i < NavigatorDayPanel->EntryCount(); ++i) NavigatorDayPanel->SetMarked(i, day != i + 1);
}

void ReportUI::NavigatorChangeMonth(int month) {
  for (int i = 0; i < NavigatorMonthPanel->EntryCount(); ++i) NavigatorMonthPanel->SetMarked(i, month != i + 1);
}

void ReportUI::NavigatorChangeYear(int Year) {
  const std::string text = std::to_string(Year);
  for (int i = 0; i < NavigatorYearPanel->EntryCount(); ++i) {
    NavigatorYearPanel->SetMarked(i, NavigatorYearPanel->EntryText(i) != text);
  }
}

void ReportUI::NavigatorUpdate() {
  const DateTime& current = Api().DateFilter;
  // A year the picker does not offer (the date was stepped far back or
  // ahead) stays as it is.
  int year = current.Year();
  if (const int entry = NavigatorYearPanel->FirstUnmarked(); entry >= 0) {
    if (const auto offered = Text::ParseInt32(NavigatorYearPanel->EntryText(entry))) year = *offered;
  }
  const int monthEntry = NavigatorMonthPanel->FirstUnmarked();
  const int month = monthEntry >= 0 ? monthEntry + 1 : current.Month();
  const int dayEntry = NavigatorDayPanel->FirstUnmarked();
  int day = dayEntry >= 0 ? dayEntry + 1 : current.Day();
  if (month == 2 && day > 28) {
    day = IsLeapYear(year) ? 29 : 28;
  } else if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) {
    day = 30;
  }
  Api().DateFilter = DateTime::FromParts(year, month, day);
  ShowDateFilter();
  FillHistory();
  HidePickers();
}

void ReportUI::NavigatorClose() {
  // What was picked and not accepted is dropped, so that accepting another
  // picker later does not bring it in.
  const DateTime& date = Api().DateFilter;
  NavigatorChangeDay(date.Day());
  NavigatorChangeMonth(date.Month());
  NavigatorChangeYear(date.Year());
  HidePickers();
}

}  // namespace Velmora
