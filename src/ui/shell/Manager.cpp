#include "ui/shell/Manager.h"

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "ui/beginday/AditionalLoadUI.h"
#include "ui/beginday/BeginDayUI.h"
#include "ui/closeday/CloseDayUI.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/forms/OperationForm.h"
#include "ui/shell/DialogText.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/login/LoginUI.h"
#include "ui/messages/MessagesUI.h"
#include "ui/profile/NetworkUI.h"
#include "ui/sale/RegisterDeliveryUI.h"
#include "ui/expenses/RegisterExpenseUI.h"
#include "ui/messages/RegisterIncidenceUI.h"
#include "ui/expenses/RegisterIncomeUI.h"
#include "ui/returns/RegisterReturnUI.h"
#include "ui/sale/RegisterSaleUI.h"
#include "ui/reports/ReportUI.h"
#include "ui/update/UpdateDialogUI.h"
#include "ui/profile/UserProfileUI.h"
#include "ui/vehicle/VehicleChangeUI.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

namespace {
constexpr const char* kRegisterTitle = "Registrar operación";
constexpr const char* kKeptOnPhone =
    "Sin conexión con el servidor. La operación se ha guardado en el teléfono y se enviará en cuanto haya "
    "conexión.";
constexpr const char* kNotKeptOnPhone = "No se ha podido guardar la operación en el teléfono. Inténtelo de nuevo.";

// "Hay N operaciones pendientes de enviar. ..." (one in the singular).
std::string LeavingWithPending(int count) {
  if (count == 1) {
    return "Hay 1 operación pendiente de enviar. Se enviará cuando vuelva a entrar este conductor. ¿Desea cerrar la "
           "sesión?";
  }
  return "Hay " + std::to_string(count) +
         " operaciones pendientes de enviar. Se enviarán cuando vuelva a entrar este conductor. ¿Desea cerrar la "
         "sesión?";
}

std::string PhotoNotSentText(const std::string& msg, bool canAddPhotoLater) {
  // An incidence's update sends no photo: there is no later way to add it.
  return DialogText::Paragraphs({"La operación se ha guardado, pero no se ha podido enviar la foto.", msg,
                                 canAddPhotoLater ? "Puede añadirla editando la actividad." : ""});
}

// Works on its own copy, so the caller's text is untouched; a text of only spaces and line breaks
// becomes empty.
std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The reason a question gives: the server's reasons, without the line
// breaks the client ends them with, after the code's own text when it has
// one.
std::string ReasonOf(ErrorCodes error, const std::string& msg) {
  const std::string code = VelmoraApi::GetErrorMessage(error);
  const std::string reasons = TrimEnd(msg);
  // With one part missing there is nothing to separate, so no stray line break is left at the
  // join.
  if (code.empty() || reasons.empty()) return TrimEnd(code + reasons);
  // A code text that ends in a space is taken as a lead-in and continues on the same line: "Error:
  // " and "no stock\n" give "Error: no stock", while "Error." gives "Error." and "no stock" on two
  // lines.
  return code.back() == ' ' ? code + reasons : code + "\n" + reasons;
}
}  // namespace

Manager::Manager() = default;

VelmoraApi& Manager::Api() { return Instance::Api(*this); }

// Binds a member function to this object in the shape the client expects. The closure holds a
// plain this pointer, so the controller must outlive the request.
std::function<void(ErrorCodes, const std::string&)> Manager::Completion(
    void (Manager::*handler)(ErrorCodes, const std::string&)) {
  return [this, handler](ErrorCodes error, const std::string& msg) { (this->*handler)(error, msg); };
}

void Manager::Start() {
  Singleton<Manager>::Start();
  if (IsDestroyed()) return;
  Api().SetOfflineListener([this] { OnOfflineChanged(); });
  CloseSections(true, true, false);
  Invoke("Welcome", 1.0, [this] { Welcome(); });
}

void Manager::Welcome() {
  CloseSections(true, true, false);
  _snapshotTried = false;
  CheckAppinfo();
}

