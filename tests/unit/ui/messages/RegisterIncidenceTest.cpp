/*
 * Drives the incidence form in both its modes: blank, to register a new incidence, and read-only,
 * with the thread of messages below the text. A test fills the client's cache, opens the form,
 * taps widgets by path, and then checks what the screen shows against what reached the fake
 * transport. A request waits until the test or a route answers it, so the state between sending
 * and answering can be checked as well. Routes have to be in place before the answer that starts a
 * synchronisation. Requests are counted from a value of Sent() read beforehand, so earlier traffic
 * does not matter.
 */
#include <gmock/gmock.h>

#include "RecordBodies.h"
#include "api/StorageKeys.h"
#include "scene/Label.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/messages/MessagesFixture.h"
#include "ui/shell/DialogUI.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;
using ::testing::StartsWith;

class RegisterIncidenceTest : public MessagesFixture {
 protected:
  std::string Title() { return Form().TitleLabel->Text(); }
  // The texts of the thread's shown rows, top to bottom.
  std::vector<std::string> Thread() {
    // Reads the active rows only, and takes the text from the row's label, so the order and
    // wording compared are those on the screen, not those in the cache.
    std::vector<std::string> texts;
    for (auto* row : Form().grid->ActiveRowsAs<MessageItemUI>()) texts.push_back(row->Message->Text());
    return texts;
  }
  // Names are relative to the form. The result tells whether the tap was made, so a tap that later
  // steps rely on is wrapped in ASSERT_TRUE.
  bool Tap(const std::string& name) { return TapPath("RegisterIncidenceForm/" + name); }
  // Opens the message of thread row `index` over the screen.
  void OpenMessage(int index) {
    // ASSERT_ macros need a function returning void, and a failure leaves only this helper: the
    // calling test goes on to its next line.
    ASSERT_TRUE(Tap("MessageItem" + std::to_string(index)));
    Frame();
  }
  void CloseMessage() {
    ASSERT_TRUE(Tap("CloseMessageBtn"));
    Frame();
  }
  // A confirmation and a reply are both a POST to the same address, so a non-zero id in the body
  // is what marks a confirmation. A body without an id counts as 0 and is passed over. The URL and
  // the method are compared first, so other requests never have their bodies parsed. `from` is a
  // value of Sent() taken earlier, which makes it the index of the first request to look at.
  std::size_t ConfirmationsSent(std::size_t from) {
    std::size_t count = 0;
    for (std::size_t i = from; i < Sent(); ++i) {
      if (http.SentAt(i).request.url == "https://prod.test/api/v1/messages" &&
          http.SentAt(i).request.method == "POST" && BodyOf(i).value("id", 0) != 0) {
        ++count;
      }
    }
    return count;
  }
  // The answer to a creation carries the new id in front of a semicolon: Created(58) holds
  // "58;Creado", and the photo of that incidence is then sent to activities/58/attachment.
  static std::string Created(int id) {
    return nlohmann::json{{"statusCode", 201}, {"success", true}, {"messages", {std::to_string(id) + ";Creado"}}}
        .dump();
  }
};

