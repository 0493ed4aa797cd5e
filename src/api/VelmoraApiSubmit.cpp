/*
 * Sends the driver's changes to the server: activities, their photos, the vehicle assignment and
 * messages. A typical public method prepares an attempt and passes it to its underscored twin,
 * which sends it through _exchange together with a Repeat that calls the twin again once the
 * access token is renewed. Registering, updating, deleting and changing vehicle share
 * _failedChange through _firstAttempt and _endingChange, so the same change tried again right
 * after a failure keeps its idempotency key. An activity goes before its photo, because the upload
 * needs the activity's id, and a refresh of the local data follows.
 */
#include "api/IdempotencyKey.h"
#include "api/VelmoraApi.h"
#include "api/VelmoraApiFrame.h"
#include "core/Text.h"

namespace Velmora {
namespace {

// What a registration's body holds beyond operation, vehicle and payload. Full adds product,
// price, units and saleWOPickup; PayloadOnly adds nothing; EndDay gets an activityDate, which
// _registerOperation fills in.
enum class BodyKind { None, Full, PayloadOnly, EndDay };

// Which fields a registration of each kind sends.
BodyKind BodyKindOf(Operations kind) {
  switch (kind) {
    case Operations::SALE:
    case Operations::SALE_NO_PAYMENT:
    case Operations::TERMINATION:
    case Operations::FAULTY_DEVOLUTION:
    case Operations::INCIDENCE:
    case Operations::EXPENSE:
    case Operations::INCOME: return BodyKind::Full;
    case Operations::BEGIN_DAY:
    case Operations::ADITIONAL_LOAD: return BodyKind::PayloadOnly;
    case Operations::END_DAY: return BodyKind::EndDay;
    // A kind not listed cannot be registered: _registerOperation reports kUnknownOperation without
    // sending, and RegistrationBody returns an empty text. A new kind needs a place here, and one
    // in HasUpdateRequest if its updates are to be sent.
    default: return BodyKind::None;
  }
}

// The kinds whose update is sent to the server; the others only refresh.
bool HasUpdateRequest(int kind) {
  switch (static_cast<Operations>(kind)) {
    case Operations::BEGIN_DAY:
    case Operations::END_DAY:
    case Operations::SALE:
    case Operations::SALE_NO_PAYMENT:
    case Operations::TERMINATION:
    case Operations::FAULTY_DEVOLUTION:
    case Operations::ADITIONAL_LOAD:
    case Operations::EXPENSE:
    case Operations::INCOME: return true;
    // INCIDENCE lands here although it can be registered, so updating one sends nothing and only
    // runs UpdateStorages.
    default: return false;
  }
}

// The new activity's id, which the first message of a registration's reply
// starts with; 0 and why when it gives none.
int NewActivityId(const Models::Response& reply, std::string& why) {
  if (reply.messages.empty()) {
    why = ApiTexts::kReplyWithoutActivityId;
    return 0;
  }
  // The id is the text before the first semicolon: "57;ok" gives 57, and a message without a
  // semicolon is taken whole.
  const std::string first = Text::Split(reply.messages.front(), ";").front();
  // Exactly "0" has its own explanation; other unusable values such as "-3" or "abc" end below as
  // kInvalidActivityId.
  if (first == "0") {
    why = ApiTexts::kAttachmentNotSaved;
    return 0;
  }
  const auto id = Text::ParseInt32(first);
  if (!id || *id < 1) {
    why = ApiTexts::kInvalidActivityId;
    return 0;
  }
  return *id;
}

// What tells one change from another: the same fields give the same text.
std::string Fingerprint(std::initializer_list<std::string> fields) {
  std::string text;
  for (const std::string& field : fields) {
    // The length keeps the borders between fields: {"1", "23"} gives "1:12:23" and {"12", "3"}
    // gives "2:121:3". Plain joining would give "123" for both and let one change take the other's
    // idempotency key.
    text += std::to_string(field.size());
    text += ':';
    text += field;
  }
  return text;
}

// The registration's body with the fields its kind sends; the others go out
// as 0, false or empty.
Models::Activity RegistrationRecord(Operations kind, const std::string& storedPayload, int product,
                                    const Decimal& price, int units, int woPickup, int vehicle) {
  Models::Activity body;
  body.operation = static_cast<int>(kind);
  body.vehicle = vehicle;
  body.payload = storedPayload;
  // A product, price or units passed for BEGIN_DAY, ADITIONAL_LOAD or END_DAY are dropped here, so
  // callers need not clear them.
  if (BodyKindOf(kind) == BodyKind::Full) {
    body.product = product;
    body.price = price.ToFloat();
    body.units = units;
    body.saleWOPickup = woPickup;
  }
  return body;
}

}  // namespace

// ---- Activities ---------------------------------------------------------------

void VelmoraApi::RegisterOperation(Operations currentOperation, const std::string& currentPayload,
                                   int currentProduct, const Decimal& currentPrice, int currentUnits,
                                   int currentWOPickup, SubmitCallback callback) {
  // The current vehicle is part of the fingerprint although it is not an argument, with 0 when
  // there is none. Without it, the same form sent for another vehicle after a failure would reuse
  // the failed key, and the server could answer it as already done.
  const std::string fingerprint =
      Fingerprint({"register", std::to_string(static_cast<int>(currentOperation)), currentPayload,
                   std::to_string(currentProduct), currentPrice.ToString(), std::to_string(currentUnits),
                   std::to_string(currentWOPickup), std::to_string(currentVehicle ? currentVehicle->id : 0)});
  // The attempt is chosen before the callback is wrapped: _endingChange stores this attempt's key
  // if the change fails, and the next identical call finds it here.
  const Attempt attempt = _firstAttempt(fingerprint);
  _registerOperation(currentOperation, currentPayload, currentProduct, currentPrice, currentUnits, currentWOPickup,
                     _endingChange(fingerprint, attempt, std::move(callback)), attempt);
}

// Gives the body as text without sending it, built by the same RegistrationRecord as a direct
// registration. storedPayload goes in as it stands; no attachment is split off here, as
// _registerOperation does with a form payload.
std::string VelmoraApi::RegistrationBody(Operations kind, const std::string& storedPayload, int product,
                                         const Decimal& price, int units, int woPickup) const {
  if (BodyKindOf(kind) == BodyKind::None) return {};
  return Models::ToJsonText(RegistrationRecord(kind, storedPayload, product, price, units, woPickup,
                                               currentVehicle ? currentVehicle->id : 0));
}

// Relies on the opening activity's date starting with ten characters in the IsoDate layout, since
// they are compared as text with today's date. A day opened on Monday and closed on Tuesday at
// 08:10 is dated Monday 23:59:59; closed on Monday at 18:00, or with no open day known, it gets
// the current time.
std::string VelmoraApi::_endDayActivityDate() const {
  const DateTime now = _services.clock.Now();
  // A day opened on an earlier date closes at the last second of that date.
  if (currentDayOpen) {
    const std::string openedOn = Text::Left(currentDayOpen->activityDate, 10);
    if (openedOn != FormatDate(now, DateFormat::IsoDate)) return openedOn + " 23:59:59";
  }
  return FormatDate(now, DateFormat::ServerDateTime);
}

void VelmoraApi::_registerOperation(Operations currentOperation, std::string currentPayload, int currentProduct,
                                    Decimal currentPrice, int currentUnits, int currentWOPickup,
                                    SubmitCallback callback, Attempt attempt) {
  const BodyKind kind = BodyKindOf(currentOperation);
  if (kind == BodyKind::None) {
    _report(callback.Plain(), ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kUnknownOperation));
    return;
  }
  // Only the stored part goes into the body. The attachment waits until the server has accepted
  // the activity and given its id.
  const Payload::FormPayload parts = Payload::SplitFormPayload(currentPayload);

