#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "qt/platform/Viewfinder.h"

class QQuickItem;

namespace Velmora::App {

class SceneMirror;

// The device camera's viewfinder drawn over the mirror (Viewfinder.qml):
// frames go through the mirror's image provider, one key per frame, since
// the software renderer has no video output.
class MirrorViewfinder final : public QtPlatform::Viewfinder {
 public:
  explicit MirrorViewfinder(SceneMirror& mirror);
  ~MirrorViewfinder() override;
  MirrorViewfinder(const MirrorViewfinder&) = delete;
  MirrorViewfinder& operator=(const MirrorViewfinder&) = delete;

  void Open(std::function<void(bool capture)> answered) override;
  void ShowFrame(const QImage& frame) override;
  void Close() override;

  bool IsOpen() const { return static_cast<bool>(_answered); }
  // The overlay, once made (tests look at it).
  QQuickItem* Item() const { return _item; }

 private:
  void DropFrame();

  SceneMirror& _mirror;
  QQuickItem* _item = nullptr;  // owned by the mirror; hidden while closed
  std::function<void(bool)> _answered;
  QString _frameKey;
  std::uint64_t _frames = 0;
};

}  // namespace Velmora::App