void Manager::CheckAppinfo() {
  Loading->Show();
  _checkInFlight = true;
  // With a session stored, a snapshot may spare the driver the network's
  // own limits; it is looked for only once they are waited out.
  if (!_dataLoaded && Api().HasStoredSession()) {
    Invoke("OfflineStartLimit", kOfflineStartLimitSeconds, [this] { OfflineStartLimitReached(); });
  }
  Request([this] { Api().GetApplicationInfo(Completion(&Manager::CheckAppinfoResult)); });
}

void Manager::CheckAppinfoResult(ErrorCodes error, const std::string& msg) {
  RequestEnded(error);
  _checkInFlight = false;
  CancelInvoke("OfflineStartLimit");
  if (_openingSnapshot) {
    _lateCheck.emplace(error, msg);
    return;
  }
  if (_startupCheckRound) {
    // The app opened offline meanwhile: the answer is caught up with.
    const int round = *_startupCheckRound;
    _startupCheckRound.reset();
    CatchUpCheckResult(round, error, msg);
    return;
  }
  // No answer, or none that reads: the start-up branches to the snapshot.
  if (error == ErrorCodes::NO_CONNECTION && !_snapshotTried && Api().HasStoredSession()) {
    OpenOffline(std::make_pair(error, msg));
    return;
  }
  Loading->Hide();
  if (error != ErrorCodes::NO_ERROR) {
    Instance::Services(*this).log.Error("error: " + msg);
    // Without this the driver would face an empty screen with no way on:
    // say what happened, and ask again once the message is closed.
    Dialog->ShowDialog(DialogText::Paragraphs({kServerUnreachable, msg}), "Iniciar sesión",
                       DialogType::MESSAGE, [this](DialogResult) { Welcome(); });
    return;
  }
  const auto& application = Api().application;
  if (!application) {
    Dialog->ShowDialog(kServerUnreachable, "Iniciar sesión");
    return;
  }
  if (!application->maintenance && application->latestVersionName == Instance::Services(*this).app.VersionText()) {
    Login();
    return;
  }
  UpdateDialogForm->ShowUpdateDialog([this](DialogResult dr) { UpdateDialogResult(dr); });
}

void Manager::UpdateDialogResult(DialogResult dr) {
  // OK goes on to the login with the running version; any other answer quits the application.
  if (dr == DialogResult::OK) {
    Login();
  } else {
    ExitApp();
  }
}

void Manager::ExitApp() { Instance::Services(*this).app.Quit(); }

void Manager::Login() {
  Loading->Show();
  CurrentSection = Sections::Login;
  Request([this] { Api().CheckStoredSession(Completion(&Manager::LoginResult)); });
  PrepareOutbox();
}

void Manager::Login(const std::string& email, const std::string& pwd) {
  // Another session begins: a try of the last one's way back is dropped.
  ResetCatchUp();
  Loading->Show();
  Request([this, email, pwd] { Api().CreateLogin(email, pwd, Completion(&Manager::LoginResult)); });
  PrepareOutbox();
}

// What the driver kept is read once the login has answered, between the
// replies of the first synchronisation: the store opens while the login is
// on its way instead.
void Manager::PrepareOutbox() { Instance::Services(*this).outbox.Prepare(); }

void Manager::LoginResult(ErrorCodes error, const std::string& msg) {
  RequestEnded(error);
  Loading->Hide();
  if (error == ErrorCodes::NO_ERROR) {
    // Logged in: the login screen goes, so that nothing can open a second
    // session while the data loads or its failure is being answered.
    LoginForm->Hide();
    _dataLoaded = false;
    UpdateData();
    // What this driver kept goes once the data are in.
    Sender->SessionStarted();
    return;
  }
  LoginForm->Show();
  if (error != ErrorCodes::SESSION_EXPIRED) ShowError(error, msg, "Iniciar sesión");
}

void Manager::UpdateData() {
  if (Api().IsOffline()) {
    TryServerAgain(TryBy::Refresh);
    return;
  }
  Loading->Show();
  Request([this] { Api().UpdateStorages(Completion(&Manager::UpdateDataResult)); });
}