  // A fresh record: every field not set goes out as 0, false or empty.
  Models::Activity body = RegistrationRecord(currentOperation, parts.stored, currentProduct, currentPrice,
                                             currentUnits, currentWOPickup, currentVehicle ? currentVehicle->id : 0);
  if (kind == BodyKind::EndDay) body.activityDate = _endDayActivityDate();

  const std::string attachment = parts.attachment;
  // attempt.repeated reaches _checkSessionExpiredError through the refusal: when it is set,
  // another token rejection ends as SESSION_EXPIRED instead of starting a new round, unless the
  // session was renewed while the request was out.
  const Refusal refusal = DataOperation("RegisterOperation", attempt.repeated);
  // Holds the unsplit payload, so a repeat finds the attachment again, and it builds the body anew
  // with the vehicle and closing date of that moment. The wrapped callback goes along, so
  // _endingChange sees the final result and not the token rejection in between.
  Repeat repeat = [this, attempt, currentOperation, currentPayload, currentProduct, currentPrice, currentUnits,
                   currentWOPickup, callback] {
    _registerOperation(currentOperation, currentPayload, currentProduct, currentPrice, currentUnits,
                       currentWOPickup, callback, attempt.Repeat());
  };
  _exchange<Models::Response>(
      "POST", "activities", Models::ToJsonText(body),
      [this, callback, attachment](const Models::Response& reply, bool) {
        if (!reply.success) {
          _reportRefusedReply(callback.Plain(), "RegisterOperation fail: ", reply);
          return;
        }
        // Without a new photo the activity's id is not needed, so an unusable id in the reply does
        // not matter on this path.
        if (attachment.empty() || Payload::NamesStoredPhoto(attachment)) {
          _refreshAfterSave(callback);
          return;
        }
        // From here on the activity is registered: whatever fails is its
        // photo, and the outcome says so.
        const SubmitOutcome accepted{true};
        std::string why;
        const int id = NewActivityId(reply, why);
        // The photo has no activity to go to. The accepted outcome makes _endingChange forget the
        // key, so registering again would be a new activity and not a retry.
        if (id == 0) {
          callback(ErrorCodes::ERROR_NOT_EXPECTED, why, accepted);
          return;
        }
        _startUpload(id, attachment, callback);
      },
      [this, callback, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, failure, callback.Plain(), repeat);
      },
      attempt.idempotencyKey);
}

