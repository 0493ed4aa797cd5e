/*
 * Describes a stored file by ids, date and name, without its contents.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// A file stored on the server for an activity.
struct Attachment {
  std::int32_t id = 0;
  std::int32_t activity = 0;
  std::int32_t uploader = 0;
  std::string uploadDate;
  std::string fileName;

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const Attachment* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // The visitor gets references, so with a non-const Self it can fill the record as well as read
  // it. The strings are the names it sees.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("activity", self.activity);
    visit("uploader", self.uploader);
    visit("uploadDate", self.uploadDate);
    visit("fileName", self.fileName);
  }
};

}  // namespace Velmora::Models
