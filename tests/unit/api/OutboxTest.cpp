/*
 * Exercises the queue that keeps a driver's registrations on the phone until the server has taken
 * them. Enqueue writes a record to the fake store, and SendPass sends the waiting ones one by one,
 * each answer starting the next request. An accepted entry leaves the store, one with a photo only
 * after the upload; a failure on the way stops the pass, while a refusal marks just its own entry.
 * OpenSession loads the entries of the current driver and server, so it has to be called again
 * when either changes or when a test puts records straight into the store.
 */
#include <functional>
#include <memory>

#include "ApiFixture.h"
#include "api/Outbox.h"

namespace Velmora::Testing {
namespace {

using State = OutboxEntry::State;
// A repeated request carries the same key as the first attempt, which is what lets a server
// recognise it as the same registration and not a second one.
constexpr const char* kKey = "Idempotency-Key";

// The outbox on the fakes, with a logged-in driver (7) on the production
// server and a vehicle (4).
class OutboxTest : public ApiTest {
 protected:
  // The login comes before OpenSession, which picks the entries by the driver and server in force
  // at that moment.
  void SetUp() override {
    LogInWithVehicle();
    queue = std::make_unique<Outbox>(Api(), services);
    queue->OpenSession();
  }
  // Destroys the queue while the Api and the services it was built on still exist.
  void TearDown() override { queue.reset(); }

  // Registers product 1 at 16.50. Returns the entry's id, or 0 if the store could not be written.
  std::int64_t Sale(int units, const std::string& cause = "") {
    return queue->Enqueue(Operations::SALE, cause, 1, *Decimal::Parse("16.50"), units, units);
  }
  // Builds the payload with the photo behind the [att] mark, for example
  // "Gasoil[att]0;photo_1.jpg", or "Gasoil[att]" without one. The parameter ends in an underscore
  // because concept is a keyword from C++20 on.
  std::int64_t Expense(const std::string& concept_, const std::string& photo = "") {
    const std::string payload = concept_ + "[att]" + (photo.empty() ? "" : "0;" + photo);
    return queue->Enqueue(Operations::EXPENSE, payload, 0, Decimal::FromInteger(40), 1, 0);
  }
  void Pass() {
    // Forgets the previous pass, so that a test asking for a result cannot be satisfied by an old
    // one.
    result.reset();
    queue->SendPass([this](const Outbox::PassResult& r) { result = r; });
  }
  // The server's message starts with the id of the new activity, as in "57;Actividad registrada".
  // That id is what the photo is later addressed to.
  static std::string Accepted(int id) { return Envelope(201, true, {std::to_string(id) + ";Actividad registrada"}); }
  void Accept(int id) { Reply("POST", "activities", 201, Accepted(id)); }
  void AcceptPhoto(int id) {
    Reply("POST", "activities/" + std::to_string(id) + "/attachment", 201,
          Envelope(201, true, {"Adjunto guardado"}, Json{{"fileName", "57_photo.jpg"}}));
  }
  // Reads the queue's entries in memory; the tests look at outbox.records separately to see what
  // the store holds.
  std::vector<int> States() const {
    std::vector<int> states;
    for (const auto& e : queue->Entries()) states.push_back(e.record.state);
    return states;
  }

