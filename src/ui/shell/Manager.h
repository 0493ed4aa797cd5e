#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "api/ApiCallback.h"
#include "core/Decimal.h"
#include "model/Activity.h"
#include "model/Enumerations.h"
#include "model/Vehicle.h"
#include "scene/Color.h"
#include "ui/shell/KeyStoreNotice.h"
#include "ui/shell/OutboxSender.h"
#include "ui/shell/Singleton.h"

namespace Velmora {

class VelmoraApi;
class Section;
class DialogUI;
class UpdateDialogUI;
class LoginUI;
class DashboardUI;
class RegisterSaleUI;
class RegisterDeliveryUI;
class RegisterExpenseUI;
class RegisterIncomeUI;
class RegisterReturnUI;
class RegisterIncidenceUI;
class ReportUI;
class UserProfileUI;
class VehicleChangeUI;
class AditionalLoadUI;
class NetworkUI;
class MessagesUI;
class BeginDayUI;
class CloseDayUI;
class OutboxSender;

// The controller: starts the app, is the only place that switches screens,
// and runs every action that talks to the server behind the loading panel.
class Manager : public Singleton<Manager> {
 public:
  Manager();

  // Start-up and session.
  void Welcome();
  void CheckAppinfo();
  void UpdateDialogResult(DialogResult dr);
  void Login();
  void Login(const std::string& email, const std::string& pwd);
  void UpdateData();
  void UpdateDataResult(ErrorCodes error, const std::string& msg);
  void CloseSession();
  void ShowLogin();
  void ExitApp();
  void CloseSections(bool closeDialog, bool closeLoading, bool closeEventsList);
  void UpdateServerModeInfo();
  void ChangeSection(ZidodAzuvuzaAppSections gotoSection, ZidodAzuvuzaAppSections returnSection);

  // Operation and working-day flows.
  void RegisterOperation(Operations currentOperation, const std::string& payload, int product, const Decimal& price,
                         int units, int WOPickup);
  void RegisterOperation(Operations currentOperation, int product, const Decimal& price, int units, int WOPickup);
  void UpdateOperation(const Models::Activity& activity, const std::string& payload, int product,
                       const Decimal& price, int units, int wopickup);
  void DeleteOperation(const Models::Activity& activityToRemove);
  void EndDay(const std::string& payload, std::function<void()> endDayCancelCallback);
  void EndDayConfirm(DialogResult result);
  void EditActivity(const Models::Activity& editedActivity, ZidodAzuvuzaAppSections returnSection);
  void ChangeVehicle(const Models::Vehicle& newVehicle);
  void UpdateVehicleStock();

  // The operations kept on the phone: "Enviar ahora" sends them behind the
  // loading panel and says why when it stops.
  void SendPendingNow();
  // The client's data changed outside a flow (the sender refreshed them):
  // the screen in sight shows them.
  void DataChanged();

  // Account operations that have no server operation behind them yet.
  void ShowProfileIcon() {}
  void RecoverPwd() {}
  void RecoverPwd(const std::string& email);
  void RecoverPwdResult(ErrorCodes error, const std::string& msg);
  void CheckRecoverCode(const std::string& recovercode);
  void CheckRecoverCodeResult(ErrorCodes error, const std::string& msg);
  void ChangePwd(const std::string& recovercode, const std::string& newPwd);
  void ChangeRecoverPwdResult(ErrorCodes error, const std::string& msg);
  void UpdateProfile(const std::string& Name, const std::string& Surname, const std::string& NIF,
                     const std::string& Birthdate, const std::string& Phone, const std::string& Email,
                     const std::string& PostalCode);
  void UpdateProfileResult(ErrorCodes error, const std::string& msg);
  void UpdatePassword(const std::string& newpwd);
  void UpdatePasswordResult(ErrorCodes error, const std::string& msg);

