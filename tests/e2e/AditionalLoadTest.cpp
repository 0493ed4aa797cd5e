// The additional load driven as the demo driver would: the quantities and
// the consignment note's photo against what the devserver then holds and the
// dashboard's stock.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// Holds what the test compares against: the photo file with its exact bytes, and fresh readings of
// the server's data made with the demo driver's login.
class AditionalLoad : public E2eTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteSamplePhoto(note, 1));
    // Read in binary, as the bytes are later compared one for one with what the server returns.
    std::ifstream in(note, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    noteBytes = bytes.str();
  }
  ServerView View() const { return ServerView(server->Root(), kDriver, kPassword); }
  // Finds the driver's own id first, then the vehicle assigned to that id. Gives a null value when
  // there is none, which the test has to check before reading fields.
  Json Vehicle() const {
    const ServerView view = View();
    const int driver = view.Data("users/me")["users"][0]["id"].get<int>();
    const Json vehicles = view.Data("vehicles")["vehicles"];
    for (const auto& v : vehicles) {
      if (v["driver"].get<int>() == driver) return v;
    }
    return Json();
  }

  std::string note = dir.File("carta-de-porte.jpg");
  std::string noteBytes;
};

TEST_F(AditionalLoad, TheLoadAndItsPhotoReachTheServerAndTheVehiclesStock) {
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  // The state before the load; the later checks are on differences from it, so they don't depend
  // on the stock the server starts with.
  const Json before = Vehicle();
  ASSERT_TRUE(before.is_object());
  const std::size_t count = View().Data("activities")["activities"].size();

  ExpectOk(app->Tap("DashboardForm/AditionalLoadBtn"));
  ExpectOk(app->WaitFor("AditionalLoadForm", true));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_EQ(app->Text("AditionalLoadForm/vehicleLabel"), before["plate"].get<std::string>());
  EXPECT_EQ(app->Text("AditionalLoadForm/siteLabel"), before["siteName"].get<std::string>());
  // Three of the seven quantities are typed; the others must arrive as 0.
  ExpectOk(app->Type("AditionalLoadForm/butanoEd", "10"));
  ExpectOk(app->Type("AditionalLoadForm/propano35Ed", "2"));
  ExpectOk(app->Type("AditionalLoadForm/camping904Ed", "3"));
  // Refused without the photo of the consignment note.
  ExpectOk(app->Tap("AditionalLoadForm/SaveBtn"));
  ExpectOk(app->WaitForText("Dialog/Message", "Debe añadir la foto de la Carta de Porte"));
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  // From here the app's camera delivers the sample file as the picture taken.
  ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", note}}));
  ExpectOk(app->Tap("AditionalLoadForm/AddPhotoBtn"));
  ExpectOk(app->WaitFor("AditionalLoadForm/ViewPhotoBtn", true));
  ExpectOk(app->Tap("AditionalLoadForm/SaveBtn"));
  ExpectOk(app->WaitFor("AditionalLoadForm", false, 20));
  ExpectOk(app->WaitFor("DashboardForm", true, 20));
  ExpectOk(app->WaitFor("Loading", false, 20));

  // On the server: the load, its payload ending in ";", and the very photo.
  const Json activities = View().Data("activities")["activities"];
  // Stops the test here if the load didn't arrive, since the next line would read some other
  // activity.
  ASSERT_EQ(activities.size(), count + 1);
  // Relies on the server listing the newest activity first.
  const Json& load = activities[0];
  EXPECT_EQ(load["operation"], 10);
  // The seven quantities in the order of the `grown` table below: 10 for "buta", 2 for "pr35" and
  // 3 for "c904".
  EXPECT_EQ(load["payload"], "10;0;2;0;0;3;0;");
  EXPECT_EQ(load["vehicle"], before["id"]);
  const std::string attachments = load["attachments"].get<std::string>();
  const auto split = attachments.find(';');
  ASSERT_NE(split, std::string::npos) << attachments;
  // The part after the first ";" is the name under which the server keeps the photo.
  const HttpResult photo = Request(server->Root(), "GET", "files/attachments/" + attachments.substr(split + 1));
  EXPECT_EQ(photo.status, 200);
  // Compared inside EXPECT_TRUE, so a mismatch doesn't print two whole pictures.
  EXPECT_TRUE(photo.body == noteBytes) << "the consignment note as photographed";

  // The stock on board grew by the load, on the server and the dashboard.
  const Json after = Vehicle();
  const struct {
    const char* counter;
    int added;
  } grown[] = {{"buta", 10}, {"pr11", 0}, {"pr35", 2}, {"glp", 0}, {"c901", 0}, {"c904", 3}, {"c907", 0}};
  // Each name serves twice: as the field on the server and, with "Label" added, as the dashboard's
  // label. Counters with 0 added are checked too, so a quantity booked to the wrong one is
  // noticed.
  for (const auto& g : grown) {
    SCOPED_TRACE(g.counter);
    EXPECT_EQ(after[g.counter].get<int>(), before[g.counter].get<int>() + g.added);
    EXPECT_EQ(app->Text(std::string("DashboardForm/") + g.counter + "Label"),
              std::to_string(after[g.counter].get<int>()));
  }
  // The app must also close normally, with exit code 0.
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