  std::unique_ptr<Outbox> queue;
  // Empty until the pass reports its end, so its presence also shows that the pass is over.
  std::optional<Outbox::PassResult> result;
};

TEST_F(OutboxTest, ARegistrationIsWrittenFirstAndLeavesTheStoreOnlyWithItsPhotoOnTheServer) {
  files.Write("photo_1.jpg", "jpeg bytes");
  const std::int64_t id = Expense("Gasoil", "photo_1.jpg");
  ASSERT_NE(id, 0);
  // On the phone before anything went out.
  EXPECT_EQ(http.PendingCount(), 0u);
  ASSERT_EQ(outbox.records.size(), 1u);
  // A copy, because the stored record changes after the first answer and is gone after the second.
  const Platform::OutboxRecord written = outbox.records[0];
  EXPECT_EQ(written.driver, kUserId);
  EXPECT_EQ(written.server, "production");
  EXPECT_EQ(written.kind, static_cast<int>(Operations::EXPENSE));
  EXPECT_EQ(written.photo, "photo_1.jpg");
  EXPECT_EQ(written.localTime, "2024-03-12 09:00:00");
  // The body is made from the text before [att] alone; the photo's name is kept in its own field
  // of the record.
  EXPECT_EQ(written.body, Api().RegistrationBody(Operations::EXPENSE, "Gasoil", 0, Decimal::FromInteger(40), 1, 0));
  EXPECT_FALSE(written.key.empty());
  EXPECT_FALSE(written.photoKey.empty());
  // The registration and its photo are two requests, so each needs a key of its own to be repeated
  // independently.
  EXPECT_NE(written.key, written.photoKey);

  Pass();
  // Sent at once: as any registration made now, with its own key.
  EXPECT_EQ(Pending().request.body, written.body);
  EXPECT_EQ(Pending().Header(kKey), written.key);
  Accept(57);
  // The record outlives the first answer and now holds the server's id 57, all that the upload
  // still needs to find its activity.
  ASSERT_EQ(outbox.records.size(), 1u);
  EXPECT_EQ(outbox.records[0].state, static_cast<int>(State::PhotoWaiting));
  EXPECT_EQ(outbox.records[0].activityId, 57);
  // The photo after its registration, under its own key.
  EXPECT_EQ(Pending().Header(kKey), written.photoKey);
  EXPECT_EQ(Pending().request.file->bytes, "jpeg bytes");
  AcceptPhoto(57);
  EXPECT_TRUE(outbox.records.empty());
  EXPECT_TRUE(queue->Empty());
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->stopped);
  // Counts requests accepted, the registration and the photo, not entries.
  EXPECT_EQ(result->sent, 2);
  EXPECT_EQ(http.PendingCount(), 0u);  // the caller refreshes, not the pass
}

TEST_F(OutboxTest, OneAtATimeOldestFirstAndWhatWentLaterCarriesItsTime) {
  const std::int64_t first = Sale(1);
  Pass();
  ReplyTransportFailure("POST", "activities", Platform::TransportFailure::ConnectionRefused);
  ASSERT_TRUE(result && result->stopped);
  // Ten minutes after 09:00:00, so the next two sales are made at 09:10:00.
  clock.Advance(600);
  Sale(2);
  Sale(3);
  Pass();
  // The first again, the same registration under the same key, now with
  // the time it was made; nothing else is out meanwhile.
  EXPECT_EQ(http.PendingCount(), 1u);
  Json body = BodyOf(Pending());
  EXPECT_EQ(body["units"], 1);
  EXPECT_EQ(body["activityDate"], "2024-03-12 09:00:00");
  EXPECT_EQ(Pending().Header(kKey), outbox.records[0].key);
  // Blanks the one member that was filled in for sending. What remains must equal the stored body,
  // which shows that nothing else differs and that the time was not written back to the store.
  body["activityDate"] = "";
  EXPECT_EQ(body.dump(), outbox.records[0].body);
  Accept(60);
  EXPECT_EQ(BodyOf(Pending())["units"], 2);
  // The time of its own making and not that of the first sale. It is filled in although the clock
  // has not moved since.
  EXPECT_EQ(BodyOf(Pending())["activityDate"], "2024-03-12 09:10:00");
  Accept(61);
  EXPECT_EQ(BodyOf(Pending())["units"], 3);
  Accept(62);
  EXPECT_TRUE(queue->Empty());
  EXPECT_EQ(result->sent, 3);
  // An entry that has been sent is no longer found, and the id leads to a null pointer.
  EXPECT_EQ(queue->Find(first), nullptr);
}

TEST_F(OutboxTest, AFailureOfTheWayThereStopsThePassAndKeepsEverything) {
  // A failure that says nothing about the registration itself. Statuses 408 and 429 belong here
  // although they are in the 400 range, while 400 and 409 are refusals in the next test. The cases
  // share one queue and run in order; the refused refresh stands last because it ends the session.
  struct Case {
    const char* what;
    std::function<void()> fail;
    ErrorCodes code;
  } cases[] = {
      {"no connection", [this] { ReplyTransportFailure("POST", "activities", Platform::TransportFailure::ConnectionRefused); },
       ErrorCodes::NO_CONNECTION},
      {"408", [this] { Reply("POST", "activities", 408, ""); }, ErrorCodes::NO_CONNECTION},
      {"429", [this] { Reply("POST", "activities", 429, Envelope(429, false, {"Demasiadas peticiones"})); },
       ErrorCodes::NO_CONNECTION},
      {"500", [this] { Reply("POST", "activities", 500, Envelope(500, false, {"Fallo"})); }, ErrorCodes::NO_CONNECTION},
      {"503", [this] { Reply("POST", "activities", 503, "<html>"); }, ErrorCodes::NO_CONNECTION},
      // Not the server's answer: what became of the operation is unknown.
      {"a Wi-Fi login page", [this] { Reply("POST", "activities", 200, "<html>Acceda a la red</html>"); },
       ErrorCodes::NO_CONNECTION},
      {"a token refresh that gets no answer",
       [this] {
         // The clock is not set back afterwards, so this advance also holds for the case that
         // follows.
         clock.Advance(3601);
         Reply("POST", "activities", 401, Envelope(401, false, {"Accesstoken expirado"}));
         ReplyTransportFailure("PATCH", "sessions/5", Platform::TransportFailure::Timeout);
       },
       ErrorCodes::NO_CONNECTION},
      {"a refused refresh: the session is gone",
       [this] {
         Reply("POST", "activities", 401, Envelope(401, false, {"Accesstoken expirado"}));
         Reply("PATCH", "sessions/5", 401, Envelope(401, false, {"Refresh token caducado"}));
       },
       ErrorCodes::SESSION_EXPIRED},
  };
  // Queued once, outside the loop: the same two entries have to survive all eight failures.
  Sale(1);
  Sale(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pass();
    c.fail();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->stopped);
    EXPECT_EQ(result->error, c.code);
    EXPECT_EQ(result->sent, 0);
    EXPECT_EQ(http.PendingCount(), 0u);  // the second waits for the next pass
    EXPECT_EQ(States(), (std::vector<int>{0, 0}));
    EXPECT_EQ(outbox.records.size(), 2u);
  }
}

