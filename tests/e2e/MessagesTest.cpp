// The message list, an incidence's thread, the reply and a new incidence,
// against what the devserver holds.

#include <QColor>
#include <QImage>

#include <functional>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// The tests wait for this exact text in the top row to know that the list has been refreshed, so
// it must differ from the demo's own messages, or the wait would end too early.
constexpr const char* kReply = "Rueda cambiada. Sigo con el reparto.";

// Two clients share one account here: the app under test, and `view`, which asks the server
// directly. The tests act through the first and compare with the second.
class Messages : public E2eTest {
 protected:
  // The server has to be running before `view` can be built from its address. The fault switches
  // are enabled for all the tests, though a fault is set just in those about refusals.
  void SetUp() override {
    StartServer({"--faults"});
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
    // Messages name people by id, so the driver's own is needed to tell what was sent to or by
    // them.
    driver = view->Data("users/me")["users"][0]["id"].get<int>();
  }

  // Asks the server anew, so two calls can differ. Keep the result in a variable where several
  // values must belong together.
  Json ServerMessages() { return view->Data("messages")["messages"]; }
  Json ServerActivities() { return view->Data("activities")["activities"]; }
  // The position of the first message the predicate picks, in the server's
  // order (which is the app's); -1 when none.
  int IndexOf(const std::function<bool(const Json&)>& pick) {
    // One copy for the whole loop, so the index returned belongs to a single answer.
    const Json messages = ServerMessages();
    for (std::size_t i = 0; i < messages.size(); ++i) {
      if (pick(messages[i])) return static_cast<int>(i);
    }
    return -1;
  }
  // An unread message has an empty string in readAt, not a null, which get<std::string>() would
  // reject by throwing.
  bool UnreadToDriver(const Json& m) { return m["recipient"] == driver && m["readAt"].get<std::string>().empty(); }
  // Waits, in the app's time, until the server's data passes the check.
  bool ServerComesTo(const std::function<bool()>& check) {
    // Up to 200 waits of 0.05 s, about 10 s of the app's time. Waiting through the app lets it go
    // on working between the looks.
    for (int i = 0; i < 200; ++i) {
      if (check()) return true;
      app->Wait(0.05);
    }
    // The last wait of the loop is followed by no look, so this one makes it count.
    return check();
  }
  // The list and the thread name their rows alike, so the screen's name is all that tells them
  // apart.
  std::string Row(const std::string& screen, int index) {
    return screen + "/MessageItem" + std::to_string(index);
  }
  QColor DateColour(const std::string& row) {
    // The colour comes as fractions from 0 to 1, and name() turns it into hex: 198/255, about
    // 0.776, becomes c6, the red part of "#c62828". A fourth component would be ignored.
    const Json colour = app->Get(row + "/Date")["node"]["color"];
    return QColor::fromRgbF(colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>());
  }
  // The list, then the incidence of the list's row `index`.
  void OpenThreadOf(int index) {
    // Starts from the dashboard. The 0.7 s pauses let each screen settle before the next tap.
    ExpectOk(app->Wait(0.7));
    ExpectOk(app->Tap("DashboardForm/MessagesBtn"));
    ExpectOk(app->WaitFor(Row("MessagesForm", index), true));
    ExpectOk(app->Wait(0.7));
    ExpectOk(app->Tap(Row("MessagesForm", index)));
    ExpectOk(app->WaitFor("RegisterIncidenceForm/ThreadPanel", true));
    ExpectOk(app->Wait(0.7));
  }
  // Needs the thread open, and returns right after the tap on save: a sent reply leads back to the
  // list and a refused one to a dialog, so the caller waits for the outcome it expects.
  void WriteReply(const std::string& text) {
    ExpectOk(app->Tap("RegisterIncidenceForm/ReplyBtn"));
    ExpectOk(app->WaitFor("RegisterIncidenceForm/MessageHeaderReplyPanel", true));
    ExpectOk(app->Type("RegisterIncidenceForm/MessageTA", text));
    ExpectOk(app->Tap("RegisterIncidenceForm/SaveReplyBtn"));
  }

  std::unique_ptr<ServerView> view;
  int driver = 0;
};