// The cache holds an incidence with an unread message throughout, so a form that failed to reset
// would have something to show. Both cases must end in the same blank form.
TEST_F(RegisterIncidenceTest, ANewOrUnknownIncidenceIsTheEmptyFormWithoutAThread) {
  AddIncidence(30);
  AddMessage(1, 30, kOffice, kDriver, "");
  struct Case {
    const char* what;
    int activity;  // -1: from the dashboard's button
  } cases[] = {{"new", -1}, {"unknown activity id", 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An existing incidence first: nothing of it may stay.
    OpenIncidence(*api().Activities.front());
    // Proves that the first opening really entered edit mode; without it the checks for an empty
    // form could pass with nothing to clear.
    ASSERT_TRUE(Form().EditMode());
    if (c.activity == -1) {
      OpenNewIncidence();
    } else {
      Models::Activity unknown;
      unknown.id = c.activity;
      // The kind is a valid one, so the id 999, which is not in the cache, is the only reason for
      // the form to come up empty.
      unknown.operation = static_cast<int>(Operations::INCIDENCE);
      OpenIncidence(unknown);
    }
    ASSERT_TRUE(Shown("RegisterIncidenceForm"));
    EXPECT_FALSE(Form().EditMode());
    EXPECT_EQ(Title(), "REGISTRAR INCIDENCIA");
    EXPECT_EQ(Form().MessageEd->Text(), "");
    EXPECT_FALSE(Form().MessageEd->ReadOnly());
    // The same field is under 300 high when an existing incidence is shown, so its height tells
    // the two layouts apart.
    EXPECT_GT(Form().MessageEd->Size().y, 1000) << "the message field takes the body";
    for (const char* name : {"CancelBtn", "SaveBtn", "AddPhotoBtn", "MessageEd"}) EXPECT_TRUE(FormShows(name)) << name;
    for (const char* name : {"CancelEditBtn", "SaveEditBtn", "DeleteBtn", "ReplyBtn", "ThreadPanel", "ViewPhotoBtn",
                             "DeletePhotoBtn", "ShowMessagePanel", "MessageItem0"}) {
      // MessageItem0 is in the list because the incidence opened just before had one row in its
      // thread, which must be gone.
      EXPECT_FALSE(FormShows(name)) << name;
    }
  }
}

// Message 2 belongs to incidence 31 and sits between messages of incidence 30 in the cache, so the
// thread has to skip it and still keep the order 1, 3, 4.
TEST_F(RegisterIncidenceTest, AnExistingIncidenceShowsItsTextReadOnlyAndOnlyItsOwnThreadInOrder) {
  auto incidence = AddIncidence(30, "2024-03-11 16:05:00", "Rueda pinchada; en la A-7");
  AddIncidence(31);
  AddMessage(1, 30, kOffice, kDriver, "2024-03-11 16:40:00", "Recibido");
  AddMessage(2, 31, kOffice, kDriver, "", "De otra incidencia");
  AddMessage(3, 30, kDriver, kOffice, "", "Ya la he cambiado");
  AddMessage(4, 30, kOffice, kDriver, "", "Gracias");
  OpenIncidence(*incidence);

  EXPECT_TRUE(Form().EditMode());
  // The title takes the day from the activity's date: "2024-03-11 16:05:00" gives "INCIDENCIA
  // 2024-03-11". The dialogs raised from this form carry the same title.
  EXPECT_EQ(Title(), "INCIDENCIA 2024-03-11");
  EXPECT_EQ(Form().MessageEd->Text(), "Rueda pinchada; en la A-7");
  EXPECT_TRUE(Form().MessageEd->ReadOnly());
  EXPECT_LT(Form().MessageEd->Size().y, 300) << "a strip above the thread";
  EXPECT_THAT(Thread(), ::testing::ElementsAre("Recibido", "Ya la he cambiado", "Gracias"));
  for (const char* name : {"CancelEditBtn", "ReplyBtn", "ThreadPanel"}) EXPECT_TRUE(FormShows(name)) << name;
  // No save, no deletion, and no new photo: none of them could reach the server.
  for (const char* name : {"CancelBtn", "SaveBtn", "SaveEditBtn", "DeleteBtn", "AddPhotoBtn", "ViewPhotoBtn",
                           "DeletePhotoBtn", "ThreadEmptyLabel"}) {
    EXPECT_FALSE(FormShows(name)) << name;
  }

  // With a photo of its own, it can be looked at; it is not taken as a new one.
  incidence->attachments = "12;incidencia.jpg";
  // The form is left and opened again so that it is filled anew from the activity, which now has
  // an attachment.
  OpenList();
  OpenIncidence(*incidence);
  EXPECT_TRUE(FormShows("ViewPhotoBtn"));
  EXPECT_FALSE(FormShows("AddPhotoBtn"));
  EXPECT_FALSE(FormShows("DeletePhotoBtn"));
  // UploadPhoto holds only a photo still to be sent, written as "0;" and its name. The stored
  // "12;incidencia.jpg" must not turn up there, or it would count as a new one.
  EXPECT_EQ(Form().Photo()->UploadPhoto(), "");
  // The thread has to start at or below the bottom edge of the buttons, with less than one unit of
  // tolerance. With buttons at y 500 and 80 high the limit is 579, so a thread starting at 580,
  // right against them, passes.
  EXPECT_GT(Form().ThreadPanel->ComputedRect().y,
            Form().PhotoButtons->ComputedRect().y + Form().PhotoButtons->Size().y - 1)
      << "the thread under the photo button";

  // A thread without messages says so.
  api().Messages.clear();
  // Refills the open form from the emptied cache, with no need to leave the screen.
  Form().UpdateInfo();
  EXPECT_TRUE(Thread().empty());
  EXPECT_TRUE(FormShows("ThreadEmptyLabel"));
}

TEST_F(RegisterIncidenceTest, AMessageOpensOverTheThreadWithItsDatesToTheMinute) {
  // The dates are shown up to their 16th character: "2024-03-11 16:32:10" loses its seconds and
  // becomes "2024-03-11 16:32". "11/03 16:32" has only 11 characters, so the cut must cope with a
  // text shorter than its length. An empty read date stays empty.
  struct Case {
    const char* what;
    const char* createdAt;
    const char* readAt;
    const char* shownDate;
    const char* shownReadAt;
  } cases[] = {
      {"server dates", "2024-03-11 16:32:10", "2024-03-11 17:01:59", "2024-03-11 16:32", "2024-03-11 17:01"},
      {"a short date is shown whole", "11/03 16:32", "", "11/03 16:32", ""},
  };
  auto incidence = AddIncidence(30);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty cache, so its message is always row 0 of the thread.
    api().Messages.clear();
    // The driver is the sender, so opening it sends no confirmation even when readAt is empty, and
    // the sender shown further down is the driver's own name.
    AddMessage(1, 30, kDriver, kOffice, c.readAt, "Línea uno\nLínea dos", c.createdAt);
    OpenIncidence(*incidence);
    OpenMessage(0);
    EXPECT_EQ(Form().CurrentMessageInView(), api().Messages[0]);
    EXPECT_TRUE(FormShows("ShowMessagePanel"));
    EXPECT_TRUE(FormShows("MessageHeaderPanel"));
    EXPECT_FALSE(FormShows("MessageHeaderReplyPanel"));
    EXPECT_FALSE(FormShows("FooterPanel"));
    EXPECT_FALSE(Shown("Menus/MenuBar")) << "nothing leads away from over the overlay";
    EXPECT_EQ(Form().MessageTA->Text(), "Línea uno\nLínea dos");
    EXPECT_TRUE(Form().MessageTA->ReadOnly());
    EXPECT_EQ(Form().MessageDate->Text(), c.shownDate);
    EXPECT_EQ(Form().MessageReadAt->Text(), c.shownReadAt);
    EXPECT_EQ(Form().MessageSender->Text(), "Lucía Martín");
    EXPECT_TRUE(FormShows("CloseMessageBtn"));
    EXPECT_FALSE(FormShows("SaveReplyBtn"));
    EXPECT_FALSE(FormShows("CancelReplyBtn"));

    // Closing keeps the driver on the incidence.
    CloseMessage();
    EXPECT_FALSE(FormShows("ShowMessagePanel"));
    EXPECT_TRUE(FormShows("FooterPanel"));
    EXPECT_TRUE(Shown("RegisterIncidenceForm"));
    EXPECT_TRUE(Shown("Menus/MenuBar"));
    // Leaves the form so that the next case opens it afresh with its own message.
    OpenList();
  }
}