TEST_F(OutboxTest, ARefusalMarksItsEntryAndTheOnesBehindItStillGo) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::string reason;
  } cases[] = {
      {"400", 400, Envelope(400, false, {"Producto no válido"}), "Producto no válido"},
      {"409", 409, Envelope(409, false, {"El vehículo no está asignado a este conductor"}),
       "El vehículo no está asignado a este conductor"},
      {"success false", 200, Envelope(200, false, {"No permitido"}), "No permitido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The middle one of three is refused, so the test sees both an entry sent before the refusal
    // and one that still goes after it.
    Sale(1);
    const std::int64_t refused = Sale(2);
    Sale(3);
    Pass();
    Accept(70);
    Reply("POST", "activities", c.status, c.body);
    Accept(71);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->stopped);
    EXPECT_EQ(result->refused, 1);
    ASSERT_EQ(queue->Entries().size(), 1u);
    const OutboxEntry* entry = queue->Find(refused);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetState(), State::Refused);
    // Searches for the reason instead of comparing the whole text, since the server's message may
    // stand behind a heading of the client's.
    EXPECT_NE(entry->record.refusal.find(c.reason), std::string::npos) << entry->record.refusal;
    // Kept as refused: the driver decides.
    ASSERT_EQ(outbox.records.size(), 1u);
    EXPECT_EQ(outbox.records[0].state, static_cast<int>(State::Refused));
    Pass();  // nothing more goes
    EXPECT_EQ(http.PendingCount(), 0u);
    // Clears the refused entry before the next case, which again expects exactly one entry to be
    // left.
    ASSERT_TRUE(queue->Discard(refused));
  }
}

