/*
 * Assembles the running app inside a scene and takes its server side down again. The constructor
 * registers the platform services, then creates the client and the outbox that works through it,
 * then adds the controller and the screens as children of the root. Each screen's pointer is
 * stored in the controller, which shows and hides them from then on. Only the client and the
 * outbox are owned here; the destructor resets them in reverse order and clears their
 * registrations.
 */
#include "ui/shell/Application.h"

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "ui/beginday/AditionalLoadUI.h"
#include "ui/beginday/BeginDayUI.h"
#include "ui/closeday/CloseDayUI.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/login/LoginUI.h"
#include "ui/shell/Manager.h"
#include "ui/shell/OutboxSender.h"
#include "ui/messages/MessagesUI.h"
#include "ui/profile/NetworkUI.h"
#include "ui/sale/RegisterDeliveryUI.h"
#include "ui/expenses/RegisterExpenseUI.h"
#include "ui/messages/RegisterIncidenceUI.h"
#include "ui/expenses/RegisterIncomeUI.h"
#include "ui/returns/RegisterReturnUI.h"
#include "ui/sale/RegisterSaleUI.h"
#include "ui/reports/ReportUI.h"
#include "ui/shell/Rotate.h"
#include "ui/shell/Style.h"
#include "ui/shell/UIManager.h"
#include "ui/update/UpdateDialogUI.h"
#include "ui/profile/UserProfileUI.h"
#include "ui/vehicle/VehicleChangeUI.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// The loading panel: a dimmed backdrop and a spinning ring, shown and hidden
// at once.
Section* BuildLoadingPanel(Scene::Node& root) {
  auto* loading = root.AddChild<Section>("Loading");
  loading->Stretch();
  loading->ActAsLoadingPanel = true;
  loading->TransitionDuration = 0.15f;
  loading->StyleIn = ShowStyle::FULL;
  loading->StyleOut = ShowStyle::FULL;
  loading->BackgroundColor = Style::kBackdrop;
  loading->Background = Widgets::AddFill(loading, "Background", Style::kBackdrop);
  loading->Background->Stretch();
  // A button over the whole panel with no click listener: taps during a request land on it instead
  // of on the form behind.
  auto* blocker = loading->AddChild<Scene::Button>("Backdrop");
  blocker->Stretch();
  blocker->SetColor(Style::kBackdrop);
  auto* ring = loading->AddChild<Rotate>("Spinner");
  ring->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  ring->SetSize({200, 200});
  // A ring: no fill, a thick border, three quarters of it drawn.
  ring->SetColor(Style::kCard.WithAlpha(0));
  ring->SetBorder(28, Style::kCard);
  ring->SetFillAmount(0.75f);
  ring->SetFillDirection(Scene::FillDirection::Clockwise);
  // Half of the 200-unit side, which turns the square into a circle.
  ring->SetCornerRadius(100);
  return loading;
}

Scene::Node* BuildDevelopmentServerLabel(Scene::Node& root) {
  // A strip across the top edge: above the header's texts, clear of every
  // screen's footer buttons.
  auto* badge = Widgets::AddFill(&root, "DevelopmentServerLabel", Style::kWarning);
  badge->SetAnchors({0, 0}, {1, 0});
  badge->SetOffsets({0, 0}, {0, Style::kBannerHeight});
  auto* text = Widgets::AddLabel(badge, "Text", "SERVIDOR DE DESARROLLO", 26, true);
  text->Stretch();
  text->SetAlignment(Scene::HorizontalAlign::Center);
  // Starts hidden; the controller's UpdateServerModeInfo shows it whenever the client is not in
  // production mode.
  badge->SetActive(false);
  return badge;
}

}  // namespace

