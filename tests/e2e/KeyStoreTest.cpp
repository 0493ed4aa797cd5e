// The real app on a machine whose key store cannot be reached: the driver
// logs in as usual and is told, once, that the session ends with the app.

#include <cstdlib>

#include "E2eTest.h"

namespace Velmora::E2e {
namespace {

class KeyStore : public E2eTest {};

TEST_F(KeyStore, AnUnreachableKeyStoreIsToldAfterTheLogin) {
  // No session bus for the app (this test runs in a process of its own).
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-e2e-bus", 1);
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Dialog", true));
  EXPECT_EQ(app->Text("Dialog/Title"), "Iniciar sesión");
  EXPECT_EQ(app->Text("Dialog/Message"),
            "No se ha podido acceder al almacén de claves del sistema. La sesión solo se mantendrá mientras la "
            "aplicación esté abierta.");
  EXPECT_TRUE(app->Active("DashboardForm"));
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  ASSERT_EQ(QuitApp(), 0);
  EXPECT_NE(AppLog().find("Key store not available"), std::string::npos);
}

}  // namespace
}  // namespace Velmora::E2e