void Manager::UpdateDataResult(ErrorCodes error, const std::string& msg) {
  RequestEnded(error);
  if (!_dataLoaded && error != ErrorCodes::NO_ERROR && error != ErrorCodes::SESSION_EXPIRED) {
    // Nothing to show yet: without a question the driver would face an
    // empty screen, or the login screen while logged in.
    Loading->Hide();
    AskToRetryUpdateData(error, msg);
    return;
  }
  Finish(error, msg, "Actualizar datos", [this] {
    const bool first = !_dataLoaded;
    _dataLoaded = true;
    // A new session starts on the dashboard, wherever the last one ended.
    ChangeSection(first ? Sections::Dashboard : Sections::None, Sections::None);
    _keyStoreNotice.ShowIfNeeded(Instance::Services(*this).secure, *Dialog);
  });
}

void Manager::AskToRetryUpdateData(ErrorCodes error, const std::string& msg) {
  Dialog->ShowDialog("No se han podido cargar los datos del servidor.\n\n" + ReasonOf(error, msg) +
                         "\n\n¿Desea intentarlo de nuevo?",
                     "Actualizar datos", DialogType::QUESTION, [this](DialogResult r) { UpdateDataRetryConfirm(r); });
}

void Manager::UpdateDataRetryConfirm(DialogResult result) {
  if (result == DialogResult::OK) {
    UpdateData();
  } else {
    // The way out when the server keeps failing: the session is closed, not
    // left open behind a new login. A driver who stays for what waits to be
    // sent has no screen behind the question yet: the refresh goes again.
    ConfirmLeavingSession([this] { CloseSessionNow(); }, [this] { UpdateData(); });
  }
}

void Manager::CloseSession() {
  ConfirmLeavingSession([this] { CloseSessionNow(); });
}

void Manager::CloseSessionNow() {
  if (Api().IsOffline()) {
    // Nothing is sent: the phone forgets the session, and its snapshot.
    ResetCatchUp();
    Api().ClearConnectedUser();
    CloseSessionResult(ErrorCodes::NO_ERROR, {});
    return;
  }
  Loading->Show();
  Request([this] { Api().CloseSession(Completion(&Manager::CloseSessionResult)); });
}

void Manager::CloseSessionResult(ErrorCodes error, const std::string&) {
  // The queue closes first: nothing of this session goes after it.
  Sender->SessionEnded();
  RequestEnded(error);
  Loading->Hide();
  CloseSections(true, true, false);
  LoginForm->Show();
}

void Manager::ShowLogin() {
  ConfirmLeavingSession([this] { ShowLoginNow(); });
}

void Manager::ShowLoginNow() {
  // Another driver may log in now: nothing of this one is sent meanwhile.
  Sender->SessionEnded();
  CloseSections(true, true, false);
  LoginForm->Show();
}

void Manager::ConfirmLeavingSession(std::function<void()> leave, std::function<void()> stay) {
  const Velmora::Outbox& queue = Instance::Outbox(*this);
  const int waiting = queue.SessionOpen() ? queue.WaitingCount() : 0;
  if (waiting == 0) {
    leave();
    return;
  }
  Dialog->ShowDialog(LeavingWithPending(waiting), "Cerrar sesión", DialogType::QUESTION,
                     [leave = std::move(leave), stay = std::move(stay)](DialogResult result) {
                       if (result == DialogResult::OK) {
                         leave();
                       } else if (stay) {
                         stay();
                       }
                     });
}

void Manager::CloseSections(bool closeDialog, bool closeLoading, bool) {
  // Each screen that ChangeSection can show has to be in this list, or it would stay visible
  // beneath the next one. The pointers are used without a null check.
  Section* screens[] = {LoginForm,         DashboardForm,        RegisterSaleForm, RegisterDeliveryForm,
                        RegisterExpenseForm, RegisterIncomeForm, RegisterReturnForm, RegisterIncidenceForm,
                        ReportForm,        UserProfileForm,      VehicleChangeForm, AditionalLoadForm,
                        NetworkForm,       MessagesForm,         BeginDayForm,     CloseDayForm,
                        UpdateDialogForm};
  for (Section* screen : screens) screen->Hide();
  if (closeDialog) Dialog->Hide();
  if (closeLoading) Loading->Hide();
  UpdateServerModeInfo();
}

