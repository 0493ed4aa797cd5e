/*
 * Registers raw GET routes whose handlers fill the response themselves instead of returning a
 * Reply. Attachments are read by name from the file storage, the package comes from
 * ApplicationInfo, and the recovery page is a constant below. The handlers capture `this`, so this
 * object must outlive the routes.
 */
#include "PublicRoutes.h"

#include <cctype>

namespace VelmoraDev {

namespace {

// The form never reaches the server: its onsubmit handler unhides the confirmation and returns
// false, which cancels the submission. The confirmation therefore appears for any address the
// browser accepts.
constexpr const char* kRecoveryPage = R"(<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Recuperar contraseña · Velmora</title>
<style>
body { font-family: "DejaVu Sans", sans-serif; max-width: 28em; margin: 2em auto; padding: 0 1em; color: #222; }
h1 { font-size: 1.4em; color: #2b4a7a; }
label, input, button { display: block; width: 100%; box-sizing: border-box; margin-top: .5em; }
input, button { padding: .6em; font-size: 1em; }
.nota { color: #666; font-size: .9em; margin-top: 2em; }
</style>
</head>
<body>
<h1>Recuperar contraseña</h1>
<p>Escriba el correo electrónico con el que inicia sesión en la aplicación. Le enviaremos un enlace para crear una contraseña nueva.</p>
<form onsubmit="document.getElementById('enviado').hidden = false; return false;">
<label for="email">Correo electrónico</label>
<input id="email" name="email" type="email" autocomplete="email" required>
<button type="submit">Enviar enlace</button>
</form>
<p id="enviado" hidden>Si el correo está registrado, recibirá el enlace en unos minutos.</p>
<p class="nota">Servidor de desarrollo: no se envía ningún correo. Si necesita ayuda, contacte con la oficina.</p>
</body>
</html>
)";

// Goes by the ending alone, not the bytes, so "FOTO.JPG" is image/jpeg and a name with another
// ending is a plain byte stream.
std::string ContentType(const std::string& name) {
  auto endsWith = [&](const char* suffix) {
    const std::string s(suffix);
    if (name.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Only the name is lowered, so suffixes must be passed in lower case. The cast is needed
      // because tolower is undefined for negative char values.
      if (std::tolower(static_cast<unsigned char>(name[name.size() - s.size() + i])) != s[i]) return false;
    }
    return true;
  };
  if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
  if (endsWith(".png")) return "image/png";
  return "application/octet-stream";
}

void NotFound(httplib::Response& res) { RouteTable::Send(res, Reply::Error(404, "Archivo no encontrado")); }

}  // namespace

void PublicRoutes::Register(RouteTable& routes) {
  // The group takes one path segment without a slash, and that text is the name looked up in
  // storage.
  routes.Raw("GET", R"(/files/attachments/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1].str();
    const auto bytes = _files.Read(name);
    if (!bytes) return NotFound(res);
    // Stored uploads are only ever served as the picture types they claim.
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(*bytes, ContentType(name));
  });
  routes.Raw("GET", R"(/files/apk/[^/]+)", [this](const httplib::Request& req, httplib::Response& res) {
    // The pattern lets any file name through, but only the exact path ApplicationInfo gives gets
    // the package; the rest get the 404.
    if (req.path != _application.PackagePath()) return NotFound(res);
    res.set_content(ApplicationInfo::PackageBytes(), "application/vnd.android.package-archive");
  });
  routes.Raw("GET", "/reset_pass_form.php", [](const httplib::Request&, httplib::Response& res) {
    RouteTable::SendAsIs(res, kRecoveryPage, "text/html; charset=utf-8");
  });
}

}  // namespace VelmoraDev
