/*
 * Drives the client's API against a running server and checks what each write leaves in the cached
 * activities and in the vehicle's counters. Every test logs in and synchronises first, because the
 * expected figures are differences from the state read at that point. Run hands each call its
 * callback and returns the result, after which the tests read api.Activities and
 * api.currentVehicle. Where the requests themselves matter, the server's log is cut at a mark
 * taken just before the action.
 */
#include "ClientTest.h"
#include "TestSupport.h"
#include "model/Payload.h"

namespace Velmora::ClientTests {
namespace {

// Every test changes the server's data: each starts a server of its own.
class SubmitTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    StartOwnServer();
  }

  // The price must be text that Decimal::Parse accepts, such as "18.50", because its result is
  // dereferenced directly.
  ApiResult Register(ClientRig& client, Operations kind, const std::string& payload, int product,
                     const char* price, int units, int pickedUp) {
    return client.Run([&](ApiCallback done) {
      client.Api().RegisterOperation(kind, payload, product, *Decimal::Parse(price), units, pickedUp, std::move(done));
    });
  }

  // Returns null when no cached activity has the id, which is how the first test sees that a
  // deletion reached the cache.
  static std::shared_ptr<Models::Activity> ActivityById(VelmoraApi& api, int id) {
    for (const auto& activity : api.Activities) {
      if (activity->id == id) return activity;
    }
    return nullptr;
  }
};

TEST_F(SubmitTest, ASaleRegisteredUpdatedAndDeletedMovesTheVehicleCounters) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  // Plain numbers are copied here, not the vehicle pointer, so later synchronisations cannot move
  // the baseline.
  const int paid = api.currentVehicle->butaPaid;
  const int empties = api.currentVehicle->butaEmpty;
  const std::size_t count = api.Activities.size();

  // Each change is followed by the client's own synchronisation.
  ASSERT_TRUE(Register(*client, Operations::SALE, "", 1, "18.50", 2, 2).Ok()) << client->Log().All();
  ASSERT_EQ(api.Activities.size(), count + 1);
  // The list runs from newest to oldest, so the sale just made is at the front.
  const auto sale = api.Activities.front();
  EXPECT_EQ(sale->operation, static_cast<int>(Operations::SALE));
  EXPECT_EQ(sale->product, 1);
  EXPECT_EQ(sale->units, 2);
  EXPECT_FLOAT_EQ(sale->price, 18.5f);
  // 18.50 × 2 units = 37.00.
  EXPECT_FLOAT_EQ(sale->total, 37.0f);
  EXPECT_EQ(sale->vehicle, api.currentVehicle->id);
  EXPECT_EQ(api.currentVehicle->butaPaid, paid + 2);
  EXPECT_EQ(api.currentVehicle->butaEmpty, empties + 2);

  // An update carries the full new values, not a difference: units go from 2 to 3 while the
  // empties picked up stay at 2.
  const ApiResult updated = client->Run([&](ApiCallback done) {
    api.UpdateOperation(*sale, "envase no devuelto", 1, *Decimal::Parse("18.50"), 3, 2, std::move(done));
  });
  ASSERT_TRUE(updated.Ok()) << updated.Describe();
  // Looked up again by id so the checks read what the list holds now; `sale` still refers to the
  // object taken before the update.
  const auto changed = ActivityById(api, sale->id);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->units, 3);
  EXPECT_FLOAT_EQ(changed->total, 55.5f);
  EXPECT_EQ(changed->payload, "envase no devuelto");
  EXPECT_EQ(api.Activities.size(), count + 1);
  // The new 3 units replace the earlier 2. Adding them on top would give paid + 5.
  EXPECT_EQ(api.currentVehicle->butaPaid, paid + 3);

  const ApiResult deleted = client->Run([&](ApiCallback done) { api.DeleteOperation(*changed, std::move(done)); });
  ASSERT_TRUE(deleted.Ok()) << deleted.Describe();
  EXPECT_EQ(ActivityById(api, sale->id), nullptr);
  EXPECT_EQ(api.Activities.size(), count);
  // With the sale gone both counters must be back at the starting figures, so the deletion undoes
  // the updated amounts and not the first ones.
  EXPECT_EQ(api.currentVehicle->butaPaid, paid);
  EXPECT_EQ(api.currentVehicle->butaEmpty, empties);
}

// The server commits the registration, then the connection drops before a
// byte of the answer: the HTTP stack sends the POST again by itself, with the
// same Idempotency-Key, and the server answers that repeat with the answer it
// kept instead of registering the sale twice.
TEST_F(SubmitTest, ARegistrationWhoseAnswerIsLostOnTheWayBackIsHeldOnce) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  const std::size_t count = api.Activities.size();
  const int paid = api.currentVehicle->butaPaid;
  // Set after the login and the first synchronisation so that the registration is what meets it.
  // The method keeps the fault away from the GET of the same path.
  ASSERT_EQ(Control().AddFault(R"({"path": "activities", "method": "POST", "drop": true})"), 201);

  const std::size_t mark = LogMark();
  const ApiResult result = Register(*client, Operations::SALE, "", 1, "18.50", 2, 0);
  const std::string log = LogSince(mark);
  EXPECT_TRUE(result.Ok()) << result.Describe() << "\n" << log << client->Log().All();

  // An explicit synchronisation makes the count below come from the server's own list; a sale held
  // twice would show as count + 2 and paid + 4.
  ASSERT_TRUE(Sync(*client).Ok());
  EXPECT_EQ(api.Activities.size(), count + 1) << log;
  EXPECT_EQ(api.currentVehicle->butaPaid, paid + 2);
}

