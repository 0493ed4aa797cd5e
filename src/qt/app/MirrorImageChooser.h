#pragma once

#include <functional>
#include <string>

#include "qt/platform/ImageChooser.h"

class QObject;

namespace Velmora::App {

class SceneMirror;

// The image file chooser of a device without a camera, as a dialog of the
// mirror's window (FileChooser.qml), starting in the pictures folder.
class MirrorImageChooser final : public QtPlatform::ImageChooser {
 public:
  explicit MirrorImageChooser(SceneMirror& mirror);
  ~MirrorImageChooser() override;
  MirrorImageChooser(const MirrorImageChooser&) = delete;
  MirrorImageChooser& operator=(const MirrorImageChooser&) = delete;

  void Choose(std::function<void(const std::string& path)> chosen) override;

  // The dialog, once made (tests answer it).
  QObject* Dialog() const { return _dialog; }

 private:
  SceneMirror& _mirror;
  QObject* _dialog = nullptr;  // owned by the mirror
  std::function<void(const std::string&)> _chosen;
};

}  // namespace Velmora::App
