#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/ApiCallback.h"
#include "api/NumberCulture.h"
#include "api/ServerRoots.h"
#include "core/DateTime.h"
#include "core/Decimal.h"
#include "core/Task.h"
#include "core/TaskList.h"
#include "model/Activity.h"
#include "model/Application.h"
#include "model/Enumerations.h"
#include "model/Message.h"
#include "model/Payload.h"
#include "model/Response.h"
#include "model/Site.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"

namespace Velmora {

// The app's one conversation with the company's server, and what it keeps of
// it: the session, the cached server data, the driver's working-day state
// and the local price tables.
//
// Every asynchronous operation calls its callback exactly once. A callback
// that completes a server request runs later, on the UI thread, never inside
// the call that sent the request. Cached records are shared: holders of a
// record keep it alive while the lists are refilled.
class VelmoraApi {
 public:
  static constexpr std::string_view SEPARATORPickedUpCause = Payload::kPickedUpCauseSeparator;
  static constexpr std::string_view SEPARATORAttachment = Payload::kAttachmentSeparator;

  // `tasks` runs the attachment uploads and must outlive the client.
  VelmoraApi(Platform::Services& services, TaskList& tasks, ServerRoots roots = ServerRoots::FromBuild());
  ~VelmoraApi();
  VelmoraApi(const VelmoraApi&) = delete;
  VelmoraApi& operator=(const VelmoraApi&) = delete;

  // ---- Server mode, error texts, application information ----------------

  // Selects the server from the stored "ServerProductionMode" (1 or absent:
  // production).
  void SetServerProductionMode();
  // Selects the server and stores the mode (without saving the store).
  void SetServerProductionMode(bool production);
  // Fills `application` from the server.
  void GetApplicationInfo(ApiCallback callback);
  // The Spanish text of a result code.
  static std::string GetErrorMessage(ErrorCodes Error);

  // ---- Session ------------------------------------------------------------

  // Logs in and fetches the user.
  void CreateLogin(const std::string& loginemail, const std::string& loginpassword, ApiCallback callback);
  // Restores the stored session at start-up, refreshing it when needed.
  void CheckStoredSession(ApiCallback callback);
  // After the server rejected the access token of `returnToThisMethod`:
  // checks the user or refreshes the token, then repeats the operation once.
  // By name alone only the four list fetches can be repeated; for any other
  // name the callback gets the result of the check itself. (The client's own
  // operations hand over their arguments and are always repeated.)
  void CheckAccessToken(const std::string& returnToThisMethod, ApiCallback callback);
  void CloseSession(ApiCallback callback);
  // Forgets the session (memory and storage) and clears `connectedUser`.
  void ClearConnectedUser();
  bool UserHasloggedOnce() const;

  // ---- Data synchronisation -------------------------------------------------

  // Refreshes vehicles, activities, sites and messages, in that order.
  void UpdateStorages(ApiCallback callback);
  void GetLoggedUserData(ApiCallback callback);
  void GetVehicles(ApiCallback callback);
  void GetSites(ApiCallback callback);
  void GetActivities(ApiCallback callback);
  void GetMessages(ApiCallback callback);
  // Derives `currentDriverState` and `currentDayOpen` from `Activities`.
  void UpdateDriverState();

  std::shared_ptr<Models::Vehicle> GetLocalVehicle(int vehicleId) const;
  std::string GetVehiclePlateById(int vehicleid) const;
  int GetSiteIdByName(const std::string& name) const;
  std::string GetSiteNameById(int siteid) const;
  // The cached activity, its `onlyView` set for the form that opens it.
  std::shared_ptr<Models::Activity> GetLocalActivity(int activityId);
  // Unread and addressed to the connected driver (none without one): what
  // the driver is to read and confirm. The driver's own replies stay unread
  // until the office reads them, and are none of these.
  bool UnreadForDriver(const Models::Message& message) const;

  // ---- Operation submission -------------------------------------------------