void Manager::UpdateServerModeInfo() {
  // The label is optional, so a scene without one is accepted; when present it is visible only
  // outside production mode.
  if (DevelopmentServerLabel != nullptr) DevelopmentServerLabel->SetActive(!Api().ServerModeProduction);
}

void Manager::ChangeSection(ZidodAzuvuzaAppSections gotoSection, ZidodAzuvuzaAppSections returnSection) {
  CloseSections(true, true, false);
  if (returnSection != Sections::None) GoBackToThisSection = returnSection;
  if (gotoSection == Sections::None) {
    gotoSection = GoBackToThisSection;
    GoBackToThisSection = Sections::Dashboard;
  }
  switch (gotoSection) {
    case Sections::Login: LoginForm->Show(); break;
    case Sections::RegisterSale: RegisterSaleForm->Show(); break;
    case Sections::EditSale: RegisterSaleForm->Show(_activityId); break;
    case Sections::RegisterDelivery: RegisterDeliveryForm->Show(); break;
    case Sections::EditDelivery: RegisterDeliveryForm->Show(_activityId); break;
    case Sections::RegisterReturn: RegisterReturnForm->Show(); break;
    case Sections::EditReturn: RegisterReturnForm->Show(_activityId); break;
    case Sections::EditTermination: RegisterReturnForm->Show(_activityId); break;
    case Sections::RegisterExpense: RegisterExpenseForm->Show(); break;
    case Sections::EditExpense: RegisterExpenseForm->Show(_activityId); break;
    case Sections::RegisterIncome: RegisterIncomeForm->Show(); break;
    case Sections::EditIncome: RegisterIncomeForm->Show(_activityId); break;
    case Sections::RegisterIncidence: RegisterIncidenceForm->Show(); break;
    case Sections::EditIncidence: RegisterIncidenceForm->Show(_activityId); break;
    case Sections::Report: ReportForm->Show(false); break;
    case Sections::VehicleChange: VehicleChangeForm->Show(); break;
    case Sections::AditionalLoad: AditionalLoadForm->Show(-1); break;
    case Sections::EditAditionalLoad: AditionalLoadForm->Show(_activityId); break;
    case Sections::Messages: MessagesForm->Show(); break;
    case Sections::History: ReportForm->Show(true); break;
    case Sections::BeginDay: BeginDayForm->Show(-1); break;
    case Sections::EditBeginDay: BeginDayForm->Show(_activityId); break;
    case Sections::EndDay: CloseDayForm->Show(-1); break;
    case Sections::EditEndDay: CloseDayForm->Show(_activityId); break;
    default:
      GoBackToThisSection = Sections::Dashboard;
      DashboardForm->Show();
      ShowWaitingNotice();
      break;
  }
}

// ---- Flows that hand an operation to the server ---------------------------

void Manager::ShowError(ErrorCodes error, const std::string& msg, const std::string& title) {
  Dialog->ShowDialog(DialogText::Failure(error, msg), title);
}

void Manager::Finish(ErrorCodes error, const std::string& msg, const std::string& title,
                     const std::function<void()>& onSuccess) {
  RequestEnded(error);
  Loading->Hide();
  if (error == ErrorCodes::NO_ERROR) {
    onSuccess();
  } else if (error == ErrorCodes::SESSION_EXPIRED) {
    // The client reports this only once its own refresh has failed.
    EndDeadSession(msg, title);
  } else {
    ReleaseForms();
    ShowError(error, msg, title);
  }
}

void Manager::ReleaseForms() {
  OperationForm* forms[] = {RegisterSaleForm,    RegisterDeliveryForm, RegisterExpenseForm,
                            RegisterIncomeForm,  RegisterReturnForm,   RegisterIncidenceForm,
                            AditionalLoadForm,   BeginDayForm,         CloseDayForm};
  for (OperationForm* form : forms) form->SaveEnded();
}