void VelmoraApi::_refreshAfterSave(const SubmitCallback& callback) {
  UpdateStorages([callback](ErrorCodes code, const std::string& text) {
    SubmitOutcome outcome;
    // Both flags are false after a good refresh, where NO_ERROR alone tells _endingChange that the
    // change went through. They are set together when the refresh fails, to tell a saved change
    // with stale local data from a change that was not accepted.
    outcome.operationAccepted = outcome.refreshFailed = code != ErrorCodes::NO_ERROR;
    callback(code, text, outcome);
  });
}

// ---- What the outbox sends ------------------------------------------------

void VelmoraApi::SendRegistration(const std::string& body, const std::string& key, RegistrationCallback callback) {
  // The key comes from the caller and not from _firstAttempt, so _failedChange is neither read nor
  // written. A later try counts as the same change only if the caller passes the same key again.
  _sendRegistration(body, key, std::move(callback), Attempt{key, false});
}

void VelmoraApi::_sendRegistration(std::string body, std::string key, RegistrationCallback callback,
                                   Attempt attempt) {
  const Refusal refusal = DataOperation("RegisterOperation", attempt.repeated);
  Repeat repeat = [this, body, key, callback, attempt] { _sendRegistration(body, key, callback, attempt.Repeat()); };
  auto failed = [callback](ErrorCodes code, const std::string& text) { callback(code, text, 0); };
  _exchange<Models::Response>(
      "POST", "activities", body,
      [this, callback, failed](const Models::Response& reply, bool) {
        if (!reply.success) {
          _reportRefusedReply(failed, "RegisterOperation fail: ", reply);
          return;
        }
        std::string why;
        // Success does not depend on the id: an accepted registration with an unusable id reports
        // NO_ERROR with 0 and the reason as text. The caller must check the id before sending a
        // photo, as _sendPhoto refuses ids below 1.
        const int id = NewActivityId(reply, why);
        callback(ErrorCodes::NO_ERROR, why, id);
      },
      [this, failed, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, _unansweredIsTransport(failure), failed, repeat);
      },
      attempt.idempotencyKey);
}

// An unreadable reply leaves open whether the server carried out the change. Marked as a transport
// failure, it makes _requestFailed report NO_CONNECTION instead of the refusal's code, provided it
// is a request error too. SendRegistration and SendPhoto use this; the other requests pass their
// failure unchanged.
VelmoraApi::Failure VelmoraApi::_unansweredIsTransport(Failure failure) {
  if (failure.unreadableReply) failure.transportReason = true;
  return failure;
}

