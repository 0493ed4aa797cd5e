/*
 * Sets up the client, chooses which of the two servers it talks to, words result codes and fetches
 * the application record. The addresses of both servers are built once; choosing a mode copies one
 * set into the current base path and public URLs and stores the choice. The fetch runs through the
 * shared request frame, which leads to either the reply handler or the common failure steps.
 */
#include "api/VelmoraApi.h"

#include "api/StorageKeys.h"
#include "api/VelmoraApiFrame.h"

namespace Velmora {
namespace {

constexpr const char* kServerModeKey = StorageKeys::kServerProductionMode;

// A root ending in "/app" becomes "/app/"; an empty one stays empty, as back() needs a character.
std::string WithTrailingSlash(std::string root) {
  if (!root.empty() && root.back() != '/') root += '/';
  return root;
}

}  // namespace

// Members initialise in the header's order, so the PROD texts must stay declared before the
// current ones copied from them.
VelmoraApi::VelmoraApi(Platform::Services& services, TaskList& tasks, ServerRoots roots)
    : PRODBaseAttachments(WithTrailingSlash(roots.production) + "files/attachments/"),
      PRODRecoverPwdUrl(WithTrailingSlash(roots.production) + "reset_pass_form.php?sl=es"),
      DEVBaseAttachments(WithTrailingSlash(roots.development) + "files/attachments/"),
      DEVRecoverPwdUrl(WithTrailingSlash(roots.development) + "reset_pass_form.php?sl=es"),
      BaseAttachments(PRODBaseAttachments),
      RecoverPwdUrl(PRODRecoverPwdUrl),
      _services(services),
      _tasks(tasks),
      _prodBasePath(WithTrailingSlash(roots.production) + "api/v1/"),
      _devBasePath(WithTrailingSlash(roots.development) + "api/v1/"),
      _basePath(_prodBasePath) {
  spanishCultureInfo = NumberCulture::SpanishSpain();
  DateFilter = _services.clock.Now().AddDays(-1);
  SetServerProductionMode();
}

// Upload tasks belong to this client, so they are stopped before its members go.
VelmoraApi::~VelmoraApi() { _tasks.StopOwnedBy(this); }

void VelmoraApi::SetServerProductionMode() {
  // Any stored value but 1 selects development and is rewritten: 2 becomes 0.
  SetServerProductionMode(_services.settings.GetInt(kServerModeKey, 1) == 1);
}

void VelmoraApi::SetServerProductionMode(bool production) {
  ServerModeProduction = production;
  _basePath = production ? _prodBasePath : _devBasePath;
  BaseAttachments = production ? PRODBaseAttachments : DEVBaseAttachments;
  RecoverPwdUrl = production ? PRODRecoverPwdUrl : DEVRecoverPwdUrl;
  _services.settings.SetInt(kServerModeKey, production ? 1 : 0);
}

std::string VelmoraApi::GetErrorMessage(ErrorCodes Error) {
  switch (Error) {
    case ErrorCodes::NO_ERROR: return "OK";
    case ErrorCodes::LOGIN_INCORRECT:
      return "No se ha podido iniciar sesión, revise su correo y contraseña e inténtelo de nuevo";
    case ErrorCodes::SESSION_EXPIRED: return "Su sesión ha caducado, debe identificarse de nuevo";
    case ErrorCodes::ERROR_NOT_EXPECTED: return "ERROR: ";
    // The reason (what the connection did) says it all.
    case ErrorCodes::NO_CONNECTION: return {};
    default: return {};
  }
}

void VelmoraApi::GetApplicationInfo(ApiCallback callback) {
  // The empty name marks no data operation, so no repeat is handed over below.
  const Refusal refusal{ErrorCodes::LOGIN_INCORRECT, true, {}, false};
  _exchange<Models::ResponseApplication>(
      "GET", "application", std::nullopt,
      [this, callback](const Models::ResponseApplication& reply, bool hasData) {
        // A reply without data leaves no record: the controller tells the
        // driver it could not reach the server.
        application = hasData ? std::make_shared<Models::Application>(reply.data) : nullptr;
        // NO_ERROR comes even without data, so callers must check `application` for null.
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal](Failure failure) {
        // A page in place of the server's answer (a Wi-Fi login page) means
        // the server was not reached either.
        if (failure.unreadableReply) failure.transportReason = true;
        _requestFailed(refusal, failure, callback, {});
      });
}

}  // namespace Velmora