  // A registration or an update uploads the photo of its form payload only
  // when the reference is a new one ("0;" + name): a photo the server holds
  // already is not sent again. When the operation was accepted but its photo
  // did not reach the server, the callback's outcome says so.
  void RegisterOperation(Operations currentOperation, const std::string& currentPayload, int currentProduct,
                         const Decimal& currentPrice, int currentUnits, int currentWOPickup, SubmitCallback callback);
  void UpdateOperation(const Models::Activity& activity, const std::string& currentPayload, int currentProduct,
                       const Decimal& currentPrice, int currentUnits, int currentWOPickup, SubmitCallback callback);
  void DeleteOperation(const Models::Activity& activity, ApiCallback callback);
  // Starts, as a task of this client, the upload of the photo named by an
  // attachment reference ("id;file name") for an activity.
  void UploadAttachment(int activityId, const std::string& attachments, ApiCallback callback);
  void ChangeVehicle(const Models::Vehicle& newVehicle, ApiCallback callback);
  // Reports success at once; the stock comes with the next synchronisation.
  void UpdateCurrentVehicleStock(ApiCallback callback);
  void ConfirmReadMessage(int messageId, ApiCallback callback);
  // A reply in an incidence's thread. When the server took it but the
  // refresh afterwards failed, the outcome says so: sending it again would
  // post the reply twice.
  void NewMessage(const std::string& message, int incidentId, SubmitCallback callback);

  // ---- Working without coverage ---------------------------------------------

  // The data in memory is not the server's of now: it was read from the
  // snapshot kept on the phone, or a synchronisation failed for a reason of
  // the way there after one had succeeded (`LastSynchronised` says when the
  // data was fetched). The controller asks before every
  // request a flow would send; the next successful synchronisation ends it.
  bool IsOffline() const { return _offline; }
  // Runs each time IsOffline changes.
  void SetOfflineListener(std::function<void()> listener) { _offlineListener = std::move(listener); }
  // A session is stored on the phone, whatever its expiry.
  bool HasStoredSession() const;
  // Opens the stored session as it is, without a request, on the snapshot
  // kept of it on the server in use: the user, the lists and the working-day
  // state worked out against today, as a synchronisation leaves them; then
  // the client is offline. ERROR_NOT_EXPECTED when there is no such snapshot
  // or it cannot be read: nothing has changed then.
  void OpenSnapshot(ApiCallback callback);
  // The server in use, as the snapshot's key names it.
  std::string ServerName() const { return ServerModeProduction ? "production" : "development"; }

  // ---- What the outbox sends -----------------------------------------------

  // The body a registration of `kind` posts, its stored payload already
  // split from the photo reference; empty for a kind that has no
  // registration.
  std::string RegistrationBody(Operations kind, const std::string& storedPayload, int product, const Decimal& price,
                               int units, int woPickup) const;
  // Posts a registration body as it stands, under `key`, with the failure
  // steps of every registration: NO_CONNECTION when it did not go through
  // for a reason of the way there, SESSION_EXPIRED when the session is gone,
  // another code when the server refused it. NO_ERROR carries the new
  // activity's id, or 0 (and why) when the reply did not give a usable one.
  // Nothing is refreshed afterwards.
  void SendRegistration(const std::string& body, const std::string& key, RegistrationCallback callback);
  // Uploads the photo `fileName` of private storage for an activity, under
  // `key`, with the same failure steps (a rejected token is refreshed first).
  void SendPhoto(int activityId, const std::string& fileName, const std::string& key, ApiCallback callback);

  // ---- Price tables and product names --------------------------------------

  std::string GetProductName(int productId) const;
  void LoadPrices();
  void SavePrices();
  void LoadExpensePrices();
  void SaveExpensePrices();

  // ---- Public state ---------------------------------------------------------

  const std::string PRODBaseAttachments;
  const std::string PRODRecoverPwdUrl;
  const std::string DEVBaseAttachments;
  const std::string DEVRecoverPwdUrl;
  std::string BaseAttachments;
  std::string RecoverPwdUrl;
  bool ServerModeProduction = true;