// The thread has one row of each sort: row 0 is unread and addressed to the driver, row 1 was
// written by the driver, and row 2 is already read. Only row 0 may cause a request.
TEST_F(RegisterIncidenceTest, OnlyAnUnreadMessageToTheDriverIsConfirmedOnceAndItsRowTurnsRead) {
  auto incidence = AddIncidence(30);
  auto unread = AddMessage(11, 30, kOffice, kDriver, "", "¿Puede mandar una foto?");
  AddMessage(12, 30, kDriver, kOffice, "", "Ahora la mando");  // the driver's own, unread by the office
  AddMessage(13, 30, kOffice, kDriver, "2024-03-11 17:00:00", "Recibido");
  OpenIncidence(*incidence);
  // Taken once the form is open, so that only requests caused by opening messages are counted.
  const std::size_t before = Sent();

  // Neither the driver's own message nor a read one asks anything.
  for (int row : {1, 2}) {
    OpenMessage(row);
    CloseMessage();
  }
  EXPECT_EQ(Sent(), before);

  OpenMessage(0);
  ASSERT_EQ(Sent(), before + 1);
  const auto& sent = http.Last().request;
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://prod.test/api/v1/messages");
  // The confirmation differs from a fresh message in its id alone; the text of the message being
  // confirmed is not sent back.
  nlohmann::json expected = FreshMessage();
  expected["id"] = 11;
  EXPECT_EQ(BodyOf(Sent() - 1), expected);
  // The confirmation goes out in the background, so the driver can read on without a panel in the
  // way.
  EXPECT_FALSE(Shown("Loading"));
  // Opened again before the answer: still one confirmation.
  CloseMessage();
  OpenMessage(0);
  // The message is still unread at this point, so it is the request on its way, not a read date,
  // that holds back a second one.
  EXPECT_EQ(ConfirmationsSent(before), 1u);

  // The row does not turn read on opening, only when the server accepts. Checking it here makes
  // the change below the effect of the answer.
  ASSERT_TRUE(ThreadRow(0)->ShowsUnread());
  http.Respond(http.OldestPending(), 200, nlohmann::json{{"statusCode", 200}, {"success", true}, {"messages", {"ok"}}}.dump());
  Frame();
  // The answer holds no date, so the client writes the read time itself, day first, unlike the
  // server's dates. The prefix accepts 09:00 to 09:09, because the frames run so far move the
  // clock.
  EXPECT_THAT(unread->readAt, StartsWith("12/03/2024 09:0"));
  // The open overlay is updated too, cut to the minute: 16 characters, as for dates that come from
  // the server.
  EXPECT_EQ(Form().MessageReadAt->Text(), unread->readAt.substr(0, 16));
  EXPECT_FALSE(ThreadRow(0)->ShowsUnread());
  EXPECT_EQ(ThreadRow(0)->Date->GetColor(), ThreadRow(0)->ReadMessageColor);
  EXPECT_EQ(ThreadRow(0)->Message->Text(), "¿Puede mandar una foto?");

  // Read now: opening it again asks nothing.
  CloseMessage();
  OpenMessage(0);
  EXPECT_EQ(ConfirmationsSent(before), 1u);
  EXPECT_EQ(Sent(), before + 1);
}