  DialogUI* Dialog = nullptr;
  UpdateDialogUI* UpdateDialogForm = nullptr;
  Section* Loading = nullptr;
  LoginUI* LoginForm = nullptr;
  DashboardUI* DashboardForm = nullptr;
  RegisterSaleUI* RegisterSaleForm = nullptr;
  RegisterDeliveryUI* RegisterDeliveryForm = nullptr;
  RegisterExpenseUI* RegisterExpenseForm = nullptr;
  RegisterIncomeUI* RegisterIncomeForm = nullptr;
  RegisterReturnUI* RegisterReturnForm = nullptr;
  RegisterIncidenceUI* RegisterIncidenceForm = nullptr;
  ReportUI* ReportForm = nullptr;
  UserProfileUI* UserProfileForm = nullptr;
  VehicleChangeUI* VehicleChangeForm = nullptr;
  AditionalLoadUI* AditionalLoadForm = nullptr;
  NetworkUI* NetworkForm = nullptr;
  MessagesUI* MessagesForm = nullptr;
  BeginDayUI* BeginDayForm = nullptr;
  CloseDayUI* CloseDayForm = nullptr;
  // When the operations kept on the phone are sent.
  OutboxSender* Sender = nullptr;

  Scene::Color BeginDayColor{0, 1, 0, 1};
  Scene::Color EndDayColor{1, 0.92156863f, 0.015686275f, 1};
  Scene::Color SaleColor{0, 0, 1, 1};
  Scene::Color SaleNoPaymentColor{0, 1, 1, 1};
  Scene::Color DevolutionColor{1, 0, 1, 1};
  Scene::Color FaultyDevolutionColor{1, 0, 1, 1};
  Scene::Color ChangeVehicleColor{0, 0, 1, 1};
  Scene::Color AditionalLoadColor{0.04590737f, 0.8018868f, 0, 1};
  Scene::Color IncidenceColor{1, 0, 0, 1};
  Scene::Color OtherColor{0.5f, 0.5f, 0.5f, 1};
  Scene::Color ExpenseColor{0.5f, 0.5f, 0.5f, 1};
  Scene::Color IncomeColor{0.1960784f, 0.8039216f, 0.1960784f, 1};

  Scene::Node* DevelopmentServerLabel = nullptr;
  ZidodAzuvuzaAppSections CurrentSection = ZidodAzuvuzaAppSections::Login;
  ZidodAzuvuzaAppSections GoBackToThisSection = ZidodAzuvuzaAppSections::Dashboard;

  int ActivityId() const { return _activityId; }
  const std::string& EndDayPayload() const { return _endDayPayload; }

  // Working without coverage (ManagerOffline.cpp).
  static constexpr const char* kNeedsNetwork =
      "Sin conexión con el servidor. Esta operación necesita conexión; inténtelo cuando vuelva la cobertura.";
  // How long the start-up waits for the application check before it opens
  // on the snapshot kept on the phone.
  static constexpr double kOfflineStartLimitSeconds = 4;
  // While the app is offline, tells the driver at once, titled `title`,
  // that this needs the network, and returns true: the flow sends nothing.
  bool RefuseOffline(const std::string& title);

  // The session can no longer be used: it is forgotten, the driver is told
  // so, and then the login screen. The controller's flows end so; a screen
  // that talks to the client itself (the incidence's reply) does too.
  void EndDeadSession(const std::string& msg, const std::string& title);

 protected:
  void Start() override;

