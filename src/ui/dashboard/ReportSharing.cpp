#include "ui/dashboard/ReportSharing.h"

#include <algorithm>
#include <vector>

#include "api/Outbox.h"
#include "core/PrintLayout.h"
#include "platform/Services.h"
#include "ui/dashboard/DailyReportDocument.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

constexpr std::string_view kPrefix = "informe-";
constexpr std::string_view kExtension = ".pdf";

bool IsReportName(const std::string& name) {
  return name.size() > kPrefix.size() + kExtension.size() && name.starts_with(kPrefix) && name.ends_with(kExtension);
}

}  // namespace

ReportSharing::Outcome ReportSharing::Share(bool operationsWaiting) {
  Outcome outcome;
  Platform::PdfPainter& painter = _services.pdf;
  if (!painter.CanPaint()) {
    _services.log.Warning("Day report not made: no window system to draw it");
    outcome.result = Result::NoScreen;
    return outcome;
  }
  const DailyReportDocument::Report report =
      DailyReportDocument::Build(_api, {operationsWaiting, _services.clock.Now()});
  const Print::PageSize page;
  const std::vector<Print::Page> pages = Print::PrintLayout::Lay(report.document, painter);
  const auto bytes = painter.Paint(report.document.title, page, pages);
  const std::string name = FileName(report.day, report.plate);
  const std::string folder(kFolder);
  Platform::Files& files = _services.files;
  if (!bytes || !files.MakeFolder(folder) || !files.Write(name, *bytes, folder)) {
    _services.log.Error("Day report not written: " + folder + "/" + name);
    outcome.result = Result::NotWritten;
    return outcome;
  }
  outcome.fileName = name;
  _services.log.Info("Day report written: " + folder + "/" + name + " (" + std::to_string(pages.size()) +
                     (pages.size() == 1 ? " page)" : " pages)"));
  KeepNewest(name);
  outcome.result =
      _services.app.ShareFile(files.PathOf(name, folder), std::string(kMime)) ? Result::Shared : Result::NotOpened;
  return outcome;
}

void ReportSharing::KeepNewest(const std::string& written) {
  const std::string folder(kFolder);
  std::vector<std::string> reports;
  for (std::string& name : _services.files.List(folder)) {
    if (IsReportName(name) && name != written) reports.push_back(std::move(name));
  }
  if (reports.size() < kKept) return;
  // The one just written is among those kept, whatever its name.
  std::sort(reports.begin(), reports.end());
  const std::size_t excess = reports.size() - (kKept - 1);
  for (std::size_t i = 0; i < excess; ++i) {
    if (!_services.files.Remove(reports[i], folder)) {
      _services.log.Warning("Old day report not deleted: " + folder + "/" + reports[i]);
    }
  }
}

std::string ReportSharing::Message(const Outcome& outcome) {
  switch (outcome.result) {
    case Result::Shared: return {};
    case Result::NoScreen: return "No se puede crear el informe sin pantalla.";
    case Result::NotWritten: return "No se ha podido crear el informe. Inténtelo de nuevo.";
    case Result::NotOpened: return "No se ha podido abrir el informe. Se ha guardado como " + outcome.fileName + ".";
  }
  return {};
}

std::string ReportSharing::FileName(std::string_view day, std::string_view plate) {
  std::string kept;
  for (const char c : plate) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (plain) kept += c;
  }
  std::string name(kPrefix);
  name += day;
  if (!kept.empty()) name += "-" + kept;
  name += kExtension;
  return name;
}

void ReportSharing::ShareFrom(const Scene::Node& screen) {
  // The report holds only what the server took: the document says so while
  // operations wait on the phone.
  const Velmora::Outbox& queue = Instance::Outbox(screen);
  const bool waiting = queue.SessionOpen() && queue.WaitingCount() > 0;
  const Outcome outcome = ReportSharing(Instance::Api(screen), Instance::Services(screen)).Share(waiting);
  if (outcome.result == Result::Shared) return;
  if (DialogUI* dialog = Instance::Controller(screen).Dialog) {
    dialog->ShowDialog(Message(outcome), DailyReportDocument::kTitle);
  }
}

}  // namespace Velmora
