#pragma once

#include <memory>
#include <string>

#include "model/Activity.h"
#include "scene/Button.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/shell/Section.h"

namespace Velmora {

class HeaderUI;
class NavigatorPicker;
class VelmoraApi;

// The activity list in two views: the working day in progress ("ACTIVIDAD"),
// newest first down to its begin-day, and the history ("HISTORICO"): the
// activities of one date older than the day in progress, chosen with the
// date navigator. The chosen date is the client's DateFilter, kept for the
// whole run. Rows come from a pool and are reused.
class ReportUI : public Section {
 public:
  // The year picker offers the years from kYearsBack before the current one
  // to kYearsAhead after it.
  static constexpr int kYearsBack = 5;
  static constexpr int kYearsAhead = 1;
  static constexpr float kNavigatorHeight = 130;

  ReportUI();

  using Section::Show;
  // The day view.
  void Show() override;
  // The history view, or the day view; a day view of a day already closed
  // goes back to the dashboard instead.
  void Show(bool historic);
  void UpdateInfo();
  // The data or the kept operations changed while the screen is in sight:
  // the same view again, where the driver had scrolled to.
  void Refresh();

  void BackBtnClick();
  void NavigatorPrev();
  void NavigatorNext();
  void NavigatorDay();
  void NavigatorMonth();
  void NavigatorYear();
  // Select an entry of a picker.
  void NavigatorChangeDay(int day);
  void NavigatorChangeMonth(int month);
  void NavigatorChangeYear(int Year);
  // The pickers' accept: the date the three pickers show together.
  void NavigatorUpdate();
  // The pickers' close and the backdrop: the chosen date stays.
  void NavigatorClose();

  HeaderUI* header = nullptr;
  Scene::Label* TitleLabel = nullptr;
  Scene::Node* ListArea = nullptr;
  Scene::ScrollList* ActivitiesSR = nullptr;
  Scene::VerticalList* grid = nullptr;
  // Says so when the view has nothing to list.
  Scene::Label* EmptyLabel = nullptr;
  Scene::Node* Navigator = nullptr;
  Scene::Button* NavigatorBG = nullptr;
  Scene::Label* NavDayLabel = nullptr;
  Scene::Label* NavMonthLabel = nullptr;
  Scene::Label* NavYearLabel = nullptr;
  NavigatorPicker* NavigatorDayPanel = nullptr;
  NavigatorPicker* NavigatorMonthPanel = nullptr;
  NavigatorPicker* NavigatorYearPanel = nullptr;

 private:
  void Start() override;
  void BuildLayout();
  void BuildNavigator(Scene::Node* body);
  void BuildPickers(Scene::Node* panel);
  VelmoraApi& Api();

  void Clear();
  void AddActivity(const std::shared_ptr<Models::Activity>& a);
  void ResetScroll();
  // The newest activity other than an incidence is an end of day.
  bool DayAlreadyClosed();
  void FillDay();
  // The operations kept on the phone, newest first, above the server's.
  void AddPending();
  // The date navigator shown with the history (the client's DateFilter),
  // hidden with the day.
  void ShowDateFilter();
  // The history of DateFilter.
  void FillHistory();
  // The year entries' labels from the current year.
  void OfferYears();
  void HidePickers();
  void ShowEmptyNote();

  bool _historic = false;
  bool _onlyEditPhotos = false;
  // DateFilter as "yyyy-MM-dd" while the history is built.
  std::string _dateText;
  int _shownRows = 0;
};

}  // namespace Velmora