TEST_F(OutboxTest, APhotoThatDoesNotGoWaitsOnItsOwnAndARefusedOneIsMarked) {
  files.Write("photo_1.jpg", "jpeg");
  const std::int64_t id = Expense("Gasoil", "photo_1.jpg");
  Pass();
  Accept(57);
  ReplyTransportFailure("POST", "activities/57/attachment", Platform::TransportFailure::ConnectionClosed);
  ASSERT_TRUE(result && result->stopped);
  // The registration counts as sent even though its photo did not go and the pass was stopped.
  EXPECT_EQ(result->sent, 1);
  EXPECT_EQ(queue->Find(id)->GetState(), State::PhotoWaiting);
  EXPECT_EQ(queue->WaitingCount(), 1);
  // The next pass sends only the photo, for the activity the server made;
  // a page that is not the server's answer leaves it waiting.
  Pass();
  Reply("POST", "activities/57/attachment", 200, "<html>Acceda a la red</html>");
  ASSERT_TRUE(result && result->stopped);
  EXPECT_EQ(queue->Find(id)->GetState(), State::PhotoWaiting);
  Pass();
  // The upload goes out without a new registration before it, still addressed to activity 57 from
  // the first pass.
  EXPECT_EQ(Pending().request.url, Url("activities/57/attachment"));
  Reply("POST", "activities/57/attachment", 400, Envelope(400, false, {"El archivo adjunto está vacío"}));
  EXPECT_EQ(queue->Find(id)->GetState(), State::PhotoRefused);
  // The client's heading, an empty line, then the server's own message.
  EXPECT_EQ(queue->Find(id)->record.refusal, "Falló el envío del adjunto al servidor\n\nEl archivo adjunto está vacío");
  EXPECT_FALSE(result->stopped);
  // A refused photo no longer counts as waiting, yet its entry stays in the queue until it is
  // discarded. WaitingCount at 0 therefore does not mean that the queue is empty.
  EXPECT_EQ(queue->WaitingCount(), 0);
  EXPECT_FALSE(queue->Empty());
}

TEST_F(OutboxTest, EachSessionSeesAndSendsOnlyItsDriversOnItsServer) {
  // Builds a stored record without going through Enqueue. Driver and server are part of the key,
  // so the key alone shows which record was loaded or sent.
  auto kept = [](std::int64_t driver, const std::string& server) {
    Platform::OutboxRecord record;
    record.driver = driver;
    record.server = server;
    record.kind = static_cast<int>(Operations::SALE);
    record.body = R"({"id":0,"activityDate":"","operation":3,"units":1})";
    record.localTime = "2024-03-12 08:30:00";
    record.key = "key-" + std::to_string(driver) + "-" + server;
    return record;
  };
  // Of these three only the first matches both the driver and the server; each of the others
  // differs in one of the two.
  outbox.Put(kept(kUserId, "production"));
  outbox.Put(kept(8, "production"));
  outbox.Put(kept(kUserId, "development"));
  // The records went straight into the store, so the queue does not know them until the session is
  // opened again.
  queue->OpenSession();
  ASSERT_EQ(queue->Entries().size(), 1u);
  EXPECT_EQ(queue->Entries()[0].record.key, "key-7-production");
  Pass();
  EXPECT_EQ(Pending().Header(kKey), "key-7-production");
  Accept(80);
  EXPECT_EQ(http.PendingCount(), 0u);
  EXPECT_EQ(outbox.records.size(), 2u);  // the others' stay as they were

  // The same driver on the other server: after reopening he sees the development entry and nothing
  // of production.
  Api().SetServerProductionMode(false);
  queue->OpenSession();
  ASSERT_EQ(queue->Entries().size(), 1u);
  EXPECT_EQ(queue->Entries()[0].record.key, "key-7-development");
  // Closing empties the list in memory only; both records remain in the store for their own
  // sessions.
  queue->CloseSession();
  EXPECT_TRUE(queue->Entries().empty());
  EXPECT_EQ(outbox.records.size(), 2u);
}

