// The account operations of the controller. The server offers no operation
// to recover a password or to change the profile or the password, so each
// shows the loading panel and then reports, in the next frame, that the
// change cannot be made from the app: the driver is never left behind the
// panel and learns plainly what happened.
#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

// These texts have static lifetime, so the deferred lambdas below can name them without capturing
// them; each becomes a std::string only when its result method is called.
const char* const kProfileNotAvailable =
    "Los datos personales no se pueden cambiar desde la aplicación.\n\n"
    "Pida a la oficina que los actualice.";
const char* const kPasswordNotAvailable =
    "La contraseña no se puede cambiar desde la aplicación.\n\n"
    "Pida a la oficina una contraseña nueva.";
const char* const kRecoveryNotAvailable =
    "La contraseña no se puede recuperar desde la aplicación.\n\n"
    "Use la página de recuperación o pida ayuda a la oficina.";

}  // namespace

void Manager::RecoverPwd(const std::string&) {
  Loading->Show();
  // The lambda captures only `this`: nothing passed to RecoverPwd has to outlive the call, since
  // the outcome does not depend on it.
  Invoke("RecoverPwdResult", 0, [this] { RecoverPwdResult(ErrorCodes::ERROR_NOT_EXPECTED, kRecoveryNotAvailable); });
}

void Manager::RecoverPwdResult(ErrorCodes error, const std::string& msg) {
  // This hide comes straight after the show. Section would put off such a hide by 0.95 s for an
  // ordinary screen, but the loading panel is exempt from that guard, so the dialog is not covered
  // by it.
  Loading->Hide();
  if (error != ErrorCodes::NO_ERROR) Dialog->ShowDialog(msg, "Recuperar contraseña");
}

void Manager::CheckRecoverCode(const std::string&) {
  Loading->Show();
  Invoke("CheckRecoverCodeResult", 0,
         [this] { CheckRecoverCodeResult(ErrorCodes::ERROR_NOT_EXPECTED, kRecoveryNotAvailable); });
}

void Manager::CheckRecoverCodeResult(ErrorCodes error, const std::string& msg) {
  Loading->Hide();
  if (error != ErrorCodes::NO_ERROR) Dialog->ShowDialog(msg, "Recuperar contraseña");
}

// The last step of the recovery, not the change made from the profile (UpdatePassword): it answers
// with the recovery text and title, and it does not ask RefuseOffline first.
void Manager::ChangePwd(const std::string&, const std::string&) {
  Loading->Show();
  Invoke("ChangeRecoverPwdResult", 0,
         [this] { ChangeRecoverPwdResult(ErrorCodes::ERROR_NOT_EXPECTED, kRecoveryNotAvailable); });
}

void Manager::ChangeRecoverPwdResult(ErrorCodes error, const std::string& msg) {
  Loading->Hide();
  if (error != ErrorCodes::NO_ERROR) Dialog->ShowDialog(msg, "Recuperar contraseña");
}

void Manager::UpdateProfile(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&) {
  // Must come before Loading->Show(): on true the method returns without queuing a result, and the
  // result is what hides the panel.
  if (RefuseOffline("Editar datos personales")) return;
  Loading->Show();
  Invoke("UpdateProfileResult", 0,
         [this] { UpdateProfileResult(ErrorCodes::ERROR_NOT_EXPECTED, kProfileNotAvailable); });
}

void Manager::UpdateProfileResult(ErrorCodes error, const std::string& msg) {
  Loading->Hide();
  if (error == ErrorCodes::NO_ERROR) return;
  // The error's name goes only to the log; the driver sees just `msg`.
  Instance::Services(*this).log.Error("Error at updateProfile: " + std::string(ToString(error)) + " " + msg);
  Dialog->ShowDialog(msg, "Editar datos personales");
}

void Manager::UpdatePassword(const std::string&) {
  // Offline, RefuseOffline has already released the forms and shown its own dialog under this
  // title, so nothing more is reported here.
  if (RefuseOffline("Cambiar contraseña")) return;
  Loading->Show();
  Invoke("UpdatePasswordResult", 0,
         [this] { UpdatePasswordResult(ErrorCodes::ERROR_NOT_EXPECTED, kPasswordNotAvailable); });
}

void Manager::UpdatePasswordResult(ErrorCodes error, const std::string& msg) {
  Loading->Hide();
  if (error == ErrorCodes::NO_ERROR) return;
  // The log entry says changePwd, not UpdatePassword; search for that text.
  Instance::Services(*this).log.Error("Error at changePwd: " + std::string(ToString(error)) + " " + msg);
  Dialog->ShowDialog(msg, "Cambiar contraseña");
}

}  // namespace Velmora
