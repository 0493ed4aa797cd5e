#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Activity.h"
#include "scene/Button.h"
#include "ui/AppFixture.h"
#include "ui/forms/KitForm.h"

namespace Velmora::Testing {

// The whole app on fakes with a KitForm added to its scene, past start-up
// (the login screen shows), a driver and a vehicle in the client's cache.
class KitFixture : public AppFixture {
 protected:
  void SetUp() override;
  // Makes the form; call once, before opening it.
  KitForm& MakeForm(KitForm::Options options);
  // A form on the delivery's rules, its receipt photo required and loaded
  // from the opened activity.
  KitForm::Options RequiredPhotoForm();
  // A form on the close day's rules (no view-only mode, back to the
  // dashboard), its photo optional and never loaded; its keypad the close
  // day's.
  KitForm::Options OptionalPhotoForm();
  // Shows the form for a new record (-1) or an activity, and lets it settle.
  void Open(int activityId = -1);
  // Puts an activity at the head of the cached list (newest); with
  // `viewOnly` a closed day follows it, so that it opens view-only.
  std::shared_ptr<Models::Activity> Cache(int id, Operations kind, const std::string& attachments = "",
                                          bool viewOnly = false, const std::string& payload = "Gasoil");

  // Taps a node of the form by name; false when it is not there, not shown
  // or not interactable.
  bool Tap(const std::string& name);
  bool FormShows(const std::string& name);
  // The footer of the screen `root` as "C S CE SE D", "-" for a hidden
  // button (Cancel, Save, Cancel-edit, Save-edit, Delete).
  std::string FooterOf(const std::string& root);

  static std::string Jpeg(const std::string& tag) { return "\xFF\xD8\xFF " + tag; }
  // The camera hands over the picture at `path` (outside private storage);
  // unless `loadable` is false, it can load the copy made under the name the
  // clock gives now. False when no picture was asked for.
  bool Deliver(const std::string& path, bool loadable = true);
  std::string PhotoNameNow() const;
  std::size_t RequestsTo(const std::string& urlPart) const;

  // What reached the server: the bodies posted to the activities resource,
  // in order, as JSON; the last of them (null for none); how many.
  std::vector<nlohmann::json> ActivityBodies() const;
  nlohmann::json LastActivityBody() const;
  std::size_t ActivityPosts() const;
  // The photo uploads sent so far, as "activity id:file name".
  std::vector<std::string> Uploads() const;

  KitForm* form = nullptr;
};

}  // namespace Velmora::Testing
