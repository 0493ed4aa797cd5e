/*
 * Carries release data as plain values, with version codes as numbers beside their names as text.
 * A default or cleared record has zero codes, empty texts and both flags off.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// What the server says about the current release.
struct Application {
  std::int32_t latestVersionCode = 0;
  std::string latestVersionName;
  std::int32_t minimumVersionCode = 0;
  std::string minimumVersionName;
  std::string apkUrl;
  bool mandatory = false;
  std::string releaseNotes;
  bool maintenance = false;
  std::string maintenanceMessage;

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const Application* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // Passes each field's name and a reference to it, in declaration order. A new field must be
  // added here too, or ToString will not print it.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("latestVersionCode", self.latestVersionCode);
    visit("latestVersionName", self.latestVersionName);
    visit("minimumVersionCode", self.minimumVersionCode);
    visit("minimumVersionName", self.minimumVersionName);
    visit("apkUrl", self.apkUrl);
    visit("mandatory", self.mandatory);
    visit("releaseNotes", self.releaseNotes);
    visit("maintenance", self.maintenance);
    visit("maintenanceMessage", self.maintenanceMessage);
  }
};

}  // namespace Velmora::Models