TEST_F(OutboxTest, NothingOlderThanSixDaysGoesByItself) {
  const std::int64_t old = Sale(1);
  // The comma makes the clock advance first, so the second sale is made two days after the first.
  const std::int64_t recent = (clock.Advance(2 * 86400), Sale(2));
  // The first is now 2 + 4 days and one second old, 518401 s against the limit of 518400 s. The
  // second is 4 days and one second old and stays within it.
  clock.Advance(4 * 86400 + 1);  // the first is six days and a second old
  EXPECT_TRUE(queue->Expired(*queue->Find(old)));
  EXPECT_FALSE(queue->Expired(*queue->Find(recent)));
  Pass();
  // The expired entry is the oldest but does not block the queue; the pass goes on to the next
  // one.
  EXPECT_EQ(BodyOf(Pending())["units"], 2);
  Accept(90);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->stopped);
  EXPECT_EQ(queue->WaitingCount(), 1);  // it still waits, and says why
  Pass();
  EXPECT_EQ(http.PendingCount(), 0u);

  // Lifts the age limit for this entry alone. It then goes out in an ordinary pass with its old
  // key and the time it was made, not the time it was released.
  queue->SendAnyway(old);
  EXPECT_FALSE(queue->Expired(*queue->Find(old)));
  Pass();
  EXPECT_EQ(Pending().Header(kKey), outbox.records[0].key);
  EXPECT_EQ(BodyOf(Pending())["activityDate"], "2024-03-12 09:00:00");
  Accept(91);
  EXPECT_TRUE(queue->Empty());
}

TEST_F(OutboxTest, AStoreThatCannotBeWrittenKeepsNothingAndSendsNothing) {
  outbox.writable = false;
  // The id 0 tells the caller that nothing was kept. The entry is not held in memory either, so
  // the queue never shows a registration that a restart would lose.
  EXPECT_EQ(Sale(1), 0);
  EXPECT_TRUE(queue->Empty());
  Pass();
  EXPECT_EQ(http.PendingCount(), 0u);
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "could not be written to the outbox"));
}

TEST_F(OutboxTest, DiscardingDeletesTheEntryAndItsPhotoButNotWhileItIsOnItsWay) {
  files.Write("photo_1.jpg", "jpeg");
  files.Write("photo_2.jpg", "jpeg");
  const std::int64_t first = Expense("Gasoil", "photo_1.jpg");
  const std::int64_t second = Expense("Peaje", "photo_2.jpg");
  Pass();
  // The oldest entry is the one on its way, and until its answer comes nobody knows whether the
  // server took it. That is why Discard answers false for it and leaves it alone.
  EXPECT_EQ(queue->InFlight(), first);
  EXPECT_FALSE(queue->Discard(first));
  ASSERT_TRUE(queue->Discard(second));
  // Only the discarded entry's photo is deleted; the other is still needed for its upload.
  EXPECT_FALSE(files.Exists("photo_2.jpg"));
  EXPECT_TRUE(files.Exists("photo_1.jpg"));
  ASSERT_EQ(outbox.records.size(), 1u);
  EXPECT_EQ(outbox.records[0].id, first);
  // The failed request releases the entry, which goes back to waiting and can be discarded from
  // then on.
  ReplyTransportFailure("POST", "activities", Platform::TransportFailure::ConnectionRefused);
  ASSERT_TRUE(queue->Discard(first));
  EXPECT_FALSE(files.Exists("photo_1.jpg"));
  EXPECT_TRUE(outbox.records.empty());
}

TEST_F(OutboxTest, WhatAnEarlierRunKeptIsSentAfterARestartUnderItsKey) {
  Sale(4, "envase roto");
  const Platform::OutboxRecord kept = outbox.records[0];
  // The new queue shares only the fake store with the old one, so whatever it knows after
  // OpenSession was read from there.
  queue = std::make_unique<Outbox>(Api(), services);  // the app started again
  queue->OpenSession();
  ASSERT_EQ(queue->Entries().size(), 1u);
  // The fields for the screens are read back from the stored body.
  EXPECT_EQ(queue->Entries()[0].activity.units, 4);
  EXPECT_EQ(queue->Entries()[0].activity.payload, "envase roto");
  Pass();
  EXPECT_EQ(Pending().Header(kKey), kept.key);
  // The time is filled in although the clock still stands at the moment of the sale; an entry from
  // an earlier run is not treated as one made just now.
  EXPECT_EQ(BodyOf(Pending())["activityDate"], kept.localTime);
  Accept(95);
  EXPECT_TRUE(outbox.records.empty());
}