void VelmoraApi::SendPhoto(int activityId, const std::string& fileName, const std::string& key,
                           ApiCallback callback) {
  _sendPhoto(activityId, fileName, std::move(callback), Attempt{key, false});
}

void VelmoraApi::_sendPhoto(int activityId, std::string fileName, ApiCallback callback, Attempt attempt) {
  // The name comes from a store on the phone: only a plain name inside
  // private storage is ever read.
  std::optional<std::string> bytes;
  if (activityId >= 1 && Text::IsPlainFileName(fileName)) bytes = _services.files.Read(fileName);
  if (!bytes) {
    _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kAttachmentNotSaved));
    return;
  }
  const Refusal refusal = DataOperation("UploadAttachment", attempt.repeated);
  // Holds the file name and not the bytes, which are moved into the request below, so a repeat
  // reads the file again and fails with kAttachmentNotSaved if it is gone. It takes callback
  // rather than told, or a photo refused on the repeat would carry the introductory text twice.
  Repeat repeat = [this, activityId, fileName, callback, attempt] {
    _sendPhoto(activityId, fileName, callback, attempt.Repeat());
  };
  // A photo the server did not take says so first, as every upload does.
  ApiCallback told = [callback](ErrorCodes code, const std::string& text) {
    // These two codes concern the connection or the session, not the photo, so their text passes
    // unchanged.
    if (code == ErrorCodes::NO_CONNECTION || code == ErrorCodes::SESSION_EXPIRED) {
      _report(callback, code, text);
      return;
    }
    // EachFollowedBy leaves a newline after each reason, which would show as blank space at the
    // end: "Too large\n" becomes the general text, an empty line and "Too large".
    std::string why = text;
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    std::string said(ApiTexts::kAttachmentSendFailed);
    if (!why.empty() && why != ApiTexts::kEmptyReply) said += "\n\n" + why;
    _report(callback, code, said);
  };
  _exchange<Models::ResponseAttachment>(
      "POST", "activities/" + std::to_string(activityId) + "/attachment", std::nullopt,
      [this, callback, told](const Models::ResponseAttachment& reply, bool) {
        if (!reply.success) {
          _services.log.Error("UploadAttachment fail: " + std::to_string(reply.statusCode));
          told(ErrorCodes::ERROR_NOT_EXPECTED, Text::Join(reply.messages, "\n"));
          return;
        }
        _services.log.Info("Attachment stored as " + reply.data.fileName);
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, told, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, _unansweredIsTransport(failure), told, repeat);
      },
      attempt.idempotencyKey, Platform::MultipartFile{"attachmentFile", fileName, std::move(*bytes)});
}

// ---- Updates and deletions -------------------------------------------------------

void VelmoraApi::UpdateOperation(const Models::Activity& activity, const std::string& currentPayload,
                                 int currentProduct, const Decimal& currentPrice, int currentUnits,
                                 int currentWOPickup, SubmitCallback callback) {
  // Both payloads are in the fingerprint because either may be the one sent: the activity's own
  // goes out when the form's stored part is empty. The vehicle is the activity's, not the current
  // one.
  const std::string fingerprint =
      Fingerprint({"update", std::to_string(activity.id), std::to_string(activity.operation),
                   std::to_string(activity.vehicle), activity.payload, currentPayload, std::to_string(currentProduct),
                   currentPrice.ToString(), std::to_string(currentUnits), std::to_string(currentWOPickup)});
  const Attempt attempt = _firstAttempt(fingerprint);
  _updateOperation(activity, currentPayload, currentProduct, currentPrice, currentUnits, currentWOPickup,
                   _endingChange(fingerprint, attempt, std::move(callback)), attempt);
}

