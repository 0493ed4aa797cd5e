// Working without coverage: the start-up that opens on the snapshot of the
// last synchronisation when the server cannot be reached, the flows that
// need the network said at once, and the tries of the way back.
//
// A try is the application check. The first that succeeds runs what the
// start-up skipped, in its order: the check's notice, the session, then what
// the phone kept to send, then the synchronisation; the offline state ends
// with the synchronisation. While offline the tries are the only way out:
// the outbox's sender waits for them.
#include "api/Outbox.h"
#include "api/RetrySchedule.h"
#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/shell/OutboxSender.h"
#include "ui/update/UpdateDialogUI.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

namespace {
constexpr const char* kTryName = "CatchUpTry";
constexpr const char* kRefreshTitle = "Actualizar datos";
constexpr const char* kSendTitle = "Enviar operaciones";
}  // namespace

bool Manager::RefuseOffline(const std::string& title) {
  if (!Api().IsOffline()) return false;
  // The form that asked stays as it was and can be saved again later.
  ReleaseForms();
  Dialog->ShowDialog(kNeedsNetwork, title);
  return true;
}

// ---- The start-up ------------------------------------------------------------

void Manager::OfflineStartLimitReached() {
  if (!_checkInFlight || _openingSnapshot || _snapshotTried) return;
  Instance::Services(*this).log.Info("The application check has not answered yet: looking for the snapshot");
  OpenOffline(std::nullopt);
}

void Manager::OpenOffline(std::optional<std::pair<ErrorCodes, std::string>> failedCheck) {
  _openingSnapshot = true;
  _snapshotTried = true;
  Api().OpenSnapshot([this, failedCheck = std::move(failedCheck)](ErrorCodes error, const std::string&) {
    _openingSnapshot = false;
    if (error == ErrorCodes::NO_ERROR) {
      StartOffline();
      return;
    }
    // No snapshot of this session: the start goes on as without one, with
    // the check's answer once it is there.
    std::optional<std::pair<ErrorCodes, std::string>> answer = failedCheck ? failedCheck : _lateCheck;
    _lateCheck.reset();
    if (answer) CheckAppinfoResult(answer->first, answer->second);
  });
}

void Manager::StartOffline() {
  Loading->Hide();
  _dataLoaded = true;
  ChangeSection(Sections::Dashboard, Sections::None);
  // The driver's queue: what waits shows, and a save of its kinds is kept.
  Sender->SessionStarted();
  ResetCatchUp();
  if (_lateCheck) {
    // The check answered while the snapshot was read: that was the first try.
    const auto [error, msg] = *_lateCheck;
    _lateCheck.reset();
    _catchUp.running = true;
    CatchUpCheckResult(_catchUp.round, error, msg);
  } else if (_checkInFlight) {
    _catchUp.running = true;
    _startupCheckRound = _catchUp.round;
  } else {
    ScheduleTry();
  }
}

// ---- The offline state --------------------------------------------------------

void Manager::OnOfflineChanged() {
  if (Api().IsOffline()) {
    // Coverage lost during the day (the snapshot's opening starts its own).
    if (!_catchUp.running && !_openingSnapshot) {
      _catchUp.failedTries = 0;
      ScheduleTry();
    }
  } else {
    CancelInvoke(kTryName);
    _catchUp.failedTries = 0;
    _catchUp.noticeWaiting = false;
    // Ended by anything but the catch-up's own synchronisation (a login, a
    // closed session): what a try still had on its way no longer counts.
    if (!_catchUp.syncing) ResetCatchUp();
  }
  if (DashboardForm->ActiveInHierarchy()) DashboardForm->ShowOfflineState();
}

void Manager::ResetCatchUp() {
  // A start-up check still on its way keeps its old round: its answer is
  // dropped too.
  ++_catchUp.round;
  _catchUp.running = false;
  _catchUp.byDriver = false;
  _catchUp.sendNow = false;
  _catchUp.syncing = false;
  _catchUp.noticeWaiting = false;
}

const char* Manager::CatchUpTitle() const { return _catchUp.sendNow ? kSendTitle : kRefreshTitle; }

void Manager::ScheduleTry() {
  CancelInvoke(kTryName);
  Invoke(kTryName, RetryDelaySeconds(_catchUp.failedTries), [this] { TryServerAgain(TryBy::Nobody); });
}

// ---- A try and what follows it --------------------------------------------------

void Manager::TryServerAgain(TryBy by) {
  if (!Api().IsOffline()) return;
  const bool byDriver = by != TryBy::Nobody;
  if (byDriver) {
    // The last tap says how the try ends for the driver.
    _catchUp.byDriver = true;
    _catchUp.sendNow = by == TryBy::SendNow;
    Loading->Show();
  }
  // A try never overlaps another request: the one on its way answers for
  // the driver too.
  if (_catchUp.running) {
    if (byDriver && _catchUp.noticeWaiting) ShowCatchUpNotice(_catchUp.round);
    return;
  }
  CancelInvoke(kTryName);
  _catchUp.running = true;
  const int round = ++_catchUp.round;
  // Held until the try ends, so that the sender's requests never come in
  // between its steps.
  Request([this, round] {
    Api().GetApplicationInfo(
        [this, round](ErrorCodes error, const std::string& msg) { CatchUpCheckResult(round, error, msg); });
  });
}

