/*
 * Turns the command line into an AppOptions value, or into the first error met, and holds the text
 * of --help. The parser walks the arguments once: a name in the flag table sets a bool, any other
 * known name receives a text. Window size and camera are gathered as raw text and, like the two
 * server roots, are checked only after the walk, so a repeated option counts with its last value.
 * On an error the options may be partly filled, so callers have to look at the error first.
 */
#include "automation/AppOptions.h"

#include <charconv>
#include <map>

namespace Velmora::App {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  // compare clips the range to the text's length, so a text shorter than the prefix is simply
  // unequal.
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A server root the client can put resource paths after: http or https, a
// host, and a trailing slash (added when missing).
bool NormaliseRoot(std::string& root) {
  std::string rest;
  if (StartsWith(root, "http://")) {
    rest = root.substr(7);
  } else if (StartsWith(root, "https://")) {
    rest = root.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/') return false;
  for (char c : root) {
    // The cast keeps UTF-8 bytes above 127 from turning negative and being refused along with the
    // spaces. A '?' or '#' would put a resource path added later into the query or fragment.
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#') return false;
  }
  if (root.back() != '/') root += '/';
  return true;
}

// Both parts must be whole decimal numbers in range: "450x800" gives 450 and 800, while
// "450x800px" fails because from_chars stops before the end of its part. Width and height may
// already be overwritten when this returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const std::string& part, int& out) {
    const auto* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 100 && out <= 8000;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  // The pointers lead into parsed.options, so a match writes its option directly.
  const std::map<std::string, bool*> flags = {
      {"--development", &o.development},
      {"--headless", &o.headless},
      {"--automation", &o.automation},
      {"--help", &o.help},
      {"-h", &o.help},
  };
  const std::map<std::string, std::string*> texts = {
      {"--dev-root", &o.devRoot},         {"--prod-root", &o.prodRoot}, {"--data", &o.dataDir},
      {"--version-text", &o.versionText}, {"--ca-file", &o.caFile},
  };
  std::string windowSize;
  std::string camera;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    if (StartsWith(name, "--")) {
      // Only the first '=' splits, so a value may contain more of them.
      if (const auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasValue = true;
      }
    }
    if (auto flag = flags.find(name); flag != flags.end()) {
      if (hasValue) {
        parsed.error = name + " takes no value";
        return parsed;
      }
      *flag->second = true;
      continue;
    }
    std::string* target = nullptr;
    if (auto text = texts.find(name); text != texts.end()) target = text->second;
    if (name == "--window-size") target = &windowSize;
    if (name == "--camera") target = &camera;
    if (target == nullptr) {
      parsed.error = "unknown option: " + args[i];
      return parsed;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) {
        parsed.error = name + " needs a value";
        return parsed;
      }
      // The next argument is consumed whatever it looks like, and the loop then skips it: "--data
      // --headless" makes "--headless" the data folder.
      value = args[++i];
    }
    if (value.empty()) {
      // An empty value would silently mean the default.
      parsed.error = name + " needs a value";
      return parsed;
    }
    *target = value;
  }
  for (auto* root : {&o.devRoot, &o.prodRoot}) {
    if (!root->empty() && !NormaliseRoot(*root)) {
      parsed.error = "not a server root (http:// or https:// and a host): " + *root;
      return parsed;
    }
  }
  if (!camera.empty()) {
    const std::map<std::string, CameraOption> cameras = {
        {"auto", CameraOption::Auto}, {"files", CameraOption::Files}, {"none", CameraOption::None}};
    auto it = cameras.find(camera);
    if (it == cameras.end()) {
      parsed.error = "--camera is auto, files or none: " + camera;
      return parsed;
    }
    o.camera = it->second;
  }
  if (!windowSize.empty() && !ParseSize(windowSize, o.windowWidth, o.windowHeight)) {
    parsed.error = "--window-size wants WIDTHxHEIGHT, 100 to 8000 each: " + windowSize;
    return parsed;
  }
  return parsed;
}

// The defaults and modes named here are written out by hand, so a change to AppOptions or the
// parser needs one here too.
std::string AppUsage() {
  return R"(usage: velmora [options]

The Velmora driver app.

  --dev-root URL       root of the development server (default: the build's)
  --prod-root URL      root of the production server (default: the build's)
  --development        start on the development server (stored like the
                       login screen's switch)
  --data DIR           private storage and settings (default: the platform's
                       data folder for the app)
  --version-text T     the version the app reports as its own
  --ca-file FILE       also trust the CA certificates of this PEM file
  --window-size WxH    size of the window (default 450x800)
  --camera MODE        auto: the device's camera, or an image file chooser
                       where there is none (default); files: always the
                       chooser; none: a device without a camera
  --headless           run without a window
  --automation         read JSON requests on stdin, one per line, and answer
                       each with one JSON line on stdout (logs go to stderr)
  -h, --help           show this text

Environment: QT_QPA_PLATFORM=offscreen renders without a display (screenshots
still work); the app picks the software renderer there by itself.
)";
}

}  // namespace Velmora::App