void VelmoraApi::_updateOperation(Models::Activity activity, std::string currentPayload, int currentProduct,
                                  Decimal currentPrice, int currentUnits, int currentWOPickup,
                                  SubmitCallback callback, Attempt attempt) {
  Payload::FormPayload parts = Payload::SplitFormPayload(currentPayload);
  // An empty stored part does not erase what the activity has: its present payload is sent again.
  if (parts.stored.empty()) parts.stored = activity.payload;
  // For these kinds an attachment in the payload is not sent either, and the refresh's result is
  // the whole answer.
  if (!HasUpdateRequest(activity.operation)) {
    UpdateStorages(callback.Plain());
    return;
  }

  Models::Activity body;
  // Updates post to the same path as registrations, and the id is what a registration's body
  // leaves unset. Product, price and units go out whatever the kind, without the BodyKind
  // selection.
  body.id = activity.id;
  body.operation = activity.operation;
  body.vehicle = activity.vehicle;
  body.product = currentProduct;
  body.price = currentPrice.ToFloat();
  body.payload = parts.stored;
  body.units = currentUnits;
  body.saleWOPickup = currentWOPickup;

  const std::string attachment = parts.attachment;
  const int activityId = activity.id;
  const Refusal refusal = DataOperation("UpdateOperation", attempt.repeated);
  Repeat repeat = [this, attempt, activity, currentPayload, currentProduct, currentPrice, currentUnits,
                   currentWOPickup, callback] {
    _updateOperation(activity, currentPayload, currentProduct, currentPrice, currentUnits, currentWOPickup,
                     callback, attempt.Repeat());
  };
  _exchange<Models::Response>(
      "POST", "activities", Models::ToJsonText(body),
      [this, callback, attachment, activityId](const Models::Response& reply, bool) {
        if (!reply.success) {
          _reportRefusedReply(callback.Plain(), "UpdateOperation fail: ", reply);
          return;
        }
        // The photo the activity has already, loaded back into the form, is
        // on the server: only a new one is sent.
        if (attachment.empty() || Payload::NamesStoredPhoto(attachment)) {
          _refreshAfterSave(callback);
        } else {
          _startUpload(activityId, attachment, callback);
        }
      },
      [this, callback, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, failure, callback.Plain(), repeat);
      },
      attempt.idempotencyKey);
}

void VelmoraApi::DeleteOperation(const Models::Activity& activity, ApiCallback callback) {
  // The id alone identifies a deletion: activity 42 gives "6:delete2:42" whatever its other fields
  // hold.
  const std::string fingerprint = Fingerprint({"delete", std::to_string(activity.id)});
  const Attempt attempt = _firstAttempt(fingerprint);
  _deleteOperation(activity, _endingChange(fingerprint, attempt, std::move(callback)), attempt);
}

void VelmoraApi::_deleteOperation(Models::Activity activity, ApiCallback callback, Attempt attempt) {
  const Refusal refusal = DataOperation("DeleteOperation", attempt.repeated);
  Repeat repeat = [this, attempt, activity, callback] { _deleteOperation(activity, callback, attempt.Repeat()); };
  // The refresh's result becomes the deletion's, and an ApiCallback has no outcome to say that the
  // server accepted it. If the refresh fails, _endingChange keeps the key, so deleting the same
  // activity next goes out as a retry that the server can answer as already done.
  _exchangeWithoutReply(
      "DELETE", "activities/" + std::to_string(activity.id), [this, callback] { UpdateStorages(callback); },
      [this, callback, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, failure, callback, repeat);
      },
      attempt.idempotencyKey);
}

// ---- Photo upload ---------------------------------------------------------------

void VelmoraApi::UploadAttachment(int activityId, const std::string& attachments, ApiCallback callback) {
  _startUpload(activityId, attachments, std::move(callback));
}

// Returns while the upload is still under way. The task takes its arguments by value because the
// caller's string may be gone by the time it resumes.
void VelmoraApi::_startUpload(int activityId, const std::string& attachments, SubmitCallback callback) {
  _tasks.Start(_uploadAttachmentTask(activityId, attachments, std::move(callback)), this,
               _services.clock.RunningTime());
}