TEST_F(Messages, TheUnreadAnswerShowsRedAndOpeningItConfirmsItOnTheServer) {
  // Looked up before anything is opened, since opening the message makes it read and the predicate
  // would no longer find it.
  const int unread = IndexOf([this](const Json& m) { return UnreadToDriver(m); });
  ASSERT_GE(unread, 0) << "the demo driver has an unread message";
  ExpectOk(app->WaitForText("DashboardForm/MessagesCounter", "1"));
  EXPECT_TRUE(app->Active("DashboardForm/MessagesBadge"));

  OpenThreadOf(unread);
  // Identifies the message later on, when its readAt has changed.
  const int id = ServerMessages()[unread]["id"].get<int>();
  // The thread holds the incidence's messages in the same order: find the
  // row again there.
  const Json messages = ServerMessages();
  const int incident = messages[unread]["incident"].get<int>();
  int row = 0;
  // Counts the earlier messages of the same incidence. With the unread one at index 2 and one of
  // the two before it in its incidence, its row in the thread is 1.
  for (int i = 0; i < unread; ++i) row += messages[i]["incident"] == incident ? 1 : 0;
  const std::string threadRow = Row("RegisterIncidenceForm", row);
  EXPECT_EQ(app->Text(threadRow + "/Message"), messages[unread]["message"]);
  EXPECT_EQ(DateColour(threadRow).name(), "#c62828");

  ExpectOk(app->Tap(threadRow));
  ExpectOk(app->WaitFor("RegisterIncidenceForm/MessageHeaderPanel", true));
  EXPECT_EQ(app->Text("RegisterIncidenceForm/MessageTA"), messages[unread]["message"]);
  EXPECT_EQ(app->Text("RegisterIncidenceForm/MessageSender"), messages[unread]["createdByName"]);
  // The confirmation travels after the message is shown, so the server is asked repeatedly instead
  // of once.
  ASSERT_TRUE(ServerComesTo([&] {
    for (const auto& m : ServerMessages()) {
      if (m["id"] == id) return !m["readAt"].get<std::string>().empty();
    }
    return false;
  })) << server->Log();
  ExpectOk(app->WaitFor(threadRow, true));
  // Gives the row up to 100 waits of 0.05 s, 5 s in all, to change colour. Running out is not an
  // error here; the check below decides.
  for (int i = 0; i < 100 && DateColour(threadRow).name() != "#0b5cad"; ++i) app->Wait(0.05);
  EXPECT_EQ(DateColour(threadRow).name(), "#0b5cad") << "the row turns read";
  EXPECT_NE(app->Text("RegisterIncidenceForm/MessageReadAt"), "");

  // Back through the list, where it is read too, to the dashboard: no badge.
  ExpectOk(app->Tap("RegisterIncidenceForm/CloseMessageBtn"));
  // The overlay has to be gone before the thread's own button beneath it is tapped.
  ExpectOk(app->WaitFor("RegisterIncidenceForm/ShowMessagePanel", false));
  ExpectOk(app->Tap("RegisterIncidenceForm/CancelEditBtn"));
  ExpectOk(app->WaitFor("MessagesForm", true));
  // The index from the start still fits, as no message has been added meanwhile.
  EXPECT_EQ(DateColour(Row("MessagesForm", unread)).name(), "#0b5cad");
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("MessagesForm/BackBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->WaitFor("DashboardForm/MessagesBadge", false));
  EXPECT_EQ(server->Log().find("POST /api/v1/messages 403"), std::string::npos) << server->Log();
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Messages, AReplyReachesTheServerAndShowsInTheThreadAfterTheRefresh) {
  const int before = static_cast<int>(ServerMessages().size());
  // Read before replying: afterwards index 0 is the reply itself.
  const int incident = ServerMessages()[0]["incident"].get<int>();
  OpenThreadOf(0);
  WriteReply(kReply);
  // Sent and refreshed: the screen goes back to the list, the reply on top.
  ExpectOk(app->WaitFor("RegisterIncidenceForm", false));
  ExpectOk(app->WaitFor("MessagesForm", true));
  // Waiting for the text, not just for the list, makes sure the refresh has arrived before the
  // server's data is compared.
  ExpectOk(app->WaitForText("MessagesForm/MessageItem0/Message", kReply));
  const Json messages = ServerMessages();
  ASSERT_EQ(static_cast<int>(messages.size()), before + 1);
  EXPECT_EQ(messages[0]["message"], kReply);
  EXPECT_EQ(messages[0]["createdBy"], driver);
  EXPECT_EQ(messages[0]["incident"], incident);

  // In the thread, the driver's own reply: opening it confirms nothing.
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("MessagesForm/MessageItem0"));
  ExpectOk(app->WaitForText("RegisterIncidenceForm/MessageItem0/Message", kReply));
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("RegisterIncidenceForm/MessageItem0"));
  ExpectOk(app->WaitForText("RegisterIncidenceForm/MessageTA", kReply));
  // Leaves time for a confirmation sent by mistake to reach the server; without it the empty
  // readAt below would prove little.
  ExpectOk(app->Wait(0.5));
  EXPECT_EQ(ServerMessages()[0]["readAt"], "") << "left for the office to read";
  EXPECT_EQ(server->Log().find("POST /api/v1/messages 403"), std::string::npos) << server->Log();
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Messages, AReplyTheServerRefusesKeepsTheOverlayAndItsText) {
  const std::size_t before = ServerMessages().size();
  OpenThreadOf(0);
  // Taken while the thread is open, because the dialog is expected to carry the same title.
  const std::string title = app->Text("RegisterIncidenceForm/TitleLabel");
  // With no "times" given, the fault is used up by the first request, which is why the second save
  // below gets through.
  Fault({{"path", "messages"}, {"method", "POST"}, {"status", 500}});
  WriteReply(kReply);
  ExpectOk(app->WaitFor("Dialog/OkBtn", true));
  EXPECT_EQ(app->Text("Dialog/Message"), "Ha ocurrido un error al enviar la respuesta\n\nFallo simulado");
  EXPECT_EQ(app->Text("Dialog/Title"), title);
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_TRUE(app->Active("RegisterIncidenceForm/ShowMessagePanel"));
  EXPECT_EQ(app->Text("RegisterIncidenceForm/MessageTA"), kReply);
  EXPECT_EQ(ServerMessages().size(), before) << "nothing registered";

  // The switch is off again: the same text goes.
  ExpectOk(app->Tap("RegisterIncidenceForm/SaveReplyBtn"));
  ExpectOk(app->WaitFor("MessagesForm", true));
  ExpectOk(app->WaitForText("MessagesForm/MessageItem0/Message", kReply));
  // One more than before, not two: the refused try left nothing behind.
  EXPECT_EQ(ServerMessages().size(), before + 1);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Messages, ANewIncidenceWithAPhotoReachesTheServerAndItsAcknowledgementTheBadge) {
  const std::string photo = dir.File("rueda.jpg");
  ASSERT_TRUE(WriteSamplePhoto(photo, 3));
  // Read back to compare its dimensions with those of the picture the server hands out.
  QImage picture(QString::fromStdString(photo));
  ASSERT_FALSE(picture.isNull());
  const std::size_t activities = ServerActivities().size();
  // The semicolon must arrive unchanged, as the payload is compared whole.
  const std::string text = "Golpe en la puerta trasera; sin heridos.";

  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("DashboardForm/RegisterIncidenceBtn"));
  ExpectOk(app->WaitFor("RegisterIncidenceForm/MessageEd", true));
  EXPECT_EQ(app->Text("RegisterIncidenceForm/TitleLabel"), "REGISTRAR INCIDENCIA");
  ExpectOk(app->Type("RegisterIncidenceForm/MessageEd", text));
  ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", photo}}));
  ExpectOk(app->Tap("RegisterIncidenceForm/AddPhotoBtn"));
  ExpectOk(app->WaitFor("RegisterIncidenceForm/ViewPhotoBtn", true));
  ExpectOk(app->Tap("RegisterIncidenceForm/SaveBtn"));
  // The form closes once the server has accepted the incidence; after a refusal it stays, as the
  // next test shows.
  ExpectOk(app->WaitFor("RegisterIncidenceForm", false, 20));
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->WaitFor("Loading", false));

  const Json list = ServerActivities();
  ASSERT_EQ(list.size(), activities + 1);
  // The server lists the newest first, so the new incidence is at the front.
  const Json& incidence = list[0];
  EXPECT_EQ(incidence["operation"], 8);
  EXPECT_EQ(incidence["payload"], text);
  EXPECT_EQ(incidence["units"], 1);
  const std::string attachments = incidence["attachments"].get<std::string>();
  const auto separator = attachments.find(';');
  ASSERT_NE(separator, std::string::npos) << "the photo reached the server: " << attachments;
  // What follows the first semicolon is the stored file's name: "x;y.jpg" would be fetched as
  // files/attachments/y.jpg.
  const HttpResult stored = Request(server->Root(), "GET", "files/attachments/" + attachments.substr(separator + 1));
  EXPECT_EQ(stored.status, 200);
  QImage served;
  EXPECT_TRUE(served.loadFromData(reinterpret_cast<const uchar*>(stored.body.data()), static_cast<int>(stored.body.size())));
  EXPECT_EQ(served.size(), picture.size());

  // The office's acknowledgement is unread beside the seeded answer.
  ExpectOk(app->WaitForText("DashboardForm/MessagesCounter", "2"));
  EXPECT_TRUE(app->Active("DashboardForm/MessagesBadge"));
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Messages, ARefusedIncidenceIsToldAndNothingIsRegistered) {
  const std::size_t activities = ServerActivities().size();
  // Refuses the registration itself; the activities the test reads with GET are not affected.
  Fault({{"path", "activities"}, {"method", "POST"}, {"status", 409}});
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("DashboardForm/RegisterIncidenceBtn"));
  ExpectOk(app->WaitFor("RegisterIncidenceForm/MessageEd", true));
  ExpectOk(app->Type("RegisterIncidenceForm/MessageEd", "Pinchazo"));
  ExpectOk(app->Tap("RegisterIncidenceForm/SaveBtn"));
  ExpectOk(app->WaitForText("Dialog/Title", "Registrar operación"));
  const std::string message = app->Text("Dialog/Message");
  // Searched for within the message, as the dialog may put its own words around the server's
  // reason.
  EXPECT_NE(message.find("Fallo simulado"), std::string::npos) << message;
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_TRUE(app->Active("RegisterIncidenceForm"));
  EXPECT_EQ(app->Text("RegisterIncidenceForm/MessageEd"), "Pinchazo") << "nothing typed is lost";
  EXPECT_EQ(ServerActivities().size(), activities);
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