TEST_F(SubmitTest, ThePhotoOfAnExpenseOrADeliveryIsUploadedAndCanBeDownloaded) {
  struct Case {
    Operations kind;
    std::string stored;
    int product;
    const char* price;
    int units;
    int pickedUp;
    std::string photo;
    int width;
    const char* vehicles;  // how the vehicles come back: an expense moves no counter
  };
  const Case cases[] = {
      {Operations::EXPENSE, "Gasoil, estación norte", 0, "45.20", 1, 0, "photo_20240312_140000.jpg", 64, "304"},
      {Operations::SALE_NO_PAYMENT, "Bar Central, terraza[recogida]envase roto", 2, "0", 1, 1,
       "photo_20240312_101500.jpg", 96, "200"},
  };
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The widths differ (64 and 96), so the second case cannot pass with the picture the first one
    // left in descarga.jpg.
    const std::string jpeg = MakeJpeg(c.width, 48);
    ASSERT_TRUE(client->Files().Write(c.photo, jpeg));
    const int unpaid = api.currentVehicle->pr11Unpaid;

    const std::size_t mark = LogMark();
    // The 0 after the marker stands where the attachment's id will be: the photo has none until
    // the server has stored it.
    const ApiResult result = Register(*client, c.kind, c.stored + "[att]0;" + c.photo, c.product, c.price, c.units,
                                      c.pickedUp);
    ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();

    // The activity keeps the text before the marker; the photo went up on
    // its own and the synchronisation brought the reference back.
    const auto activity = api.Activities.front();
    EXPECT_EQ(activity->operation, static_cast<int>(c.kind));
    EXPECT_EQ(activity->payload, c.stored);
    // The order matters: the upload needs the id returned by the registration, and the activities
    // are read after the upload so that they already hold the reference. Sites and messages have
    // not changed since the first synchronisation, hence 304.
    EXPECT_EQ(LogSince(mark), "POST /api/v1/activities 201\n"
                              "POST /api/v1/activities/" + std::to_string(activity->id) + "/attachment 201\n"
                              "GET /api/v1/vehicles " + c.vehicles + "\nGET /api/v1/activities 200\n"
                              "GET /api/v1/sites 304\nGET /api/v1/messages 304\n");
    const auto reference = Payload::ReadAttachmentReference(activity->attachments);
    ASSERT_TRUE(reference) << activity->attachments;
    EXPECT_NE(reference->id, "0");
    // With id 12 the first case would hold "12;12_photo_20240312_140000.jpg": the id, then the
    // stored name, which itself starts with the id.
    EXPECT_EQ(activity->attachments, reference->id + ";" + reference->fileName);
    EXPECT_EQ(reference->fileName, reference->id + "_" + c.photo);
    if (c.kind == Operations::SALE_NO_PAYMENT) {
      EXPECT_EQ(api.currentVehicle->pr11Unpaid, unpaid + 1);
    }

    // Shown later as the photo viewer fetches it: a plain request, no session.
    Platform::HttpRequest download;
    download.url = api.BaseAttachments + reference->fileName;
    download.applyDefaultHeaders = false;
    download.targetPath = client->Files().PathOf("descarga.jpg");
    const Platform::HttpResponse response = SendAndWait(client->Http(), download);
    ASSERT_EQ(response.statusCode, 200) << response.ErrorText();
    const auto bytes = client->Files().Read("descarga.jpg");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, jpeg);
    const auto image = client->Images().Decode(*bytes, 2048);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, 48);
  }
}

// The photo is never written to storage, so the registration succeeds and the step after it fails.
// The error therefore does not mean that nothing was saved: registering again on seeing it would
// make a second activity.
TEST_F(SubmitTest, APhotoMissingFromStorageLeavesTheActivityRegisteredWithoutIt) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  const std::size_t mark = LogMark();
  const ApiResult result =
      Register(*client, Operations::EXPENSE, "Peaje[att]0;photo_20240312_090000.jpg", 0, "7.35", 1, 0);
  EXPECT_EQ(result.code, ErrorCodes::ERROR_NOT_EXPECTED);
  EXPECT_EQ(result.text, "Se guardo la operación pero no se pudo guardar cambios en los adjuntos");
  EXPECT_EQ(LogSince(mark), "POST /api/v1/activities 201\n");  // no upload

  // The log above shows that the failed photo also kept the usual synchronisation from running, so
  // the test asks for one before reading the activity.
  ASSERT_TRUE(Sync(*client).Ok());
  const auto activity = client->Api().Activities.front();
  EXPECT_EQ(activity->payload, "Peaje");
  EXPECT_EQ(activity->attachments, "");
}

}  // namespace
}  // namespace Velmora::ClientTests