// Runs after the server accepted the activity: every failure here is the
// photo's, reported with the accepted outcome.
Task VelmoraApi::_uploadAttachmentTask(int activityId, std::string attachments, SubmitCallback callback) {
  const SubmitOutcome accepted{true};
  std::string fileName;
  const auto fields = Text::Split(attachments, ";");
  // The attachment text is a number, a semicolon and the file name: "0;photo.jpg" gives
  // "photo.jpg". Without the number the name stays empty and the upload ends as
  // kAttachmentNotSaved.
  if (fields.size() >= 2 && Text::ParseInt32(fields[0])) fileName = fields[1];

  // The name comes from outside: only a plain name inside private storage
  // is ever read.
  bool read = false;
  if (!fileName.empty() && Text::IsPlainFileName(fileName)) {
    if (auto bytes = _services.files.Read(fileName)) {
      ImageToUpload = std::move(*bytes);
      read = true;
    }
  }
  if (activityId < 1 || !read) {
    callback(ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kAttachmentNotSaved), accepted);
    co_return;
  }

  // Built by hand because the coroutine watches the transfer itself, so the key, the logging and
  // the trimmed copy in _currentRequest, which _send otherwise sees to, are repeated here. There
  // is no Repeat: a rejected token is reported as a failed photo.
  Platform::HttpRequest request;
  request.method = "POST";
  request.url = _basePath + "activities/" + std::to_string(activityId) + "/attachment";
  // The request has its own copy of the bytes, so a later upload can replace ImageToUpload while
  // this one is waiting.
  request.file = Platform::MultipartFile{"attachmentFile", fileName, ImageToUpload};
  if (!_accessToken.empty()) request.headers["Authorization"] = _accessToken;
  request.headers["Idempotency-Key"] = NewIdempotencyKey();
  request.logRequest = true;
  _currentRequest = request;
  _currentRequest->file->bytes.clear();  // the photo is not kept twice
  // No callback is given, since the loop below polls the transfer. A null transfer skips the loop
  // and leaves an empty response, which ends as a failed send.
  const std::shared_ptr<Platform::HttpTransfer> transfer = _services.http.Send(request, {});
  // Polled once per frame. (A WaitUntil built in the co_await expression
  // around a lambda that owns state is destroyed twice by GCC 12.)
  while (transfer && !transfer->IsDone()) co_await NextFrame{};

  // The reply is read whatever its status.
  const Platform::HttpResponse response = transfer ? transfer->Response() : Platform::HttpResponse{};
  const std::string& replyText = response.body;
  // A lost connection that leaves no body ends here too, with ERROR_NOT_EXPECTED and not
  // NO_CONNECTION.
  if (Text::IsBlank(replyText)) {
    callback(ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kAttachmentSendFailed), accepted);
    co_return;
  }
  auto reply = ApiFrame::Read<Models::ResponseAttachment>(replyText);
  const bool readable = reply.kind == ApiFrame::ReadReply<Models::ResponseAttachment>::Kind::Ok;
  // The envelope's success flag decides, not the HTTP status. The callback then gets the refresh's
  // result, so it can still report an error although the photo arrived.
  if (readable && reply.envelope.success) {
    _services.log.Info("Attachment stored as " + reply.envelope.data.fileName);
    _refreshAfterSave(callback);
    co_return;
  }
  // The server's reasons as it gives them; never its raw reply.
  std::string reason = readable ? ApiFrame::EachFollowedBy(reply.envelope.messages, "\n") : std::string();
  // The server's messages come first, then the request's error text, then kUnreadableReply. A
  // readable refusal without messages or request error leaves just the general text.
  if (reason.empty() && response.IsRequestError()) reason = response.ErrorText();
  if (reason.empty() && !readable) reason = ApiTexts::kUnreadableReply;
  std::string text(ApiTexts::kAttachmentSendFailed);
  if (!reason.empty()) text += "\n\n" + reason;
  callback(ErrorCodes::ERROR_NOT_EXPECTED, text, accepted);
}

// ---- Vehicle ------------------------------------------------------------------

void VelmoraApi::ChangeVehicle(const Models::Vehicle& newVehicle, ApiCallback callback) {
  // Assigning the same vehicle again right after a failure reuses the failed key, even if the
  // vehicle's other fields have changed.
  const std::string fingerprint = Fingerprint({"assign", std::to_string(newVehicle.id)});
  const Attempt attempt = _firstAttempt(fingerprint);
  _changeVehicle(newVehicle, _endingChange(fingerprint, attempt, std::move(callback)), attempt);
}

