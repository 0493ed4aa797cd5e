#pragma once

#include <string>
#include <vector>

namespace Velmora::App {

// Which camera the app offers (--camera): the device's where it has one and
// an image file chooser where it has none, always the chooser, or none at
// all. Under --automation the scripted camera stands in for all of them.
enum class CameraOption { Auto, Files, None };

// What the command line asks of the app. Empty texts keep the build's or the
// platform's defaults.
struct AppOptions {
  std::string devRoot;      // --dev-root URL
  std::string prodRoot;     // --prod-root URL
  std::string dataDir;      // --data DIR: private storage and settings
  std::string versionText;  // --version-text T: the running version
  std::string caFile;       // --ca-file FILE: extra CA certificates (PEM)
  bool development = false;  // --development: start on the development server
  bool headless = false;     // --headless: no window
  bool automation = false;   // --automation: JSON lines on stdin and stdout
  bool help = false;         // --help
  CameraOption camera = CameraOption::Auto;  // --camera auto|files|none
  int windowWidth = 450;     // --window-size WxH
  int windowHeight = 800;
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

// `args` are the arguments after the program name.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args);

// The text of --help.
std::string AppUsage();

}  // namespace Velmora::App