  std::shared_ptr<Models::Application> application;
  std::shared_ptr<Models::User> connectedUser;
  DriverState currentDriverState = DriverState::READY_TO_OPEN;
  std::shared_ptr<Models::Activity> currentDayOpen;
  std::shared_ptr<Models::Vehicle> currentVehicle;
  std::vector<std::shared_ptr<Models::Vehicle>> Vehicles;
  std::vector<std::shared_ptr<Models::Activity>> Activities;  // most recent first
  std::vector<std::shared_ptr<Models::Message>> Messages;
  std::vector<std::shared_ptr<Models::Site>> Sites;
  // When the last synchronisation that went through to its end finished
  // (local time), whatever started it; a failed one leaves it as it was.
  // Opened on the snapshot, the snapshot's. None in a session before its
  // first.
  std::optional<DateTime> LastSynchronised;
  DateTime DateFilter;
  NumberCulture spanishCultureInfo;
  std::array<std::vector<Decimal>, 7> ProductPriceTables;
  std::vector<Decimal> ExpensePriceTables;
  std::string ImageToUpload;  // bytes of the last photo read for upload

 private:
  // Re-runs an interrupted operation with its own arguments.
  using Repeat = std::function<void()>;

  // How the failure steps treat one operation of the catalogue.
  struct Refusal {
    ErrorCodes code = ErrorCodes::MALFORMED_REQUEST;
    bool logAsError = false;
    // The name the session check hands over; empty for operations that are
    // not data operations.
    std::string dataOperation;
    // This attempt already repeats one whose token was rejected.
    bool repeated = false;
  };

  // A failed exchange: a request error (HTTP status 400 or more, transport
  // failure, unreadable reply) or a failure while the reply was handled.
  struct Failure {
    bool requestError = true;
    std::string message;
    std::string body;
    // The session the request was sent with (see _sessionGeneration).
    int sessionGeneration = 0;
    // An answered reply that could not be read; `message` says so.
    bool unreadableReply = false;
    // The HTTP status of an answered request error; 0 without an answer.
    int statusCode = 0;
    // The request may go through later (HttpResponse::IsTransportReason):
    // reported as NO_CONNECTION.
    bool transportReason = false;
  };

  // An operation that waits for the token refresh in flight.
  struct RefreshWaiter {
    ApiCallback callback;
    std::function<void()> afterRefresh;
  };

  // One operation that changes data, across its attempts: the first, and
  // the repeat after a token refresh or check. Every attempt carries the
  // same Idempotency-Key, so a server that carried out an earlier one does
  // not do it twice.
  struct Attempt {
    std::string idempotencyKey;
    bool repeated = false;

    static Attempt First();
    Attempt Repeat() const { return Attempt{idempotencyKey, true}; }
  };

  // A reply's body as it came, and its ETag, for the snapshot. A reply the
  // server said had not changed (304) brings no body: the one on the phone
  // stands, and nothing is written.
  struct KeptBody {
    std::string body;
    std::string etag;
    bool unchanged = false;
  };

  // The key of the last change that did not go through, by what it sends:
  // the driver's retry of the same change reuses it (the server may have
  // carried out the first); any other change gets a fresh key.
  struct FailedChange {
    std::string fingerprint;
    std::string key;
  };

  struct SyncRun {
    int stage = 0;
    ApiCallback callback;
  };

  static Refusal DataOperation(std::string name, bool repeated);

  // Request frame. A POST, PATCH or DELETE carries `idempotencyKey`, or a
  // key of its own when none is given (an operation that is never repeated).
  // `ifNoneMatch`: the tag of the reply kept on the phone, asked for again
  // only if it changed.
  void _send(std::string method, const std::string& path, std::optional<std::string> body,
             std::string idempotencyKey, Platform::HttpCallback done, Platform::BodyReader readBody = {},
             std::optional<Platform::MultipartFile> file = std::nullopt, std::string ifNoneMatch = {});
  // A fetch whose reply is kept on the phone (its onReply takes the body)
  // asks with the kept reply's tag unless `conditional` is false; a 304 gives
  // onReply the kept body, read as a 200's is.
  template <class Envelope, class OnReply, class OnFailure>
  void _exchange(std::string method, const std::string& path, std::optional<std::string> body, OnReply onReply,
                 OnFailure onFailure, std::string idempotencyKey = {},
                 std::optional<Platform::MultipartFile> file = std::nullopt, bool conditional = true);
  // The reply kept of `path` with tag `etag`, read off the UI thread for
  // onReply; one that is gone, another's or unreadable is fetched again
  // without condition.
  template <class Envelope, class OnReply, class OnFailure>
  void _takeKeptReply(const std::string& path, const std::string& etag, OnReply onReply, OnFailure onFailure);
  template <class OnSuccess, class OnFailure>
  void _exchangeWithoutReply(std::string method, const std::string& path, OnSuccess onSuccess,
                             OnFailure onFailure, std::string idempotencyKey = {});
  void _requestFailed(const Refusal& refusal, const Failure& failure, const ApiCallback& callback,
                      const Repeat& repeat);
  // For what waits on the phone: a reply that is not the server's (a Wi-Fi
  // login page) says nothing of the operation, which then goes again later
  // under its key rather than counting as refused.
  static Failure _unansweredIsTransport(Failure failure);
  bool _checkSessionExpiredError(const Models::Response& errResponse, const std::string& callingMethod,
                                 const ApiCallback& callback, bool repeated, const Repeat& repeat,
                                 int sessionGeneration);
  // A 401 whose first message says the access token was not taken.
  static bool _isTokenRejection(const Models::Response& errResponse);
  // Logs why a reply could not be read, without the body it quotes.
  void _logUnreadableReply(const std::string& request, const std::string& readingFailure);
  // The refused-but-answered report of a reply whose `success` is false.
  void _reportRefusedReply(const ApiCallback& callback, std::string_view prefix, const Models::Response& reply);
  static void _report(const ApiCallback& callback, ErrorCodes code, const std::string& text);