 private:
  VelmoraApi& Api();
  void CheckAppinfoResult(ErrorCodes error, const std::string& msg);
  void LoginResult(ErrorCodes error, const std::string& msg);
  void CloseSessionResult(ErrorCodes error, const std::string& msg);
  // How a registration or an update the controller sent ended, titled
  // `title`: the server's failure; or saved, with the refresh or the photo
  // that did not follow told (an incidence's photo cannot be added later);
  // `route` leads on after a save.
  SubmitCallback SaveResult(std::string title, bool canAddPhotoLater, std::function<void()> route);
  void DeleteOperationResult(ErrorCodes error, const std::string& msg);
  void ChangeVehicleResult(ErrorCodes error, const std::string& msg);
  void UpdateVehicleStockResult(ErrorCodes error, const std::string& msg);
  // Sends a flow's request once the sender has none out; the sender starts
  // none until the flow's result has come (RequestEnded).
  void Request(std::function<void()> send);
  // The flow's result came: the sender may go on, at once when it went
  // through.
  void RequestEnded(ErrorCodes error);
  void PrepareOutbox();
  // A new registration of a kind the outbox keeps: written on the phone
  // first, then sent after whatever waits before it.
  void SaveKept(Operations kind, const std::string& payload, int product, const Decimal& price, int units,
                int WOPickup);
  void KeptSaveResult(std::int64_t id, const OutboxSender::Outcome& outcome);
  // A save or delete that failed or was refused: the form that started it
  // takes the driver's next tap again.
  void ReleaseForms();
  // Leaving the session with operations waiting asks first; `leave` runs
  // when the driver agrees, or at once when nothing waits; `stay`, if any,
  // when the driver declines.
  void ConfirmLeavingSession(std::function<void()> leave, std::function<void()> stay = {});
  void CloseSessionNow();
  void ShowLoginNow();
  // Hides the loading panel; on success routes, on a dead session ends it,
  // otherwise the error dialog.
  void Finish(ErrorCodes error, const std::string& msg, const std::string& title,
              const std::function<void()>& onSuccess);
  void ShowError(ErrorCodes error, const std::string& msg, const std::string& title);
  // The server took the operation but not its photo: like a success, the
  // data is refreshed (the loading panel stays meanwhile) and `route` runs;
  // then the dialog says so, titled as the flow.
  void SavedWithoutPhoto(const std::string& msg, const std::string& title, bool canAddPhotoLater,
                         std::function<void()> route);
  // The server took an operation but the refresh after it failed.
  void SavedWithoutRefresh(ErrorCodes error, const std::string& msg, const std::string& title,
                           const std::function<void()>& route);
  // The first synchronisation after a login failed: try again, or leave.
  void AskToRetryUpdateData(ErrorCodes error, const std::string& msg);
  void UpdateDataRetryConfirm(DialogResult result);
  // Working without coverage: the start-up that opens on the snapshot, and
  // the tries of the way back (ManagerOffline.cpp).
  void OfflineStartLimitReached();
  // Opens on the snapshot; `failedCheck` is the start-up check's answer when
  // it has failed already, and what follows when there is no snapshot.
  void OpenOffline(std::optional<std::pair<ErrorCodes, std::string>> failedCheck);
  void StartOffline();
  void OnOfflineChanged();
  // Who asked for a try: "Actualizar", "Enviar ahora", or nobody (the timer,
  // a save kept on the phone).
  enum class TryBy { Nobody, Refresh, SendNow };
  // A try: the application check, then, on its success, what the start-up
  // skipped. The driver's show the loading panel and their failure; the
  // others show nothing and move no screen.
  void TryServerAgain(TryBy by);
  // The title of what the driver's try says.
  const char* CatchUpTitle() const;
  void ScheduleTry();
  void CatchUpCheckResult(int round, ErrorCodes error, const std::string& msg);
  void ShowCatchUpNotice(int round);
  void ShowWaitingNotice();
  void CatchUpSession(int round);
  void CatchUpQueue(int round);
  void CatchUpSync(int round);
  void CatchUpFailed(ErrorCodes error, const std::string& msg);
  // Forgets the try on its way: its answers are dropped.
  void ResetCatchUp();

  static constexpr const char* kServerUnreachable =
      "No ha sido posible conectar con el servidor.\n\nRevise su conexión e inténtelo de nuevo.";
  // A completion for the server client that calls `handler` on this object.
  std::function<void(ErrorCodes, const std::string&)> Completion(void (Manager::*handler)(ErrorCodes,
                                                                                          const std::string&));

  std::string _endDayPayload;
  std::function<void()> _endDayCancelCallback;
  int _activityId = 0;
  // The session in place has had one successful synchronisation.
  bool _dataLoaded = false;
  // A flow's request is out (or waits for the sender's).
  bool _busy = false;
  KeyStoreNotice _keyStoreNotice;

  // The start-up's check of the application record is on its way.
  bool _checkInFlight = false;
  // The snapshot is being read; the check's answer waits for it.
  bool _openingSnapshot = false;
  // This start-up has tried the snapshot: there was none to open.
  bool _snapshotTried = false;
  std::optional<std::pair<ErrorCodes, std::string>> _lateCheck;
  // The app opened offline before the start-up's check answered: its answer
  // is the first try's, of this round.
  std::optional<int> _startupCheckRound;
  // The way back to the server while offline.
  struct CatchUp {
    int round = 0;         // the answers of another round are dropped
    bool running = false;  // a try, or what follows its success, is on its way
    bool byDriver = false;
    bool sendNow = false;  // the driver's is "Enviar ahora"'s
    bool syncing = false;  // its synchronisation, which ends the offline state
    bool noticeWaiting = false;
    int failedTries = 0;
  } _catchUp;
};

}  // namespace Velmora