void Manager::Request(std::function<void()> send) {
  _busy = true;
  Velmora::Outbox& queue = Instance::Outbox(*this);
  queue.SetControllerBusy(true);
  queue.AfterRequestInFlight(std::move(send));
}

void Manager::RequestEnded(ErrorCodes error) {
  if (!_busy) return;
  _busy = false;
  Instance::Outbox(*this).SetControllerBusy(false);
  // Coverage is there: what waits goes now.
  if (error == ErrorCodes::NO_ERROR) Sender->Kick();
}

void Manager::SavedWithoutPhoto(const std::string& msg, const std::string& title, bool canAddPhotoLater,
                                std::function<void()> route) {
  const std::string text = PhotoNotSentText(msg, canAddPhotoLater);
  Api().UpdateStorages([this, text, title, route = std::move(route)](ErrorCodes error, const std::string& refresh) {
    RequestEnded(error);
    Loading->Hide();
    if (error != ErrorCodes::NO_ERROR) {
      Instance::Services(*this).log.Error("Data refresh after a saved operation: " +
                                          std::string(ToString(error)) + ": " + refresh);
    }
    route();
    Dialog->ShowDialog(text, title);
  });
}

void Manager::SavedWithoutRefresh(ErrorCodes error, const std::string& msg, const std::string& title,
                                  const std::function<void()>& route) {
  RequestEnded(error);
  Loading->Hide();
  // The operation is on the server: the form must not stay open for a second
  // save. A session that is gone still ends on the login screen.
  if (error == ErrorCodes::SESSION_EXPIRED) {
    EndDeadSession(msg, title);
    return;
  }
  route();
  Dialog->ShowDialog(
      DialogText::Paragraphs({"La operación se ha guardado, pero no se han podido actualizar los datos.", msg,
                              "Pulse Actualizar para ver los datos al día."}),
      title);
}

void Manager::EndDeadSession(const std::string& msg, const std::string& title) {
  // Forgotten at once, so that a restart does not try it again; the login
  // screen's remembered user name and password are its own and stay.
  ResetCatchUp();
  Sender->SessionEnded();
  Api().ClearConnectedUser();
  _dataLoaded = false;
  Dialog->ShowDialog(DialogText::Failure(ErrorCodes::SESSION_EXPIRED, msg), title,
                     DialogType::MESSAGE, [this](DialogResult) { ShowLogin(); });
}

void Manager::RegisterOperation(Operations currentOperation, const std::string& payload, int product,
                                const Decimal& price, int units, int WOPickup) {
  if (Velmora::Outbox::Keeps(currentOperation)) {
    SaveKept(currentOperation, payload, product, price, units, WOPickup);
    return;
  }
  // Offline nothing is sent.
  if (RefuseOffline(kRegisterTitle)) return;
  Loading->Show();
  Request([this, currentOperation, payload, product, price, units, WOPickup] {
    Api().RegisterOperation(currentOperation, payload, product, price, units, WOPickup,
                            SaveResult(kRegisterTitle, currentOperation != Operations::INCIDENCE,
                                       [this] { ChangeSection(Sections::None, Sections::None); }));
  });
}

SubmitCallback Manager::SaveResult(std::string title, bool canAddPhotoLater, std::function<void()> route) {
  return [this, title = std::move(title), canAddPhotoLater, route = std::move(route)](
             ErrorCodes error, const std::string& msg, const SubmitOutcome& outcome) {
    if (!outcome.operationAccepted) {
      Finish(error, msg, title, route);
    } else if (outcome.refreshFailed) {
      SavedWithoutRefresh(error, msg, title, route);
    } else {
      SavedWithoutPhoto(msg, title, canAddPhotoLater, route);
    }
  };
}