  // Session.
  // Closes on the server, and forgets, the session just opened by a login
  // whose user check failed.
  void _closeUncheckedSession();
  void _checkAccessToken(const std::string& returnToThisMethod, ApiCallback callback, Repeat repeat);
  // The user fetch. With `onTokenRejected`, a rejection of the access token
  // goes there instead of being reported as a refused user fetch.
  void _getLoggedUserData(ApiCallback callback, std::function<void()> onTokenRejected);
  void _continueAfterRefresh(const std::string& returnToThisMethod, ApiCallback callback, const Repeat& repeat);
  void _sendTokenRefresh(ApiCallback callback, std::function<void()> afterRefresh);
  void _takeSessionReply(const Models::LoginResult& data);
  void _readStoredCredentials();
  // Reads the stored session into the session fields and puts its token in
  // the requests' header.
  void _useStoredSession();
  // A session begins or ends: nothing fetched in the previous one stays.
  void _dropSessionData();
  void UpdateStoredCredentials();
  bool _accessTokenUsable() const;
  bool _refreshTokenUsable() const;

  // Synchronisation. What the fetches do with a reply they accept is done the
  // same way for a reply kept on the phone: one reading, one mapping.
  void _takeUser(const Models::ResponseUsers& reply);
  // `Vehicles` is empty and `connectedUser` present.
  void _takeVehicles(const Models::ResponseVehicles& reply);
  template <class Envelope>
  void _takeList(Envelope& reply);
  void _updateStoragesResult(const std::shared_ptr<SyncRun>& run, ErrorCodes errorCode, const std::string& msg);
  void _syncEnded(const std::shared_ptr<SyncRun>& run, ErrorCodes errorCode, const std::string& msg);
  void _getVehicles(ApiCallback callback, bool repeated);
  // The list fetches of one shape, by their reply's envelope: sites,
  // activities and messages.
  template <class Envelope>
  void _getList(ApiCallback callback, bool repeated);

  // Working without coverage.
  void _setOffline(bool offline);
  // Hands the replies of the synchronisation that has just succeeded to the
  // snapshot store.
  void _keepSnapshot();
  void _openSnapshot(const Platform::SnapshotRead& snapshot, const ApiCallback& callback);
  // A list as it came, written beside the snapshot until the synchronisation
  // ends.
  void _stageReply(const char* resource, KeptBody kept);
  // The user fetch that completed a login or restore goes to the snapshot.
  void _keepUserReply();
  // The tags of the replies the snapshot of the stored session keeps, read
  // before the restore's first request; then `then`.
  void _readKeptTags(std::function<void()> then);
  // Hands replies to the store (with `tags`, those of the lists it staged)
  // and takes their tags as kept; a write that fails leaves the kept tags
  // unknown, so every fetch asks without condition until the next.
  void _writeSnapshot(std::vector<Platform::KeptReply> replies, std::map<std::string, std::string> tags,
                      std::optional<DateTime> syncedAt);
  Platform::SnapshotKey _snapshotKey() const;