void VelmoraApi::_changeVehicle(Models::Vehicle newVehicle, ApiCallback callback, Attempt attempt) {
  const int vehicleId = newVehicle.id;
  const Refusal refusal = DataOperation("ChangeVehicle", attempt.repeated);
  Repeat repeat = [this, attempt, newVehicle, callback] { _changeVehicle(newVehicle, callback, attempt.Repeat()); };
  _exchange<Models::ResponseVehicles>(
      "POST", "vehicles/" + std::to_string(vehicleId) + "/assign", std::nullopt,
      [this, callback, vehicleId](const Models::ResponseVehicles& reply, bool hasData) {
        if (!reply.success) {
          _reportRefusedReply(callback, "ChangeVehicle fail: ", reply);
          return;
        }
        // The server said success, but the error makes _endingChange keep the key, so the same
        // assignment made next goes out as a retry.
        if (!hasData) {
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        // The list is checked as well as the count, because front() needs an element and the two
        // come separately in the reply.
        if (reply.data.rows_returned > 0 && !reply.data.vehicles.empty()) {
          if (auto cached = GetLocalVehicle(vehicleId)) {
            cached->Copy(&reply.data.vehicles.front(), _services.clock);
            currentVehicle = cached;
          }
        }
        // The fetch decides the final current vehicle from the assignment.
        GetVehicles(callback);
      },
      [this, callback, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, failure, callback, repeat);
      },
      attempt.idempotencyKey);
}

// Sends nothing: the callback gets NO_ERROR before this returns.
void VelmoraApi::UpdateCurrentVehicleStock(ApiCallback callback) { _report(callback, ErrorCodes::NO_ERROR, {}); }

// ---- Messages -------------------------------------------------------------------

void VelmoraApi::ConfirmReadMessage(int messageId, ApiCallback callback) {
  // Message requests stay out of _failedChange: each call gets a new key, and a failed change
  // waiting for its retry keeps its own.
  _confirmReadMessage(messageId, std::move(callback), Attempt::First());
}

void VelmoraApi::_confirmReadMessage(int messageId, ApiCallback callback, Attempt attempt) {
  Models::Message body;
  // Both message requests post to the same path: this body carries the id, the one in _newMessage
  // the text and the incident.
  body.id = messageId;
  const Refusal refusal = DataOperation("ConfirmReadMessage", attempt.repeated);
  Repeat repeat = [this, attempt, messageId, callback] { _confirmReadMessage(messageId, callback, attempt.Repeat()); };
  _exchange<Models::Response>(
      "POST", "messages", Models::ToJsonText(body),
      [this, callback, messageId](const Models::Response& reply, bool) {
        if (!reply.success) {
          _reportRefusedReply(callback, "ConfirmReadMessage fail: ", reply);
          return;
        }
        // The local copy is marked with the device's time, without fetching the messages again. An
        // id not found in Messages changes nothing and still reports success.
        for (const auto& message : Messages) {
          if (message->id == messageId) {
            message->readAt = FormatDate(_services.clock.Now(), DateFormat::DisplaySeconds);
            break;
          }
        }
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, failure, callback, repeat);
      },
      attempt.idempotencyKey);
}

void VelmoraApi::NewMessage(const std::string& message, int incidentId, SubmitCallback callback) {
  _newMessage(message, incidentId, std::move(callback), Attempt::First());
}

void VelmoraApi::_newMessage(std::string message, int incidentId, SubmitCallback callback, Attempt attempt) {
  Models::Message body;
  body.message = message;
  body.incident = incidentId;
  const Refusal refusal = DataOperation("NewMessage", attempt.repeated);
  Repeat repeat = [this, attempt, message, incidentId, callback] {
    _newMessage(message, incidentId, callback, attempt.Repeat());
  };
  _exchange<Models::Response>(
      "POST", "messages", Models::ToJsonText(body),
      [this, callback](const Models::Response& reply, bool) {
        if (!reply.success) {
          _reportRefusedReply(callback.Plain(), "new message fail: ", reply);
          return;
        }
        // If this refresh fails, operationAccepted is set, so the caller can tell that the message
        // was sent and need not be written again.
        _refreshAfterSave(callback);
      },
      [this, callback, refusal, repeat](const Failure& failure) {
        _requestFailed(refusal, failure, callback.Plain(), repeat);
      },
      attempt.idempotencyKey);
}

}  // namespace Velmora
