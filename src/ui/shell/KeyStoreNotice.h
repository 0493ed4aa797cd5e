#pragma once

namespace Velmora {

class DialogUI;

namespace Platform {
class SecureStore;
}

// Tells the driver, once per run, that the session will not outlast the app
// because the system's key store cannot be reached (the log alone would
// leave them wondering why they must log in every time).
class KeyStoreNotice {
 public:
  static constexpr const char* kTitle = "Iniciar sesión";
  static constexpr const char* kMessage =
      "No se ha podido acceder al almacén de claves del sistema. La sesión solo se mantendrá mientras la "
      "aplicación esté abierta.";

  // Shows the notice in the dialog when the store is unavailable and it has
  // not been shown yet; true when it showed it.
  bool ShowIfNeeded(const Platform::SecureStore& store, DialogUI& dialog);

 private:
  bool _shown = false;
};

}  // namespace Velmora