void Manager::SaveKept(Operations kind, const std::string& payload, int product, const Decimal& price, int units,
                       int WOPickup) {
  const std::int64_t id = Instance::Outbox(*this).Enqueue(kind, payload, product, price, units, WOPickup);
  if (id == 0) {
    // Not on the phone, not sent: the form stays as it is for another try.
    ReleaseForms();
    Dialog->ShowDialog(kNotKeptOnPhone, kRegisterTitle);
    return;
  }
  if (Api().IsOffline()) {
    // No request and no timeouts to wait for: kept, and saved as far as the
    // driver is concerned. A try follows at once.
    ChangeSection(Sections::None, Sections::None);
    Dialog->ShowDialog(kKeptOnPhone, kRegisterTitle);
    TryServerAgain(TryBy::Nobody);
    return;
  }
  Loading->Show();
  Sender->Await(id, [this, id](const OutboxSender::Outcome& outcome) { KeptSaveResult(id, outcome); });
}

void Manager::KeptSaveResult(std::int64_t id, const OutboxSender::Outcome& outcome) {
  using Kind = OutboxSender::Outcome::Kind;
  auto route = [this] { ChangeSection(Sections::None, Sections::None); };
  switch (outcome.kind) {
    case Kind::Sent:
      if (outcome.refreshFailed) {
        SavedWithoutRefresh(outcome.error, outcome.message, kRegisterTitle, route);
        return;
      }
      Loading->Hide();
      route();
      return;
    case Kind::Kept:
    case Kind::PhotoKept:
      Loading->Hide();
      // Saved as far as the driver is concerned: the data are not refreshed,
      // there is nothing new to fetch.
      route();
      Dialog->ShowDialog(kKeptOnPhone, kRegisterTitle);
      return;
    case Kind::PhotoRefused: {
      // An incidence's photo can only be sent with it.
      const OutboxEntry* entry = Instance::Outbox(*this).Find(id);
      const bool canAddPhotoLater = entry == nullptr || entry->record.kind != static_cast<int>(Operations::INCIDENCE);
      Instance::Outbox(*this).Forget(id);
      Loading->Hide();
      route();
      Dialog->ShowDialog(PhotoNotSentText(outcome.message, canAddPhotoLater), kRegisterTitle);
      return;
    }
    case Kind::Refused:
      // A refusal is not kept: the driver sees it now, the form stays.
      Instance::Outbox(*this).Forget(id);
      Loading->Hide();
      ReleaseForms();
      ShowError(outcome.error, outcome.message, kRegisterTitle);
      return;
    case Kind::SessionGone:
      Loading->Hide();
      EndDeadSession(outcome.message, kRegisterTitle);
      return;
  }
}

void Manager::SendPendingNow() {
  // Offline what waits goes with a try, in its place after the session.
  if (Api().IsOffline()) {
    TryServerAgain(TryBy::SendNow);
    return;
  }
  Loading->Show();
  Sender->SendNow([this](const Velmora::Outbox::PassResult& result) {
    Loading->Hide();
    if (!result.stopped) return;
    if (result.error == ErrorCodes::SESSION_EXPIRED) {
      if (Instance::Outbox(*this).SessionOpen()) EndDeadSession(result.message, "Enviar operaciones");
      return;
    }
    ShowError(result.error, result.message, "Enviar operaciones");
  });
}

void Manager::DataChanged() {
  if (DashboardForm->IsShown()) DashboardForm->Refresh();
  if (ReportForm->IsShown()) ReportForm->Refresh();
}

void Manager::RegisterOperation(Operations currentOperation, int product, const Decimal& price, int units,
                                int WOPickup) {
  RegisterOperation(currentOperation, "", product, price, units, WOPickup);
}

void Manager::UpdateOperation(const Models::Activity& activity, const std::string& payload, int product,
                              const Decimal& price, int units, int wopickup) {
  if (RefuseOffline("Actualizar operación")) return;
  Loading->Show();
  const bool incidence = activity.operation == static_cast<int>(Operations::INCIDENCE);
  Request([this, incidence, activity, payload, product, price, units, wopickup] {
    Api().UpdateOperation(activity, payload, product, price, units, wopickup,
                          SaveResult("Actualizar operación", !incidence,
                                     [this] { ChangeSection(GoBackToThisSection, Sections::None); }));
  });
}

void Manager::DeleteOperation(const Models::Activity& activityToRemove) {
  if (RefuseOffline("Eliminar actividad")) return;
  Loading->Show();
  Request([this, activityToRemove] {
    Api().DeleteOperation(activityToRemove, Completion(&Manager::DeleteOperationResult));
  });
}