// The body is kept as it was sent: an entry an earlier version wrote, with
// fewer members than today's records, is read for the screens with the
// defaults and goes out as it stands (only its time added).
TEST_F(OutboxTest, AnEntryAnEarlierVersionWroteIsReadAndSentAsItStands) {
  Platform::OutboxRecord older;
  older.driver = kUserId;
  older.server = "production";
  older.kind = static_cast<int>(Operations::SALE);
  // Has neither an id nor an activityDate member, unlike the bodies written today.
  older.body = R"({"operation":3,"vehicle":4,"product":1,"units":2,"price":16.5,"payload":"envase roto"})";
  older.localTime = "2024-03-12 08:45:00";
  older.key = "clave-de-una-version-anterior";
  outbox.Put(older);
  queue->OpenSession();
  ASSERT_EQ(queue->Entries().size(), 1u);
  EXPECT_EQ(queue->Entries()[0].activity.units, 2);
  EXPECT_EQ(queue->Entries()[0].activity.payload, "envase roto");
  // An older entry counts towards the stock as well: its two units of product 1.
  EXPECT_EQ(queue->PendingTaken(1), 2);
  Pass();
  // Compares the exact text. The members keep their order, 16.5 keeps its spelling, no defaults
  // are added, and the time is appended as the last member.
  EXPECT_EQ(Pending().request.body,
            R"({"operation":3,"vehicle":4,"product":1,"units":2,"price":16.5,"payload":"envase roto",)"
            R"("activityDate":"2024-03-12 08:45:00"})");
  EXPECT_EQ(Pending().Header(kKey), "clave-de-una-version-anterior");
  Accept(96);
  EXPECT_TRUE(queue->Empty());
}

TEST_F(OutboxTest, WaitingRegistrationsTakeFromTheStockAndALoadAdds) {
  Sale(4);                                                                          // butane
  queue->Enqueue(Operations::SALE_NO_PAYMENT, "Bar[att]", 1, Decimal(), 2, 2);      // butane
  queue->Enqueue(Operations::FAULTY_DEVOLUTION, "", 2, Decimal(), 1, 0);            // P-11
  queue->Enqueue(Operations::TERMINATION, "", 1, Decimal(), 5, 0);                  // takes nothing
  queue->Enqueue(Operations::ADITIONAL_LOAD, "10;0;0;0;0;3;0;[att]", 0, Decimal(), 0, 0);
  // The sale takes 4 and the one without payment 2, and the load brings 10, which leaves -4. A
  // negative result means that more is coming in than going out. The 5 units of the TERMINATION do
  // not appear in the sum.
  EXPECT_EQ(queue->PendingTaken(1), 4 + 2 - 10);
  EXPECT_EQ(queue->PendingTaken(2), 1);
  EXPECT_EQ(queue->PendingTaken(7), -3);  // the payload's sixth field is the 904
  // The position in the load's payload is not the product's number: the 3 in sixth place went to
  // product 7, and product 6 has nothing waiting.
  EXPECT_EQ(queue->PendingTaken(6), 0);
}

TEST_F(OutboxTest, TheSenderNeverHasARequestOutAlongsideTheControllers) {
  Sale(1);
  Sale(2);
  queue->SetControllerBusy(true);
  // The pass asked for while the controller is busy is held back, not lost: it starts by itself as
  // soon as the flag is cleared below.
  Pass();
  EXPECT_EQ(http.PendingCount(), 0u);
  queue->SetControllerBusy(false);
  EXPECT_EQ(BodyOf(Pending())["units"], 1);
  // The controller's request waits for the one in flight, and the sender
  // for the controller's.
  bool started = false;
  queue->SetControllerBusy(true);
  // The sale is still in flight, so the controller's work is put off until its answer. With no
  // wait here, two requests would be out at once.
  queue->AfterRequestInFlight([&] { started = true; });
  EXPECT_FALSE(started);
  Accept(100);
  EXPECT_TRUE(started);
  // The answer would normally send the second sale at once, but the busy flag was set before it
  // came and holds the pass until the controller has finished.
  EXPECT_EQ(http.PendingCount(), 0u);
  queue->SetControllerBusy(false);
  EXPECT_EQ(BodyOf(Pending())["units"], 2);
  Accept(101);
  EXPECT_TRUE(queue->Empty());
}

}  // namespace
}  // namespace Velmora::Testing
