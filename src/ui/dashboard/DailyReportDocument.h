#pragma once

#include <string>

#include "core/DateTime.h"
#include "core/PrintDocument.h"

namespace Velmora {

class VelmoraApi;

// The daily report as a printed document: who and which vehicle, the day's
// date and times, the screens' sections with their captions and column
// heads, the day total, for a closed day what was handed back, and a place
// for the driver to sign. Every figure comes from DailyReportRules, as on
// the screens.
class DailyReportDocument {
 public:
  static constexpr const char* kTitle = "Informe del día";

  struct Inputs {
    // Operations kept on the device wait to be sent: the report says it
    // holds only what the server has.
    bool operationsWaiting = false;
    DateTime generatedAt;
  };

  struct Report {
    Print::Document document;
    std::string day;    // yyyy-MM-dd
    std::string plate;  // as the server has it; empty without a vehicle
  };

  // The report of the day the client's cached activities hold.
  static Report Build(const VelmoraApi& api, const Inputs& inputs);
};

}  // namespace Velmora
