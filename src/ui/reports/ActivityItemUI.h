#pragma once

#include <memory>

#include "api/OutboxEntry.h"
#include "model/Activity.h"
#include "model/Enumerations.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// One row of the activity list: the activity's date and time, its title, a
// stripe in the colour of its kind, a mark when it has a photo, and the
// button that opens it in its own form. Rows are made once and configured
// again each time the list reuses them.
class ActivityItemUI : public Scene::Node {
 public:
  ActivityItemUI();

  // Shows the row for `a` (hides it for none) in the list `list` (Report or
  // History), where its form comes back to. A photo-only row opens its
  // activity for the photo alone.
  void Config(std::shared_ptr<Models::Activity> a, bool onlyEditPhoto, ZidodAzuvuzaAppSections list);
  // Shows the row for an operation kept on the phone: its time, its state
  // and, in place of the edit button, the one that discards it (and, when it
  // is too old to go by itself, the one that sends it anyway). Nothing else
  // about it can be changed.
  void ConfigPending(const OutboxEntry& entry);
  // Opens the activity in the form of its kind.
  void EditBtnClick();
  // Asks, then deletes the kept operation and its photo.
  void DiscardBtnClick();
  void SendAnywayBtnClick();

  bool OnlyEditPhoto() const { return _onlyEditPhoto; }

  Scene::Label* ActivityDate = nullptr;
  Scene::Label* ActivityOperation = nullptr;
  Scene::Image* OperationBG = nullptr;
  Scene::Image* attachmentImg = nullptr;
  // The cached record, so that an edit reaches the record the list shows.
  std::shared_ptr<Models::Activity> currentActivity;
  Scene::Button* EditBtn = nullptr;
  // A kept operation's row: "PENDIENTE", "RECHAZADA" or "CADUCADA"; the
  // server's reason of a refusal; its two buttons.
  Scene::Label* StatusMark = nullptr;
  Scene::Label* RefusalLabel = nullptr;
  Scene::Button* DiscardBtn = nullptr;
  Scene::Button* SendAnywayBtn = nullptr;
  // The kept operation shown; 0 on a row of the server's.
  std::int64_t PendingId() const { return _pendingId; }

  // Row heights: one line of title, and each further line.
  static constexpr float kHeight = 160;
  static constexpr float kLineHeight = 56;
  // The most a refusal shows: two lines.
  static constexpr std::size_t kRefusalChars = 64;

 private:
  // Long titles wrap: the row grows by the lines they take, and by the
  // refusal and the send-anyway button of a kept operation.
  void FitTitle();
  void ShowPendingParts(bool shown);
  // Discards a kept operation, or says why it could not be.
  void Discard(std::int64_t id);

  Scene::Image* _statusPill = nullptr;
  std::int64_t _pendingId = 0;

  Scene::Label* _fullEditIcon = nullptr;
  Scene::Label* _photoEditIcon = nullptr;
  bool _onlyEditPhoto = false;
  ZidodAzuvuzaAppSections _list = ZidodAzuvuzaAppSections::Report;
};

}  // namespace Velmora