// The answer has to find its message by itself, not through the one in view: message 11 was asked
// about, and message 12 is on the screen when the answer arrives.
TEST_F(RegisterIncidenceTest, AnAnswerThatComesAfterTheMessageWasClosedStillRecoloursItsRow) {
  auto incidence = AddIncidence(30);
  AddMessage(11, 30, kOffice, kDriver, "", "Primero");
  AddMessage(12, 30, kOffice, kDriver, "2024-03-11 17:00:00", "Segundo");
  OpenIncidence(*incidence);
  OpenMessage(0);
  CloseMessage();
  OpenMessage(1);  // another message is open when the answer comes
  // Message 12 was read long ago and asked nothing, so the oldest pending request is the
  // confirmation of message 11.
  http.Respond(http.OldestPending(), 200, nlohmann::json{{"statusCode", 200}, {"success", true}}.dump());
  Frame();
  EXPECT_FALSE(ThreadRow(0)->ShowsUnread());
  EXPECT_EQ(Form().MessageReadAt->Text(), "2024-03-11 17:00") << "the open message keeps its own";
}

TEST_F(RegisterIncidenceTest, ARefusedConfirmationIsOnlyLoggedAndTheMessageStaysUnread) {
  auto incidence = AddIncidence(30);
  auto message = AddMessage(11, 30, kOffice, kDriver, "");
  OpenIncidence(*incidence);
  const std::size_t before = Sent();
  OpenMessage(0);
  http.Respond(http.OldestPending(), 404, Refusal(404, "Mensaje no encontrado"));
  // Gives a dialog time to come up, so that its absence below means something.
  Run(0.5);
  EXPECT_TRUE(log.Contains(Level::Error, "MALFORMED_REQUEST: Mensaje no encontrado"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_EQ(message->readAt, "");
  EXPECT_EQ(Form().MessageReadAt->Text(), "");
  EXPECT_TRUE(ThreadRow(0)->ShowsUnread());
  // Opened again, it is asked again.
  CloseMessage();
  OpenMessage(0);
  // The refusal ends the wait for an answer, so the message may be asked about again: one request
  // for each opening, two in all.
  EXPECT_EQ(ConfirmationsSent(before), 2u);
}

// Offline, the two actions differ: reading works and skips the confirmation silently, while a
// reply is an explicit request by the driver and so gets a dialog.
TEST_F(RegisterIncidenceTest, OfflineAMessageOpensUnconfirmedAndAReplyNeedsTheNetwork) {
  GoOffline();
  auto incidence = AddIncidence(30);
  auto message = AddMessage(11, 30, kOffice, kDriver, "", "¿Puede mandar una foto?");
  OpenIncidence(*incidence);
  const std::size_t before = Sent();
  OpenMessage(0);
  EXPECT_TRUE(FormShows("ShowMessagePanel"));
  EXPECT_EQ(Form().MessageTA->Text(), "¿Puede mandar una foto?");
  EXPECT_EQ(Sent(), before) << "nothing is sent, and nothing is said";
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_EQ(message->readAt, "");
  // The message must stay unread, so that it can still be confirmed at a later opening.
  EXPECT_TRUE(ThreadRow(0)->ShowsUnread());
  CloseMessage();

  ASSERT_TRUE(Tap("ReplyBtn"));
  Frame();
  Form().MessageTA->SetText("Ahora mismo");
  ASSERT_TRUE(Tap("SaveReplyBtn"));
  EXPECT_EQ(Said(), Manager::kNeedsNetwork);
  EXPECT_EQ(SaidTitle(), "INCIDENCIA 2024-03-11");
  EXPECT_EQ(Sent(), before);
  Answer("OkBtn");
  EXPECT_EQ(Form().MessageTA->Text(), "Ahora mismo") << "what was typed stays";
  // The button must be usable again, or the driver could not send the kept text once the network
  // is back.
  EXPECT_TRUE(Form().SaveReplyBtn->Interactable());
}

TEST_F(RegisterIncidenceTest, AReplyIsCheckedSentWithoutTheLoadingPanelAndTheListComesBackRefreshed) {
  auto incidence = AddIncidence(30);
  AddMessage(11, 30, kOffice, kDriver, "", "¿Puede mandar una foto?");
  OpenList();
  // Opened by tapping a row, as the driver does, so the form knows the list as the place to return
  // to after the reply.
  ASSERT_TRUE(TapPath("MessagesForm/MessageItem0"));
  Run(1.0);
  ASSERT_TRUE(Shown("RegisterIncidenceForm"));
  ASSERT_TRUE(Tap("ReplyBtn"));
  Frame();
  // With no message in view the overlay is in reply mode: the other header, an editable text, and
  // Save and Cancel in place of Close.
  EXPECT_EQ(Form().CurrentMessageInView(), nullptr);
  EXPECT_TRUE(FormShows("MessageHeaderReplyPanel"));
  EXPECT_FALSE(FormShows("MessageHeaderPanel"));
  EXPECT_FALSE(FormShows("CloseMessageBtn"));
  EXPECT_TRUE(FormShows("SaveReplyBtn"));
  EXPECT_TRUE(FormShows("CancelReplyBtn"));
  EXPECT_FALSE(FormShows("FooterPanel"));
  EXPECT_EQ(Form().MessageTA->Text(), "");
  EXPECT_FALSE(Form().MessageTA->ReadOnly());

  // Nothing, or only blanks: refused before anything is sent.
  const std::size_t before = Sent();
  // The second text is made of blanks and a line break only, so the check has to look past
  // whitespace and not just at the length.
  for (const char* typed : {"", "  \n "}) {
    SCOPED_TRACE(typed);
    Form().MessageTA->SetText(typed);
    ASSERT_TRUE(Tap("SaveReplyBtn"));
    EXPECT_EQ(Said(), "Revisa el mensaje, no puede estar vacío");
    EXPECT_EQ(SaidTitle(), "INCIDENCIA 2024-03-11");
    Answer("OkBtn");
    EXPECT_TRUE(FormShows("ShowMessagePanel"));
  }
  EXPECT_EQ(Sent(), before);

  Form().MessageTA->SetText("Foto enviada; gracias");
  ASSERT_TRUE(Tap("SaveReplyBtn"));
  ASSERT_EQ(Sent(), before + 1);
  EXPECT_EQ(http.Last().request.method, "POST");
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/messages");
  // A reply sets only the text and the incidence it belongs to. The semicolon in the text must
  // arrive unchanged, although other fields use it as a separator.
  nlohmann::json expected = FreshMessage();
  expected["message"] = "Foto enviada; gracias";
  expected["incident"] = 30;
  EXPECT_EQ(BodyOf(Sent() - 1), expected);
  Frame();
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(Form().SaveReplyBtn->Interactable()) << "while it is sent";
  EXPECT_TRUE(Form().MessageTA->ReadOnly());
  // Calls the handler directly, since the button no longer takes taps. This checks that the
  // handler itself refuses a second reply, whatever the state of the button.
  Form().SaveReplyBtnClick();
  EXPECT_EQ(Sent(), before + 1) << "one reply at a time";

  // Accepted: the client refreshes everything, then the screen goes back to
  // the list, which shows the refreshed thread.
  const nlohmann::json incidences = nlohmann::json::array({{{"id", 30}, {"operation", 8}, {"incidence", 30},
                                                            {"activityDate", "2024-03-11 16:05:00"}}});
  // The routes come before the 201, because that answer sets off the fetches. The refreshed thread
  // has the new message 14 first, and that is the one expected in row 0 of the list.
  RouteSync(incidences, nlohmann::json::array({
                            MessageJson(14, 30, kDriver, kOffice, "", "Foto enviada; gracias", "Lucía Martín"),
                            MessageJson(11, 30, kOffice, kDriver, "12/03/2024 09:00:05", "¿Puede mandar una foto?",
                                        "Oficina Velmora"),
                        }));
  http.Respond(http.OldestPending(), 201, Created(14));
  Settle();
  EXPECT_TRUE(Shown("MessagesForm"));
  EXPECT_FALSE(Shown("RegisterIncidenceForm"));
  EXPECT_FALSE(FormShows("ShowMessagePanel"));
  ASSERT_NE(ListRow(0), nullptr);
  EXPECT_EQ(ListRow(0)->Message->Text(), "Foto enviada; gracias");
  // Message 14 has no read date, but it was written by the driver, so it does not count as unread.
  EXPECT_FALSE(ListRow(0)->ShowsUnread());
  // Message 11 was never opened in this test; its read date comes with the refreshed data, which
  // shows that the list no longer uses the old cache.
  EXPECT_FALSE(ListRow(1)->ShowsUnread());

  // The dashboard counts what the refresh brought: nothing unread is left.
  ASSERT_TRUE(TapPath("MessagesForm/BackBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("DashboardForm/MessagesBadge"));
}

TEST_F(RegisterIncidenceTest, ARefusedReplyKeepsTheOverlayAndItsTextAndCanBeSentAgain) {
  // The dialog is a fixed first sentence, a blank line and a reason. The reason is the server's
  // own when the body has one; an empty body gets the client's general sentence instead.
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::string shown;
  } cases[] = {
      {"the server's reason", 403, Refusal(403, "La incidencia está cerrada"),
       "Ha ocurrido un error al enviar la respuesta\n\nLa incidencia está cerrada"},
      {"a server failure", 500, Refusal(500, "Fallo en el servidor"),
       "Ha ocurrido un error al enviar la respuesta\n\nFallo en el servidor"},
      {"no reason given", 500, "", "Ha ocurrido un error al enviar la respuesta\n\n"
                                   "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
  };
  auto incidence = AddIncidence(30);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the session and the token back before each case, so that no case depends on what the
    // answers of the one before did to them.
    secure.SetInt(StorageKeys::kSessionId, 4);
    secure.SetText(StorageKeys::kAccessToken, "access-token-1");
    OpenIncidence(*incidence);
    ASSERT_TRUE(Tap("ReplyBtn"));
    Frame();
    Form().MessageTA->SetText("Sigo esperando la grúa");
    ASSERT_TRUE(Tap("SaveReplyBtn"));
    const std::size_t sent = Sent();
    http.Respond(http.OldestPending(), c.status, c.body);
    EXPECT_EQ(Said(), c.shown);
    EXPECT_EQ(SaidTitle(), "INCIDENCIA 2024-03-11");
    // The log names the kind of failure by status: the 403 is written as MALFORMED_REQUEST and the
    // 500 as NO_CONNECTION.
    EXPECT_TRUE(log.Contains(Level::Error, c.status == 500 ? "NO_CONNECTION: Fallo" : "MALFORMED_REQUEST: La incidencia"));
    Answer("OkBtn");
    EXPECT_TRUE(Shown("RegisterIncidenceForm"));
    EXPECT_TRUE(FormShows("ShowMessagePanel"));
    EXPECT_TRUE(FormShows("SaveReplyBtn"));
    EXPECT_EQ(Form().MessageTA->Text(), "Sigo esperando la grúa");
    EXPECT_FALSE(Form().MessageTA->ReadOnly());
    EXPECT_TRUE(Form().SaveReplyBtn->Interactable());
    ASSERT_TRUE(Tap("SaveReplyBtn"));
    EXPECT_EQ(Sent(), sent + 1) << "sent again";
    EXPECT_EQ(BodyOf(Sent() - 1)["message"], "Sigo esperando la grúa");
    // The second attempt is answered as well, since OldestPending would otherwise pick it in the
    // next case. It fails again so that the form stays put until OpenList.
    http.Respond(http.OldestPending(), 500, Refusal(500, "Fallo"));
    Answer("OkBtn");
    OpenList();
  }
}

// The office has the reply even though the data could not be fetched
// after it: the overlay closes as after a success, so that it is not sent
// twice, and the dialog says what happened.
TEST_F(RegisterIncidenceTest, AReplyTakenButNotRefreshedCountsAsSentAndSaysSo) {
  AddIncidence(30);
  AddMessage(11, 30, kOffice, kDriver, "", "¿Puede mandar una foto?");
  OpenList();
  ASSERT_TRUE(TapPath("MessagesForm/MessageItem0"));
  Run(1.0);
  ASSERT_TRUE(Shown("RegisterIncidenceForm"));
  ASSERT_TRUE(Tap("ReplyBtn"));
  Frame();
  Form().MessageTA->SetText("Foto enviada");
  const std::size_t before = Sent();
  ASSERT_TRUE(Tap("SaveReplyBtn"));
  http.Respond(http.OldestPending(), 201, Created(14));
  // The 201 has already started the synchronisation, whose first fetch is the vehicles. Checking
  // the address makes sure that the failure below hits the refresh and not the reply.
  ASSERT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles");
  http.FailTransport(http.OldestPending(), Platform::TransportFailure::ConnectionClosed);
  Run(2.0);

  EXPECT_EQ(Said(),
            "La respuesta se ha enviado, pero no se han podido actualizar los datos.\n\n"
            "El servidor ha cerrado la conexión.\n\nPulse Actualizar para ver los datos al día.");
  EXPECT_EQ(SaidTitle(), "INCIDENCIA 2024-03-11");
  EXPECT_FALSE(Shown("RegisterIncidenceForm"));
  EXPECT_FALSE(FormShows("ShowMessagePanel"));
  EXPECT_TRUE(Shown("MessagesForm")) << "back where the incidence was opened from";
  EXPECT_TRUE(log.Contains(Level::Error, "El servidor ha cerrado la conexión."));
  std::size_t posts = 0;
  // Adds one for each POST, as a true comparison counts as 1. The fetches of the refresh are not
  // POSTs, so a total of 1 means the reply went out exactly once.
  for (std::size_t i = before; i < Sent(); ++i) posts += http.SentAt(i).request.method == "POST";
  EXPECT_EQ(posts, 1u);
  Answer("OkBtn");
  EXPECT_TRUE(Shown("MessagesForm"));
  // The failed first fetch ends the synchronisation: no other fetch is left waiting.
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(RegisterIncidenceTest, AReplyThatFindsTheSessionGoneEndsOnTheLoginScreen) {
  auto incidence = AddIncidence(30);
  secure.SetInt(StorageKeys::kSessionId, 4);
  secure.SetText(StorageKeys::kAccessToken, "access-token-1");
  OpenIncidence(*incidence);
  ASSERT_TRUE(Tap("ReplyBtn"));
  Frame();
  Form().MessageTA->SetText("Sigo esperando la grúa");
  ASSERT_TRUE(Tap("SaveReplyBtn"));
  // The token is refused and there is no refresh token to renew it with.
  http.Respond(http.OldestPending(), 401, Refusal(401, "Accesstoken expirado"));
  Run(0.1);
  EXPECT_EQ(SaidTitle(), "INCIDENCIA 2024-03-11");
  // rfind with position 0 can only match at the very start, so this asks whether the text begins
  // with the sentence. The whole text is printed if it does not.
  EXPECT_EQ(Said().rfind("Su sesión ha caducado", 0), 0u) << Said();
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken, "x"), "");  // forgotten
  Answer("OkBtn");
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("RegisterIncidenceForm"));
}

// Covers the three outcomes of saving in turn: refused for lack of text, registered alone, and
// registered and then followed by its photo. The routes set for the second also serve the refresh
// of the third.
TEST_F(RegisterIncidenceTest, ANewIncidenceIsRegisteredWithItsMessageAndItsOptionalPhoto) {
  OpenNewIncidence();
  const std::size_t before = Sent();
  // Nothing, or only blanks, is not an incidence.
  for (const char* typed : {"", " \n"}) {
    Form().MessageEd->SetText(typed);
    ASSERT_TRUE(Tap("SaveBtn"));
    EXPECT_EQ(Said(), "Revisa el mensaje, no puede estar vacío");
    EXPECT_EQ(SaidTitle(), "REGISTRAR INCIDENCIA");
    Answer("OkBtn");
  }
  EXPECT_EQ(Sent(), before);

  // Without a photo: one registration, then the refresh and the dashboard.
  RouteSync(nlohmann::json::array(), nlohmann::json::array());
  // The marker "[att]" is dropped wherever it was typed, while the semicolon after it stays.
  Form().MessageEd->SetText("Rueda pinchada[att]; en la A-7");
  ASSERT_TRUE(Tap("SaveBtn"));
  ASSERT_EQ(Sent(), before + 1);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/activities");
  nlohmann::json expected = FreshActivity();
  // Operation 8 is the incidence, and vehicle 4 is the driver's vehicle in the cache; neither is
  // typed on the form.
  expected["operation"] = 8;
  expected["vehicle"] = 4;
  expected["units"] = 1;
  expected["payload"] = "Rueda pinchada; en la A-7";  // a typed marker never reaches the payload
  EXPECT_EQ(BodyOf(Sent() - 1), expected);
  EXPECT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(Sent(), before + 1) << "a second tap sends nothing";
  http.Respond(http.OldestPending(), 201, Created(57));
  Settle();
  EXPECT_TRUE(Shown("DashboardForm"));
  // Without a photo the registration must go straight on to the refresh.
  EXPECT_EQ(RequestsTo("/attachment"), 0u);

  // With a photo: the same body, then the photo for the new activity.
  OpenNewIncidence();
  files.PutOutside("/camera/rueda.jpg", Jpeg("rueda"));
  ASSERT_TRUE(Tap("AddPhotoBtn"));
  // Worked out right after the tap, before a frame can move the clock on, and compared below with
  // both the entry waiting for upload and the file name sent.
  const std::string photo = PhotoNameNow();
  ASSERT_TRUE(Deliver("/camera/rueda.jpg"));
  Frame();
  EXPECT_EQ(Form().Photo()->UploadPhoto(), "0;" + photo);
  EXPECT_TRUE(FormShows("ViewPhotoBtn"));
  Form().MessageEd->SetText("Golpe en la puerta");
  const std::size_t second = Sent();
  ASSERT_TRUE(Tap("SaveBtn"));
  // The rest of the expected body is kept from the first incidence, so a trace of the photo in any
  // field would make the comparison fail.
  expected["payload"] = "Golpe en la puerta";
  EXPECT_EQ(BodyOf(second), expected) << "the photo never travels in the body";
  http.Respond(http.OldestPending(), 201, Created(58));
  Frame();
  // Two requests, the registration and the upload. The upload cannot go first, as its address
  // needs the id 58 from the registration's answer.
  ASSERT_EQ(Sent(), second + 2);
  const auto& upload = http.Last().request;
  EXPECT_EQ(upload.url, "https://prod.test/api/v1/activities/58/attachment");
  ASSERT_TRUE(upload.file.has_value());
  EXPECT_EQ(upload.file->fieldName, "attachmentFile");
  EXPECT_EQ(upload.file->fileName, photo);
  EXPECT_EQ(upload.file->bytes, Jpeg("rueda"));
  http.Respond(http.OldestPending(), 201,
               nlohmann::json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "3_" + photo}}}}.dump());
  Settle();
  // If the dashboard is not reached, the failure prints the dialog's text, which usually tells
  // why.
  EXPECT_TRUE(Shown("DashboardForm")) << (Shown("Dialog") ? manager().Dialog->Message->Text() : "");
  EXPECT_FALSE(Shown("Dialog"));
}

// The way back depends on where the form was opened from: a new incidence returns to the
// dashboard, while EditActivity is given the section, and History returns to ReportForm.
TEST_F(RegisterIncidenceTest, CancelLeavesForWhereTheFormWasOpenedFrom) {
  auto incidence = AddIncidence(30);
  OpenNewIncidence();
  ASSERT_TRUE(Tap("CancelBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));

  // From the history, its Cancel-edit returns there.
  manager().EditActivity(*incidence, S::History);
  Run(1.0);
  ASSERT_TRUE(Shown("RegisterIncidenceForm"));
  ASSERT_TRUE(Tap("CancelEditBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("ReportForm"));
}

}  // namespace
}  // namespace Velmora::Testing
