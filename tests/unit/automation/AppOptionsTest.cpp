// The app's command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/AppOptions.h"

namespace Velmora::App {
namespace {

// Hands argument lists to ParseAppOptions and checks the ParsedOptions that comes back: an empty
// error with the options filled in, or the exact error text for an argument it can't use. The
// cases run from a full command line, through an empty one, to one refusal per row.
TEST(AppOptions, ReadsEveryOption) {
  const ParsedOptions parsed = ParseAppOptions(
      {"--dev-root", "http://127.0.0.1:8080", "--prod-root=https://api.example.es/v/", "--data", "/tmp/d",
       "--version-text", "0.9.0", "--ca-file", "/etc/ca.pem", "--development", "--headless", "--automation",
       "--window-size", "720x1280", "--camera", "none"});
  ASSERT_EQ(parsed.error, "");
  const AppOptions& o = parsed.options;
  EXPECT_EQ(o.devRoot, "http://127.0.0.1:8080/");  // the trailing slash the client needs
  // A root that already ends in a slash comes back as it was. This one also arrives in the
  // --name=value form, while --dev-root takes its value from the next argument.
  EXPECT_EQ(o.prodRoot, "https://api.example.es/v/");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.versionText, "0.9.0");
  EXPECT_EQ(o.caFile, "/etc/ca.pem");
  EXPECT_TRUE(o.development && o.headless && o.automation);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_EQ(o.camera, CameraOption::None);
  EXPECT_EQ(ParseAppOptions({"--camera=files"}).options.camera, CameraOption::Files);
}

TEST(AppOptions, DefaultsLeaveEverythingToTheBuild) {
  const ParsedOptions parsed = ParseAppOptions({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.devRoot.empty() && parsed.options.dataDir.empty());
  EXPECT_FALSE(parsed.options.headless || parsed.options.automation || parsed.options.development);
  EXPECT_EQ(parsed.options.windowWidth, 450);
  EXPECT_EQ(parsed.options.windowHeight, 800);
  EXPECT_EQ(parsed.options.camera, CameraOption::Auto);
  // Help is reported as an option, not as an error.
  EXPECT_TRUE(ParseAppOptions({"-h"}).options.help);
}

TEST(AppOptions, RefusesWhatItCannotUse) {
  // Each row pairs the arguments with the whole error text. A size can fail on shape, as 450 has
  // no height, or on range, as 20x30 has both numbers under 100.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fast"}, "unknown option: --fast"},
      {{"--data"}, "--data needs a value"},
      {{"--data="}, "--data needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--dev-root", "ftp://x/"}, "not a server root (http:// or https:// and a host): ftp://x/"},
      {{"--prod-root", "https://"}, "not a server root (http:// or https:// and a host): https://"},
      {{"--prod-root", "https://a.es/?x=1"}, "not a server root (http:// or https:// and a host): https://a.es/?x=1"},
      {{"--window-size", "450"}, "--window-size wants WIDTHxHEIGHT, 100 to 8000 each: 450"},
      {{"--window-size", "20x30"}, "--window-size wants WIDTHxHEIGHT, 100 to 8000 each: 20x30"},
      {{"--camera", "front"}, "--camera is auto, files or none: front"},
      {{"--camera"}, "--camera needs a value"},
  };
  // The first argument is printed on failure to tell the rows apart, so a row can't have an empty
  // argument list.
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseAppOptions(args).error, error) << args[0];
}

}  // namespace
}  // namespace Velmora::App
