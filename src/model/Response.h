/*
 * Describes the server's replies as records the JSON code can walk: a common envelope, list
 * results holding rows, and a template that puts one such result or record under `data`. A reader
 * fills the envelope's fields and `data` in one walk, since ResponseWith visits the base fields
 * before its own. The aliases at the end pair the envelope with each kind of data.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "model/Application.h"
#include "model/Attachment.h"
#include "model/Login.h"
#include "model/Message.h"
#include "model/Site.h"
#include "model/User.h"
#include "model/Vehicle.h"

namespace Velmora::Models {

// The envelope of every server reply.
struct Response {
  std::int32_t statusCode = 0;
  bool success = false;
  std::vector<std::string> messages;

  std::string ToString() const;

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("statusCode", self.statusCode);
    visit("success", self.success);
    visit("messages", self.messages);
  }
};

// A list reply's data: how many rows the server found, then the rows under
// the member name of each kind.
#define VELMORA_ROWS_RESULT(Name, Row, member)          \
  struct Name {                                         \
    std::int32_t rows_returned = 0;                     \
    std::vector<Row> member;                            \
    template <class Self, class Visit>                  \
    static void VisitFields(Self& self, Visit& visit) { \
      visit("rows_returned", self.rows_returned);       \
      visit(#member, self.member);                      \
    }                                                   \
  };

// The last argument is both the C++ field and, through #member, the JSON name, so renaming it
// changes which member of the reply is read.
VELMORA_ROWS_RESULT(UserDataResult, User, users)
VELMORA_ROWS_RESULT(VehicleDataResult, Vehicle, vehicles)
VELMORA_ROWS_RESULT(ActivitiesDataResult, Activity, activities)
VELMORA_ROWS_RESULT(SitesDataResult, Site, sites)
VELMORA_ROWS_RESULT(MessagesDataResult, Message, messages)
#undef VELMORA_ROWS_RESULT

// An envelope with one more member, `data`.
template <class Data>
struct ResponseWith : Response {
  // Keeps its default values when the reply has no `data` or a null one, so its content alone does
  // not tell an absent member from an empty one; StreamingReader reports that through `hasData`.
  Data data{};

  // Hides the base version, so without the explicit call to it the status, success flag and
  // messages would be neither read nor written.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    Response::VisitFields(self, visit);
    visit("data", self.data);
  }
};

using ResponseApplication = ResponseWith<Application>;
using ResponseLogin = ResponseWith<LoginResult>;
using ResponseUsers = ResponseWith<UserDataResult>;
using ResponseVehicles = ResponseWith<VehicleDataResult>;
using ResponseActivities = ResponseWith<ActivitiesDataResult>;
using ResponseSites = ResponseWith<SitesDataResult>;
using ResponseAttachment = ResponseWith<Attachment>;
using ResponseMessages = ResponseWith<MessagesDataResult>;

}  // namespace Velmora::Models
