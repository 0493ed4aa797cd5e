/*
 * Checks what the Api sends when the driver registers, changes or deletes an operation, uploads a
 * photo, changes vehicle or writes messages, and what the form's callback is told. A typical
 * submission posts the record, uploads a photo if the payload refers to a new one, and then
 * refreshes the lists; the tests answer each request in turn and check that the callback waits for
 * the end of the chain. Uploads run as a task, so tasks.Step() is needed after their reply.
 * CallbackProbe covers the code and text, and SubmitProbe adds whether the server took the record
 * although a later step failed.
 */
#include "ApiFixture.h"
#include "RecordBodies.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

constexpr const char* kPhoto = "photo_20240312_101500.jpg";
// The space after the last escape ends it; a hexadecimal digit there would be read as part of the
// escape.
const std::string kPhotoBytes = "\xFF\xD8\xFF jpeg bytes";

// Records every call of a submission's callback, with its outcome.
struct SubmitProbe {
  int calls = 0;
  ErrorCodes code = ErrorCodes::NO_ERROR;
  std::string text;
  // Set from the outcome for partial success: the server has the record, but the upload or the
  // refresh after it failed. After a full success it is false as well.
  bool accepted = false;
  bool refreshFailed = false;

  // The callback holds a pointer to this probe, so the probe must outlive the request it is given
  // to.
  SubmitCallback Fn() {
    return [this](ErrorCodes c, const std::string& t, const SubmitOutcome& outcome) {
      ++calls;
      code = c;
      text = t;
      accepted = outcome.operationAccepted;
      refreshFailed = outcome.refreshFailed;
    };
  }
};

class ApiSubmitTest : public ApiTest {
 protected:
  // The tests rely on vehicle 4 being current and on the photo being on the device before any
  // submission starts.
  void SetUp() override {
    LogInWithVehicle();
    files.Write(kPhoto, kPhotoBytes);
  }

  // The payload and price differ from those the updates pass, so a value left over from the old
  // activity shows in the body that is sent.
  static Models::Activity Existing(int id, Operations kind, const std::string& payload = "viejo") {
    Models::Activity activity;
    activity.id = id;
    activity.operation = static_cast<int>(kind);
    activity.vehicle = 4;
    activity.payload = payload;
    activity.activityDate = "2024-03-12 08:00:00";
    activity.attachments = "31;photo_old.jpg";
    activity.price = 3.5f;
    return activity;
  }

  void ExpectBody(const Json& expected) {
    const auto& sent = Pending();
    EXPECT_EQ(sent.request.method, "POST");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("Authorization"), kAccessToken);
    // Compares the whole object, so an extra or missing field fails too. Callers start from
    // FreshActivity() and set just the fields their operation changes.
    EXPECT_EQ(BodyOf(sent), expected) << sent.request.body;
  }
};

