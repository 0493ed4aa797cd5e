#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Velmora {

class VelmoraApi;
namespace Platform {
struct Services;
}
namespace Scene {
class Node;
}

// "Compartir": the day's report written to a PDF in private storage and
// handed to the system (a share sheet on the phone, the PDF viewer on a
// desktop).
class ReportSharing {
 public:
  static constexpr std::string_view kFolder = "informes";
  // Older reports than these, by name, are deleted.
  static constexpr std::size_t kKept = 60;
  static constexpr std::string_view kMime = "application/pdf";

  enum class Result { Shared, NoScreen, NotWritten, NotOpened };
  struct Outcome {
    Result result = Result::NotWritten;
    std::string fileName;  // once written
  };

  ReportSharing(const VelmoraApi& api, Platform::Services& services) : _api(api), _services(services) {}

  // `operationsWaiting`: operations kept on the device still wait to be sent.
  Outcome Share(bool operationsWaiting);

  // What the driver is told of an outcome that is not Shared (titled
  // "Informe del día").
  static std::string Message(const Outcome& outcome);
  // "informe-2027-01-03-4821KLM.pdf": the day, and the plate with only its
  // letters, digits and dashes (no spaces, nothing that could make a path).
  static std::string FileName(std::string_view day, std::string_view plate);

  // The screens' "Compartir": shares the report and says what failed.
  static void ShareFrom(const Scene::Node& screen);

 private:
  // Deletes the oldest reports beyond kKept, never the one just written.
  void KeepNewest(const std::string& written);

  const VelmoraApi& _api;
  Platform::Services& _services;
};

}  // namespace Velmora