  // Submission.
  // The first attempt of a change: the key of the same change that last
  // failed, or a fresh one. _changeEnded keeps the key of one that did not
  // go through.
  Attempt _firstAttempt(const std::string& fingerprint);
  void _changeEnded(const std::string& fingerprint, const std::string& key, bool wentThrough);
  // `callback`, once _changeEnded heard how the change went.
  ApiCallback _endingChange(const std::string& fingerprint, const Attempt& attempt, ApiCallback callback);
  SubmitCallback _endingChange(const std::string& fingerprint, const Attempt& attempt, SubmitCallback callback);
  void _sendRegistration(std::string body, std::string key, RegistrationCallback callback, Attempt attempt);
  void _sendPhoto(int activityId, std::string fileName, ApiCallback callback, Attempt attempt);
  void _registerOperation(Operations currentOperation, std::string currentPayload, int currentProduct,
                          Decimal currentPrice, int currentUnits, int currentWOPickup, SubmitCallback callback,
                          Attempt attempt);
  void _updateOperation(Models::Activity activity, std::string currentPayload, int currentProduct,
                        Decimal currentPrice, int currentUnits, int currentWOPickup, SubmitCallback callback,
                        Attempt attempt);
  void _startUpload(int activityId, const std::string& attachments, SubmitCallback callback);
  // The refresh after the server took an operation: a failure is reported
  // with the outcome saying the operation itself was saved.
  void _refreshAfterSave(const SubmitCallback& callback);
  void _deleteOperation(Models::Activity activity, ApiCallback callback, Attempt attempt);
  void _changeVehicle(Models::Vehicle newVehicle, ApiCallback callback, Attempt attempt);
  void _confirmReadMessage(int messageId, ApiCallback callback, Attempt attempt);
  void _newMessage(std::string message, int incidentId, SubmitCallback callback, Attempt attempt);
  std::string _endDayActivityDate() const;
  Task _uploadAttachmentTask(int activityId, std::string attachments, SubmitCallback callback);

  Platform::Services& _services;
  TaskList& _tasks;

  const std::string _prodBasePath;
  const std::string _devBasePath;
  std::string _basePath;

  int _activeLoginSessionId = -1;
  std::string _accessToken;
  std::string _refreshToken;
  DateTime _accessTokenExpires = DateTime::Min();
  DateTime _refreshTokenExpires = DateTime::Min();
  // Counts the sessions taken (login, refresh, clearing): a rejection of a
  // request sent before the latest one needs no new refresh.
  int _sessionGeneration = 0;
  // The operations waiting for the token refresh in flight, the first one
  // included; empty when none is in flight. The server hands out a new
  // refresh token with each refresh and refuses the old one, so a second
  // refresh sent alongside would fail.
  std::vector<RefreshWaiter> _refreshWaiters;
  // The last operation handed to the token check, its callback and how to
  // repeat it. Each check carries its own copy, so overlapping checks still
  // answer every caller once.
  ApiCallback _refreshTokenAndReturnToCallback;
  std::string _refreshTokenAndReturnTo;
  Repeat _refreshTokenAndReturnToRepeat;
  std::optional<Platform::HttpRequest> _currentRequest;

  FailedChange _failedChange;

  // The latest synchronisation; each run carries its own stage and callback.
  int _updateStorageState = 0;
  ApiCallback _updateStorageCallback;
  // One synchronisation at a time: two at once would append the same rows
  // twice and mix their staged replies. One asked for meanwhile runs after.
  bool _syncRunning = false;
  std::vector<ApiCallback> _syncsWaiting;

  bool _offline = false;
  std::function<void()> _offlineListener;
  // The user fetch of a login or restore as it came, until that ends. (The
  // lists go to the store as each arrives.)
  std::optional<KeptBody> _userReply;
  // The ETag of each reply the snapshot keeps, by resource: what a fetch
  // sends as If-None-Match. Only tags, never bodies, stay in memory.
  std::map<std::string, std::string> _keptTags;
  // The tags of the lists the synchronisation under way has staged.
  std::map<std::string, std::string> _stagedTags;

  // Completions that arrive after the client is gone are dropped.
  std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Velmora