void Manager::DeleteOperationResult(ErrorCodes error, const std::string& msg) {
  // A deletion always ends on the report, whatever return section is stored.
  Finish(error, msg, "Eliminar actividad", [this] { ChangeSection(Sections::Report, Sections::None); });
}

void Manager::EndDay(const std::string& payload, std::function<void()> endDayCancelCallback) {
  // Said before the question: there is nothing to confirm.
  if (RefuseOffline("Finalizar el día")) {
    if (endDayCancelCallback) endDayCancelCallback();
    return;
  }
  _endDayPayload = payload;
  _endDayCancelCallback = std::move(endDayCancelCallback);
  Dialog->ShowDialog("¿Desea finalizar el día?\n\nCompruebe que ha registrado todas las operaciones antes.",
                     "Finalizar el día", DialogType::QUESTION, [this](DialogResult r) { EndDayConfirm(r); });
}

void Manager::EndDayConfirm(DialogResult result) {
  if (result == DialogResult::OK) {
    // Ending the day is registered like any other operation, with zero product, price, units and
    // pickup, so it shares the handling of partial saves and errors.
    RegisterOperation(Operations::END_DAY, _endDayPayload, 0, Decimal(), 0, 0);
  } else if (_endDayCancelCallback) {
    // Any answer but OK counts as a cancellation and hands control back to the caller; an empty
    // callback is allowed.
    _endDayCancelCallback();
  }
}

// Opens the form that matches the activity's operation. For a sale with id 7 and Report as return
// section, _activityId becomes 7, ChangeSection stores Report and RegisterSaleForm->Show(7) runs.
void Manager::EditActivity(const Models::Activity& editedActivity, ZidodAzuvuzaAppSections returnSection) {
  _activityId = editedActivity.id;
  Sections screen = Sections::None;
  switch (static_cast<Operations>(editedActivity.operation)) {
    case Operations::BEGIN_DAY: screen = Sections::EditBeginDay; break;
    case Operations::END_DAY: screen = Sections::EditEndDay; break;
    case Operations::SALE: screen = Sections::EditSale; break;
    case Operations::SALE_NO_PAYMENT: screen = Sections::EditDelivery; break;
    case Operations::TERMINATION: screen = Sections::EditTermination; break;
    case Operations::FAULTY_DEVOLUTION: screen = Sections::EditReturn; break;
    case Operations::INCIDENCE: screen = Sections::EditIncidence; break;
    case Operations::ADITIONAL_LOAD: screen = Sections::EditAditionalLoad; break;
    case Operations::EXPENSE: screen = Sections::EditExpense; break;
    case Operations::INCOME: screen = Sections::EditIncome; break;
    // An operation without an edit form leaves the current screen and the return section alone,
    // although _activityId has already been replaced.
    default: return;
  }
  ChangeSection(screen, returnSection);
}

void Manager::ChangeVehicle(const Models::Vehicle& newVehicle) {
  if (RefuseOffline("Cambiar vehículo")) return;
  Loading->Show();
  Request([this, newVehicle] { Api().ChangeVehicle(newVehicle, Completion(&Manager::ChangeVehicleResult)); });
}

void Manager::ChangeVehicleResult(ErrorCodes error, const std::string& msg) {
  // The section changes only on success; after an error the vehicle screen stays open for another
  // choice.
  Finish(error, msg, "Cambiar vehículo", [this] { ChangeSection(Sections::None, Sections::None); });
}

void Manager::UpdateVehicleStock() {
  Loading->Show();
  Request([this] { Api().UpdateCurrentVehicleStock(Completion(&Manager::UpdateVehicleStockResult)); });
}

void Manager::UpdateVehicleStockResult(ErrorCodes error, const std::string& msg) {
  // Going through ChangeSection shows the destination form again after the stock has changed,
  // rather than leaving the present screen open.
  Finish(error, msg, "Actualizar datos stock vehículo", [this] { ChangeSection(Sections::None, Sections::None); });
}

}  // namespace Velmora