void Manager::CatchUpCheckResult(int round, ErrorCodes error, const std::string& msg) {
  if (round != _catchUp.round) return;
  const auto& application = Api().application;
  if (error != ErrorCodes::NO_ERROR || !application) {
    CatchUpFailed(error == ErrorCodes::NO_ERROR ? ErrorCodes::NO_CONNECTION : error, msg);
    return;
  }
  if (!application->maintenance && application->latestVersionName == Instance::Services(*this).app.VersionText()) {
    CatchUpSession(round);
    return;
  }
  // A notice, as at start-up. One the driver did not ask for waits until
  // the dashboard shows.
  if (_catchUp.byDriver || DashboardForm->ActiveInHierarchy()) {
    ShowCatchUpNotice(round);
  } else {
    _catchUp.noticeWaiting = true;
  }
}

void Manager::ShowWaitingNotice() {
  if (_catchUp.noticeWaiting) ShowCatchUpNotice(_catchUp.round);
}

void Manager::ShowCatchUpNotice(int round) {
  _catchUp.noticeWaiting = false;
  Loading->Hide();
  // Closing a maintenance or mandatory notice quits the app; what the phone
  // keeps stays for the next start. An optional update goes on.
  UpdateDialogForm->ShowUpdateDialog([this, round](DialogResult dr) {
    if (dr != DialogResult::OK) {
      ExitApp();
      return;
    }
    if (round != _catchUp.round) return;
    if (_catchUp.byDriver) Loading->Show();
    CatchUpSession(round);
  });
}

void Manager::CatchUpSession(int round) {
  // The stored session, refreshed when its access token has expired.
  Request([this, round] {
    Api().CheckStoredSession([this, round](ErrorCodes error, const std::string& msg) {
      if (round != _catchUp.round) return;
      if (error == ErrorCodes::NO_ERROR) {
        CatchUpQueue(round);
      } else if (error == ErrorCodes::SESSION_EXPIRED) {
        RequestEnded(error);
        Loading->Hide();
        EndDeadSession(msg, CatchUpTitle());
      } else {
        CatchUpFailed(error, msg);
      }
    });
  });
}

// What the phone kept to send goes between the session and the
// synchronisation, so that the lists fetched include it. The try's turn is
// the sender's meanwhile; a pass that stops on the way ends the try as a
// failed one.
void Manager::CatchUpQueue(int round) {
  Velmora::Outbox& queue = Instance::Outbox(*this);
  if (!queue.SessionOpen()) {
    CatchUpSync(round);
    return;
  }
  // The check and the session went through: the sender has its turn, and
  // the try takes it back for the lists.
  RequestEnded(ErrorCodes::NO_ERROR);
  queue.SendPass([this, round](const Velmora::Outbox::PassResult& result) {
    if (round != _catchUp.round) return;
    if (!result.stopped) {
      Request([this, round] { CatchUpSync(round); });
    } else if (result.error == ErrorCodes::SESSION_EXPIRED) {
      Loading->Hide();
      EndDeadSession(result.message, CatchUpTitle());
    } else {
      CatchUpFailed(result.error, result.message);
    }
  });
}

void Manager::CatchUpSync(int round) {
  _catchUp.syncing = true;
  Api().UpdateStorages([this, round](ErrorCodes error, const std::string& msg) {
    if (round != _catchUp.round) return;
    _catchUp.syncing = false;
    if (error == ErrorCodes::SESSION_EXPIRED) {
      RequestEnded(error);
      Loading->Hide();
      EndDeadSession(msg, CatchUpTitle());
      return;
    }
    if (error != ErrorCodes::NO_ERROR) {
      CatchUpFailed(error, msg);
      return;
    }
    const bool byDriver = _catchUp.byDriver;
    const bool sendNow = _catchUp.sendNow;
    _catchUp.running = false;
    _catchUp.byDriver = false;
    _catchUp.sendNow = false;
    RequestEnded(error);
    if (byDriver) {
      Loading->Hide();
      if (sendNow) {
        // As "Enviar ahora" ends: the screen stays, with the new data.
        DataChanged();
      } else {
        // As "Actualizar" always ends.
        ChangeSection(Sections::None, Sections::None);
      }
    } else {
      // Nobody asked: no screen moves, the one in sight shows the new lists.
      DataChanged();
    }
  });
}

void Manager::CatchUpFailed(ErrorCodes error, const std::string& msg) {
  RequestEnded(error);
  const bool byDriver = _catchUp.byDriver;
  const char* title = CatchUpTitle();
  _catchUp.running = false;
  _catchUp.byDriver = false;
  _catchUp.sendNow = false;
  ++_catchUp.failedTries;
  ScheduleTry();
  if (byDriver) {
    Loading->Hide();
    // The check reports no reason of its own when nothing answered.
    ShowError(error, msg.empty() ? kServerUnreachable : msg, title);
  }
}

}  // namespace Velmora