Application::Application(Scene::Runtime& runtime, Platform::Services& services, ServerRoots roots,
                         StartServer server)
    : _runtime(runtime), _services(services) {
  // Registered first, because Instance::Services finds the services only through the runtime.
  runtime.Set<Platform::Services>(&services);
  _api = std::make_unique<VelmoraApi>(services, runtime.Tasks(), std::move(roots));
  // Stored leaves the saved mode alone. Development changes it and saves the settings, so a later
  // start with Stored stays on the development server. This is settled before the client is
  // registered for others to use.
  if (server == StartServer::Development) {
    _api->SetServerProductionMode(false);
    services.settings.Save();
  }
  runtime.Set<VelmoraApi>(_api.get());
  // The outbox holds on to the client it is given here, so it is created after the client and
  // destroyed before it.
  _outbox = std::make_unique<Velmora::Outbox>(*_api, services);
  runtime.Set<Velmora::Outbox>(_outbox.get());

  Scene::Node& root = runtime.Root();
  // The controller node exists before the screens, but its Start closes every section through the
  // pointers filled in below, without testing them for null. A screen that is added to
  // CloseSections or ReleaseForms needs its pointer set here as well.
  auto* manager = root.AddChild<Manager>("Controller");
  runtime.Set<Manager>(manager);
  _manager = manager;
  manager->Sender = manager->AddChild<OutboxSender>("OutboxSender");

  manager->LoginForm = root.AddChild<LoginUI>("LoginForm");
  manager->DashboardForm = root.AddChild<DashboardUI>("DashboardForm");
  manager->RegisterSaleForm = root.AddChild<RegisterSaleUI>("RegisterSaleForm");
  manager->RegisterDeliveryForm = root.AddChild<RegisterDeliveryUI>("RegisterDeliveryForm");
  manager->RegisterExpenseForm = root.AddChild<RegisterExpenseUI>("RegisterExpenseForm");
  manager->RegisterIncomeForm = root.AddChild<RegisterIncomeUI>("RegisterIncomeForm");
  manager->RegisterReturnForm = root.AddChild<RegisterReturnUI>("RegisterReturnForm");
  manager->RegisterIncidenceForm = root.AddChild<RegisterIncidenceUI>("RegisterIncidenceForm");
  // This screen keeps itself visible at start-up; the controller's closing of
  // every screen would only hide it a second later, so it starts hidden.
  manager->RegisterIncidenceForm->SetActive(false);
  manager->ReportForm = root.AddChild<ReportUI>("ReportForm");
  manager->UserProfileForm = root.AddChild<UserProfileUI>("UserProfileForm");
  manager->VehicleChangeForm = root.AddChild<VehicleChangeUI>("VehicleChangeForm");
  manager->AditionalLoadForm = root.AddChild<AditionalLoadUI>("AditionalLoadForm");
  manager->NetworkForm = root.AddChild<NetworkUI>("NetworkForm");
  manager->MessagesForm = root.AddChild<MessagesUI>("MessagesForm");
  manager->BeginDayForm = root.AddChild<BeginDayUI>("BeginDayForm");
  manager->CloseDayForm = root.AddChild<CloseDayUI>("CloseDayForm");

  // Added after the screens and before the dialogs, so the menus draw over the former and under
  // the latter.
  _menus = root.AddChild<UIManager>("Menus");
  runtime.Set<UIManager>(_menus);

  manager->UpdateDialogForm = root.AddChild<UpdateDialogUI>("UpdateDialogForm");
  manager->Dialog = root.AddChild<DialogUI>("Dialog");
  // Comes after the dialogs so that the spinner covers them too; only the development server's
  // strip is added later and stays visible above it.
  manager->Loading = BuildLoadingPanel(root);
  manager->DevelopmentServerLabel = BuildDevelopmentServerLabel(root);
}

Application::~Application() {
  // The client goes first so that no server reply reaches a screen after it;
  // the outbox, which sends through it, before it.
  _outbox.reset();
  // Clearing the registration keeps the runtime from handing out a destroyed object:
  // Instance::Outbox throws from here on, and the same goes for the client below, whose absence
  // HeaderUI checks for itself.
  _runtime.Set<Velmora::Outbox>(nullptr);
  _api.reset();
  _runtime.Set<VelmoraApi>(nullptr);
}

}  // namespace Velmora