TEST_F(ApiSubmitTest, ASaleSendsItsFieldsAndTheCurrentVehicle) {
  CallbackProbe probe;
  // The semicolon in the text is deliberate input: the payload must arrive whole, not be cut at a
  // separator.
  Api().RegisterOperation(Operations::SALE, "envase; no devuelto", 2, *Decimal::Parse("13.99"), 3, 1, probe.Fn());
  Json expected = FreshActivity();
  expected["operation"] = 3;
  expected["vehicle"] = 4;
  expected["product"] = 2;
  expected["units"] = 3;
  expected["price"] = 13.99;
  expected["saleWOPickup"] = 1;
  expected["payload"] = "envase; no devuelto";
  ExpectBody(expected);
  // The parsed comparison cannot show how the number was written. The comma after 13.99 in the raw
  // text rules out extra digits from a binary fraction.
  EXPECT_NE(Pending().request.body.find("\"price\":13.99,"), std::string::npos);

  Reply("POST", "activities", 201, Envelope(201, true, {"88;Actividad registrada"}));
  // The server has taken the sale, but the form hears of it after the refresh, when the lists
  // already show it.
  EXPECT_EQ(probe.calls, 0);
  ReplySync(Json::array({VehicleJson(4, kUserId)}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
}

// Passes the same product, price and units for each kind and checks which of them travel. The two
// kinds with `full` false must leave those fields as in a fresh activity, even though the caller
// gave values.
TEST_F(ApiSubmitTest, BodiesByKind) {
  using Op = Operations;
  // The stored text is what stands before "[att]": "Rueda pinchada[att]" becomes "Rueda pinchada".
  // The "[recogida]" mark is part of the text and stays, and a payload without a mark is stored
  // unchanged.
  struct Case {
    Op kind;
    const char* formPayload;
    bool full;  // product, price, units and picked-up units travel
    const char* stored;
  } cases[] = {
      {Op::SALE_NO_PAYMENT, "Bar Central, terraza[recogida]envase roto[att]", true,
       "Bar Central, terraza[recogida]envase roto"},
      {Op::TERMINATION, "nota", true, "nota"},
      {Op::FAULTY_DEVOLUTION, "válvula dañada", true, "válvula dañada"},
      {Op::INCIDENCE, "Rueda pinchada[att]", true, "Rueda pinchada"},
      {Op::EXPENSE, "Gasoil, estación norte[att]", true, "Gasoil, estación norte"},
      {Op::INCOME, "Cobro factura pendiente[att]", true, "Cobro factura pendiente"},
      {Op::BEGIN_DAY, "40;12;4;0;6;2;0;S3[att]", false, "40;12;4;0;6;2;0;S3"},
      {Op::ADITIONAL_LOAD, "10;0;2;0;0;0;0;[att]", false, "10;0;2;0;0;0;0;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formPayload);
    // The empty callback is part of the check: nobody listens, and the refresh must still run to
    // its end.
    Api().RegisterOperation(c.kind, c.formPayload, 5, *Decimal::Parse("9.5"), 7, 2, {});
    Json expected = FreshActivity();
    expected["operation"] = static_cast<int>(c.kind);
    expected["vehicle"] = 4;
    expected["payload"] = c.stored;
    if (c.full) {
      expected["product"] = 5;
      expected["units"] = 7;
      expected["price"] = 9.5;
      expected["saleWOPickup"] = 2;
    }
    ExpectBody(expected);
    // An empty reference uploads nothing: the synchronisation follows.
    Reply("POST", "activities", 201, Envelope(201, true, {"88;ok"}));
    // The vehicles are the first list of a refresh, so this URL shows that no attachment request
    // came in between.
    EXPECT_EQ(Pending().request.url, Url("vehicles"));
    ReplySync(Json::array({VehicleJson(4, kUserId)}));
  }
}

// A missing vehicle does not stop the registration; the field is sent as 0 instead of being left
// out.
TEST_F(ApiSubmitTest, WithoutACurrentVehicleTheVehicleIsZero) {
  Api().currentVehicle = nullptr;
  Api().RegisterOperation(Operations::SALE, "", 1, Decimal::FromInteger(20), 1, 1, {});
  EXPECT_EQ(BodyOf(Pending())["vehicle"], 0);
}

TEST_F(ApiSubmitTest, TheEndOfADayOpenedEarlierIsItsLastSecond) {
  // The clock stands at 09:00 on 12 March. A day opened on the 11th is closed at 23:59:59 of the
  // 11th, so that it does not run into the next date; one opened today, or none at all, takes the
  // current time.
  struct Case {
    const char* openedAt;  // nullptr: no open day
    const char* activityDate;
  } cases[] = {
      {"2024-03-11 07:15:00", "2024-03-11 23:59:59"},
      {"2024-03-12 07:15:00", "2024-03-12 09:00:00"},
      {nullptr, "2024-03-12 09:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.openedAt ? c.openedAt : "none");
    // Cleared first, so that the last case does not find the open day of the one before.
    Api().currentDayOpen = nullptr;
    if (c.openedAt) {
      Api().currentDayOpen = std::make_shared<Models::Activity>();
      Api().currentDayOpen->activityDate = c.openedAt;
    }
    Api().RegisterOperation(Operations::END_DAY, "12;3;1;0;2;1;0;950;300[att]", 0, Decimal(), 0, 0, {});
    Json expected = FreshActivity();
    expected["operation"] = 2;
    expected["vehicle"] = 4;
    expected["payload"] = "12;3;1;0;2;1;0;950;300";
    expected["activityDate"] = c.activityDate;
    ExpectBody(expected);
    // An error ends the submission without a refresh, so the queue is empty for the next case and
    // no reply replaces the open day set by hand.
    http.Respond(http.OldestPending(), 500, "");
  }
}

TEST_F(ApiSubmitTest, APhotoIsUploadedToTheNewActivityThenTheDataIsRefreshed) {
  CallbackProbe probe;
  // After "[att]" comes an id, a semicolon and a file name. An id of 0 marks a photo the server
  // does not have yet.
  Api().RegisterOperation(Operations::SALE_NO_PAYMENT, std::string("Bar Central[att]0;") + kPhoto, 1, Decimal(), 2,
                          0, probe.Fn());
  EXPECT_EQ(BodyOf(Pending())["payload"], "Bar Central");
  EXPECT_EQ(BodyOf(Pending())["attachments"], "");
  // The new activity's id is the number before the semicolon of the first message, here 57, and it
  // goes into the upload's URL. The second message must not disturb that.
  Reply("POST", "activities", 201, Envelope(201, true, {"57;Actividad registrada", "otro"}));

  const auto& upload = Pending();
  EXPECT_EQ(upload.request.method, "POST");
  EXPECT_EQ(upload.request.url, Url("activities/57/attachment"));
  EXPECT_EQ(upload.Header("Authorization"), kAccessToken);
  EXPECT_EQ(upload.request.body, "");
  ASSERT_TRUE(upload.request.file);
  EXPECT_EQ(upload.request.file->fieldName, "attachmentFile");
  EXPECT_EQ(upload.request.file->fileName, kPhoto);
  EXPECT_EQ(upload.request.file->bytes, kPhotoBytes);
  EXPECT_EQ(Api().ImageToUpload, kPhotoBytes);

  http.Respond(http.OldestPending(), 200,
               Envelope(200, true, {}, Json{{"id", 3}, {"activity", 57}, {"fileName", "57_photo.jpg"}}));
  EXPECT_EQ(http.PendingCount(), 0u);  // the task goes on at the next frame
  // The upload task notices the reply on this step and then starts the refresh, so before it no
  // request is waiting.
  tasks.Step(1.0);
  EXPECT_EQ(probe.calls, 0);
  ReplySync(Json::array({VehicleJson(4, kUserId)}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_TRUE(log.Contains(Level::Info, "57_photo.jpg"));
  // The task has to end by itself; one left over would go on being stepped with each frame.
  EXPECT_EQ(tasks.Count(), 0u);
}

// The expense is registered in every case and the trouble starts afterwards. A bad reference or an
// id of 0 must stop before any upload, and the form has to learn that the record exists, or the
// driver would send it twice.
TEST_F(ApiSubmitTest, PhotosThatCannotBeUploaded) {
  const std::string notSaved(ApiTexts::kAttachmentNotSaved);
  // `reference` is what follows "[att]" and `firstMessage` is where the new id comes from, so the
  // cases spoil either the photo or the activity it belongs to.
  struct Case {
    const char* name;
    std::string reference;
    std::string firstMessage;  // empty: the reply has no messages
    std::string text;
  } cases[] = {
      {"removed photo mark", "0", "57;ok", notSaved},
      {"file missing", "0;photo_20240101_000000.jpg", "57;ok", notSaved},
      {"directory part", std::string("0;../") + kPhoto, "57;ok", notSaved},
      {"sub-folder", std::string("0;updates/") + kPhoto, "57;ok", notSaved},
      {"dot dot", "0;..", "57;ok", notSaved},
      {"id not a number", std::string("x;") + kPhoto, "57;ok", notSaved},
      {"server gave id 0", std::string("0;") + kPhoto, "0;no guardada", notSaved},
      {"no messages", std::string("0;") + kPhoto, "", std::string(ApiTexts::kReplyWithoutActivityId)},
      {"id unreadable", std::string("0;") + kPhoto, "abc;ok", std::string(ApiTexts::kInvalidActivityId)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SubmitProbe probe;
    Api().RegisterOperation(Operations::EXPENSE, "Gasoil[att]" + c.reference, 0, Decimal::FromInteger(40), 1, 0,
                            probe.Fn());
    std::vector<std::string> messages;
    // An empty text means a reply with no messages at all, which is reported differently from a
    // first message whose id cannot be read.
    if (!c.firstMessage.empty()) messages.push_back(c.firstMessage);
    Reply("POST", "activities", 201, Envelope(201, true, messages));
    tasks.Step(1.0);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
    EXPECT_EQ(probe.text, c.text);
    // The server has the expense: the report says it was taken.
    EXPECT_TRUE(probe.accepted);
    // Once the photo fails the chain stops: the lists are not refreshed either.
    EXPECT_EQ(http.PendingCount(), 0u);  // no upload, no synchronisation
  }
}

TEST_F(ApiSubmitTest, UploadReplies) {
  const std::string failed(ApiTexts::kAttachmentSendFailed);
  // The text begins with the general failure. A reason, when there is one, follows after a blank
  // line, and each message of the server ends with a line break.
  struct Case {
    const char* name;
    int status;  // 0: no connection
    std::string body;
    std::string text;
  } cases[] = {
      {"empty reply", 200, "", failed},
      {"no connection", 0, "", failed},
      // The server's reasons as it gives them, or what its answer was; never
      // the raw reply.
      {"refused", 200, Envelope(200, false, {"Formato no admitido"}), failed + "\n\nFormato no admitido\n"},
      {"refused without a reason", 200, Envelope(200, false), failed},
      {"error page", 413, "<html>too big</html>",
       failed + "\n\nError de comunicación con el servidor (código 413)."},
      {"answered, not JSON", 200, "<html>", failed + "\n\n" + std::string(ApiTexts::kUnreadableReply)},
      {"token rejected", 401, Envelope(401, false, {"Invalid accesstoken"}), failed + "\n\nInvalid accesstoken\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackProbe probe;
    // Called directly, without a registration before it, so the checks concern the upload alone.
    Api().UploadAttachment(57, std::string("0;") + kPhoto, probe.Fn());
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(Pending().request.url, Url("activities/57/attachment"));
    if (c.status == 0) {
      http.FailTransport(http.OldestPending(), Platform::TransportFailure::ConnectionClosed);
    } else {
      http.Respond(http.OldestPending(), c.status, c.body);
    }
    tasks.Step(1.0);
    EXPECT_EQ(probe.calls, 1);
    // A status of 200 is not enough: an empty body, a refusal inside the envelope and unreadable
    // text all count as failures.
    EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
    EXPECT_EQ(probe.text, c.text);
    // Neither a retry nor a refresh follows, not even after the rejected token.
    EXPECT_EQ(http.PendingCount(), 0u);
  }
}

TEST_F(ApiSubmitTest, AFailedUploadAfterARegistrationReportsTheOperationAccepted) {
  SubmitProbe probe;
  Api().RegisterOperation(Operations::SALE_NO_PAYMENT, std::string("Bar Central[att]0;") + kPhoto, 1, Decimal(), 2,
                          0, probe.Fn());
  Reply("POST", "activities", 201, Envelope(201, true, {"57;Actividad registrada"}));
  EXPECT_EQ(Pending().request.url, Url("activities/57/attachment"));
  // The status is good but the body is empty, which the upload treats as a failure; the
  // registration before it still stands.
  http.Respond(http.OldestPending(), 200, "");
  tasks.Step(1.0);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
  EXPECT_EQ(probe.text, ApiTexts::kAttachmentSendFailed);
  EXPECT_TRUE(probe.accepted);
  EXPECT_EQ(http.PendingCount(), 0u);

  // Refused, or registered with its photo: not the accepted-without-photo case.
  SubmitProbe refused;
  Api().RegisterOperation(Operations::EXPENSE, std::string("Gasoil[att]0;") + kPhoto, 0, Decimal::FromInteger(4), 1,
                          0, refused.Fn());
  Reply("POST", "activities", 400, Envelope(400, false, {"Importe no válido"}));
  EXPECT_EQ(refused.calls, 1);
  EXPECT_NE(refused.code, ErrorCodes::NO_ERROR);
  // Here the record itself was turned down, so the form may offer to send it again; the flag must
  // not be set for just any error.
  EXPECT_FALSE(refused.accepted);
}

// The id in the reference decides: 31 means the server holds the photo, so the update goes
// straight to the refresh, while 0 means it still has to be sent.
TEST_F(ApiSubmitTest, APhotoTheServerHoldsAlreadyIsNotSentAgain) {
  struct Case {
    const char* what;
    Operations kind;
    std::string payload;
    bool uploads;
  } cases[] = {
      // Re-saving an opened activity whose photo never came to this device.
      {"unchanged stored photo", Operations::SALE_NO_PAYMENT, "Bar Central[att]31;photo_20240301_101500.jpg", false},
      {"photo-only begin day", Operations::BEGIN_DAY, "40;0;0;0;0;0;0;S3[att]31;photo_20240301_101500.jpg", false},
      {"a new photo", Operations::SALE_NO_PAYMENT, std::string("Bar Central[att]0;") + kPhoto, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The http fake keeps the requests of all cases, so counting starts from the number already
    // sent.
    const std::size_t start = http.SentCount();
    SubmitProbe probe;
    Api().UpdateOperation(Existing(12, c.kind), c.payload, 0, Decimal(), 1, 0, probe.Fn());
    Reply("POST", "activities", 200, Envelope(200, true, {"12;Actividad actualizada"}));
    if (c.uploads) {
      EXPECT_EQ(Pending().request.url, Url("activities/12/attachment"));
      http.Respond(http.OldestPending(), 201, Envelope(201, true, {}, Json{{"fileName", "12_photo.jpg"}}));
      tasks.Step(1.0);
    }
    EXPECT_EQ(Pending().request.url, Url("vehicles"));
    ReplySync(Json::array({VehicleJson(4, kUserId)}));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR) << probe.text;
    // The update worked in full, and the flag is for a record taken with something failing after
    // it.
    EXPECT_FALSE(probe.accepted);
    std::size_t uploads = 0;
    // A request counts as an upload when it carries a file, whatever its URL.
    for (std::size_t i = start; i < http.SentCount(); ++i) uploads += http.SentAt(i).request.file ? 1 : 0;
    EXPECT_EQ(uploads, c.uploads ? 1u : 0u);
  }
}

TEST_F(ApiSubmitTest, AnUploadNeedsAnActivity) {
  CallbackProbe probe;
  Api().UploadAttachment(0, std::string("0;") + kPhoto, probe.Fn());
  // Refused within the call itself: with no activity id there is nowhere to send the photo, so
  // neither a step nor a reply is needed.
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.text, ApiTexts::kAttachmentNotSaved);
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(ApiSubmitTest, AnUpdateSendsTheActivitysIdentityAndTheNewValues) {
  CallbackProbe probe;
  // The identity comes from the existing activity, while product, price and units come from the
  // arguments. The price 21.40 is expected as the number 21.4.
  Api().UpdateOperation(Existing(12, Operations::SALE), "", 3, *Decimal::Parse("21.40"), 2, 2, probe.Fn());
  Json expected = FreshActivity();
  expected["id"] = 12;
  expected["operation"] = 3;
  expected["vehicle"] = 4;
  expected["product"] = 3;
  expected["units"] = 2;
  expected["price"] = 21.4;
  expected["saleWOPickup"] = 2;
  expected["payload"] = "viejo";  // an empty stored payload keeps the current one
  ExpectBody(expected);
  Reply("POST", "activities", 200, Envelope(200, true, {"12;actualizada"}));
  ReplySync(Json::array({VehicleJson(4, kUserId)}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
}

TEST_F(ApiSubmitTest, AnUpdateWithAPhotoUploadsItToTheSameActivity) {
  CallbackProbe probe;
  // An update sends price and units for this kind as they are given, even -1, whereas registering
  // a begin day leaves them out.
  Api().UpdateOperation(Existing(12, Operations::BEGIN_DAY), std::string("40;0;0;0;0;0;0;S3[att]0;") + kPhoto, 0,
                        Decimal::FromInteger(-1), -1, 0, probe.Fn());
  EXPECT_EQ(BodyOf(Pending())["price"], -1);
  EXPECT_EQ(BodyOf(Pending())["units"], -1);
  EXPECT_EQ(BodyOf(Pending())["payload"], "40;0;0;0;0;0;0;S3");
  // The reply holds no id, and the upload must still reach activity 12: an update takes the id
  // from the activity it was given, not from the message.
  Reply("POST", "activities", 200, Envelope(200, true, {"ok"}));
  EXPECT_EQ(Pending().request.url, Url("activities/12/attachment"));
  http.Respond(http.OldestPending(), 200, Envelope(200, true, {}, Json{{"fileName", "12.jpg"}}));
  tasks.Step(1.0);
  ReplySync();
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
}

TEST_F(ApiSubmitTest, AnIncidenceUpdateOnlyRefreshes) {
  CallbackProbe probe;
  // New text and a new photo are passed on purpose. For an incidence neither is sent, and the
  // first request is already the refresh.
  Api().UpdateOperation(Existing(12, Operations::INCIDENCE), std::string("nuevo texto[att]0;") + kPhoto, 0,
                        Decimal(), 1, 0, probe.Fn());
  EXPECT_EQ(probe.calls, 0);
  EXPECT_EQ(Pending().request.url, Url("vehicles"));
  ReplySync();
  EXPECT_EQ(probe.calls, 1);
  // Looks through every request since the login, so an upload started at any point would be found.
  for (std::size_t i = 0; i < http.SentCount(); ++i) EXPECT_FALSE(http.SentAt(i).request.file);
}

TEST_F(ApiSubmitTest, ADeletionSendsNoBodyAndRefreshes) {
  CallbackProbe probe;
  Api().DeleteOperation(Existing(12, Operations::SALE), probe.Fn());
  const auto& sent = Pending();
  EXPECT_EQ(sent.request.method, "DELETE");
  EXPECT_EQ(sent.request.url, Url("activities/12"));
  EXPECT_EQ(sent.request.body, "");
  EXPECT_FALSE(sent.HasHeader("Content-Type"));
  // A 204 has no body and so no envelope to read; the status alone has to count as success.
  Reply("DELETE", "activities/12", 204, "");
  ReplySync();
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
}

TEST_F(ApiSubmitTest, ChangingTheVehicleAssignsThenRefetchesTheVehicles) {
  CallbackProbe sync;
  Api().UpdateStorages(sync.Fn());
  ReplySync(Json::array({VehicleJson(3, kUserId, "OLD"), VehicleJson(4, 0, "1234-ABC")}));
  ASSERT_EQ(Api().currentVehicle->id, 3);
  // Copied out of the cache, because the lists are replaced by the replies that follow.
  Models::Vehicle chosen = *Api().GetLocalVehicle(4);

  CallbackProbe probe;
  Api().ChangeVehicle(chosen, probe.Fn());
  const auto& sent = Pending();
  EXPECT_EQ(sent.request.method, "POST");
  EXPECT_EQ(sent.request.url, Url("vehicles/4/assign"));
  EXPECT_EQ(sent.request.body, "");
  Reply("POST", "vehicles/4/assign", 200, Rows("vehicles", Json::array({VehicleJson(4, kUserId, "NEW")})));
  ASSERT_TRUE(Api().currentVehicle);
  // The vehicle switches from 3 to 4 on the reply to the assignment, but the callback waits for
  // the vehicles to be fetched again.
  EXPECT_EQ(Api().currentVehicle->id, 4);
  EXPECT_EQ(probe.calls, 0);
  Reply("GET", "vehicles", 200,
        Rows("vehicles", Json::array({VehicleJson(3, 0, "OLD"), VehicleJson(4, kUserId, "NEW")})));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(Api().currentVehicle->plate, "NEW");
  // Just the vehicles are fetched after an assignment; a full refresh would now be asking for the
  // activities.
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(ApiSubmitTest, TheStockRefreshAnswersAtOnceWithoutARequest) {
  const std::size_t before = http.SentCount();
  CallbackProbe probe;
  Api().UpdateCurrentVehicleStock(probe.Fn());
  // The callback comes inside the call, so callers must be ready for it before the function
  // returns.
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(http.SentCount(), before);
}

TEST_F(ApiSubmitTest, ConfirmingAReadMarksTheCachedMessageOnly) {
  // Puts messages 11 and 12 in the cache, at positions 0 and 1, for the later checks to tell
  // apart.
  Api().UpdateStorages({});
  ReplySync({}, {}, {}, Json::array({{{"id", 11}}, {{"id", 12}}}));
  // One-digit hours, minutes and seconds show the padding: the cached time reads "12/03/2024
  // 09:05:07", day first, unlike the dates sent with activities.
  clock.SetNow(DateTime::FromParts(2024, 3, 12, 9, 5, 7));
  CallbackProbe probe;
  Api().ConfirmReadMessage(12, probe.Fn());
  const Json body = BodyOf(Pending());
  // The body carries just the id. The read time stays empty in it and is set on the cached message
  // after the server agrees.
  EXPECT_EQ(body, (Json{{"id", 12},
                        {"createdAt", ""},
                        {"createdBy", 0},
                        {"recipient", 0},
                        {"incident", 0},
                        {"message", ""},
                        {"readAt", ""},
                        {"activity", 0},
                        {"createdByName", ""},
                        {"recipientName", ""}}));
  Reply("POST", "messages", 200, Envelope(200, true, {"leído"}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(Api().Messages[1]->readAt, "12/03/2024 09:05:07");
  EXPECT_EQ(Api().Messages[0]->readAt, "");
  // Confirming a read does not start a refresh, which is why the cached message has to be marked
  // locally.
  EXPECT_EQ(http.PendingCount(), 0u);

  // The status is 200 but the envelope says no, so the message must stay unread in the cache.
  Api().ConfirmReadMessage(11, {});
  Reply("POST", "messages", 200, Envelope(200, false, {"no"}));
  EXPECT_EQ(Api().Messages[0]->readAt, "");
}

TEST_F(ApiSubmitTest, ANewMessageSendsTextAndIncidentThenRefreshes) {
  CallbackProbe probe;
  Api().NewMessage("Hola; ¿qué tal?", 33, probe.Fn());
  const Json body = BodyOf(Pending());
  // An id of 0 and an empty creation time go out for a message that does not exist on the server
  // yet.
  EXPECT_EQ(body["id"], 0);
  EXPECT_EQ(body["message"], "Hola; ¿qué tal?");
  EXPECT_EQ(body["incident"], 33);
  EXPECT_EQ(body["createdAt"], "");
  Reply("POST", "messages", 201, Envelope(201, true));
  ReplySync();
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
}

// A reply the server took is on the server whatever the refresh after it
// does: the outcome tells the form, which must not offer to send it again.
TEST_F(ApiSubmitTest, ANewMessageTakenButNotRefreshedReportsItAccepted) {
  // `accepted` is what the form should be told, not whether the server took the message: it is
  // true in the first case alone, where the message was taken and the refresh failed.
  struct Case {
    const char* what;
    int status;
    bool success;
    bool refreshFails;
    bool accepted;
  } cases[] = {
      {"taken, the refresh fails", 201, true, true, true},
      {"taken and refreshed", 201, true, false, false},
      {"refused", 403, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t start = http.SentCount();
    SubmitProbe probe;
    Api().NewMessage("Sigo esperando", 33, probe.Fn());
    Reply("POST", "messages", c.status, Envelope(c.status, c.success, {"La incidencia está cerrada"}));
    if (c.success && c.refreshFails) {
      // Failing the first list is enough to end the refresh, so no further replies are needed.
      ReplyTransportFailure("GET", "vehicles", Platform::TransportFailure::ConnectionClosed);
    } else if (c.success) {
      ReplySync();
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code == ErrorCodes::NO_ERROR, c.success && !c.refreshFails) << probe.text;
    EXPECT_EQ(probe.accepted, c.accepted);
    // For a message the refresh is the one step that can fail after acceptance, so the two flags
    // agree in each case.
    EXPECT_EQ(probe.refreshFailed, c.accepted);
    if (c.refreshFails) {
      // The text explains the lost connection of the refresh; that the message itself arrived is
      // told by the flags alone.
      EXPECT_EQ(probe.text, "El servidor ha cerrado la conexión.");
    }
    EXPECT_EQ(http.PendingCount(), 0u);
    std::size_t posts = 0;
    // Adds one for each POST since this case began. Requests of the refresh are GETs and do not
    // count.
    for (std::size_t i = start; i < http.SentCount(); ++i) posts += http.SentAt(i).request.method == "POST";
    EXPECT_EQ(posts, 1u) << "the reply is never posted again";
  }
}

// Changing the vehicle has a call of its own, so as an operation it is turned down at once, with
// an error to the caller and no request.
TEST_F(ApiSubmitTest, AKindThatIsNeverRegisteredSendsNothing) {
  const std::size_t before = http.SentCount();
  CallbackProbe probe;
  Api().RegisterOperation(Operations::CHANGE_VEHICLE, "x", 0, Decimal(), 0, 0, probe.Fn());
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
  EXPECT_EQ(http.SentCount(), before);
}

}  // namespace
}  // namespace Velmora::Testing
