#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/Task.h"
#include "model/Enumerations.h"
#include "platform/Image.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/FormPart.h"

namespace Velmora {

class OperationForm;

// The photo of an operation form: take one with the camera into private
// storage, show it, download and show the one the server holds for an
// opened activity, drop it, and hand its reference to the save.
//
// A form makes it with AddPart in its Overlays(): the node holds the
// full-screen panels (CapturePhotoPanel, ShowAttachmentPanel with
// AttachmentImage, and the development panel DebugCaptureButtonsPanel),
// drawn above the form. The form's layout then calls BuildButtons to put
// AddPhotoBtn, ViewPhotoBtn and DeletePhotoBtn where it wants them. Every
// message is titled with the member's title; every path stays in private
// storage.
class PhotoAttachment : public Scene::Node, public FormPart {
 public:
  // How the forms that carry a photo differ.
  struct Member {
    // The screen's fixed title ("INICIAR DIA"): the title of every message.
    std::string sectionTitle;
    // An opened activity's `attachments` becomes the chosen photo at set-up.
    bool loadsActivityAttachments = true;
    // The message of a save without a photo; empty when the photo is optional.
    std::string requiredMessage;

    // The forms' photos, titled with the form's section title: the receipt
    // (the delivery, the expense, the income) and the consignment note (the
    // begin day, the additional load) are required and the opened
    // activity's own is loaded; a photo of the form's own (the incidence,
    // the close day) is optional and never loaded.
    static Member Receipt(std::string sectionTitle);
    static Member ConsignmentNote(std::string sectionTitle);
    static Member Optional(std::string sectionTitle);
  };

  static constexpr int kMaxTextureSize = 2048;
  // Settings key: 1 turns the development panel of sample photos on.
  static constexpr const char* kSamplePhotosSetting = "DeveloperSamplePhotos";

  PhotoAttachment(OperationForm& form, Member member);
  ~PhotoAttachment() override;

  // Builds the three photo buttons side by side, filling `parent`.
  void BuildButtons(Scene::Node* parent);

  // ---- For the form's save ----------------------------------------------

  // The chosen photo's reference: "0;" + file name for a photo taken here,
  // the activity's own reference when loaded at set-up, empty for none.
  const std::string& UploadPhoto() const { return _uploadphoto; }
  // Whether the chosen photo names a file (empty and "0" do not).
  bool HasPhoto() const;
  // The form payload: the stored payload, "[att]" and the chosen photo.
  std::string FormPayload(std::string_view stored) const;
  // False, after the member's message titled `title`, when the photo is
  // required and none is chosen.
  bool CheckRequired(const std::string& title);

  // ---- The photo operations ------------------------------------------------

  void AddPhotoBtnClick();
  // The camera's completion: the picture's path, empty when cancelled.
  // The picture is stamped (when photos are) and kept.
  void CameraFinished(const std::string& path);
  // Copies a camera picture into private storage under a new name; its full
  // path, or none.
  std::optional<std::string> SaveImageToPersistent(const std::string& sourcePath);
  // Makes the stored file the chosen photo: a sample of the development
  // panel while it is shown, otherwise the last picture taken.
  void SavePhoto(int idx);
  void CloseCapturePanel();
  void ViewPhotoBtnClick();
  Task DownloadAndShowAttachment();
  void ShowImage(const std::string& fileData);
  void DeletePhotoBtnClick();
  void DeletePhotoBtnClickContinue(DialogResult result);
  void CloseAttachmentPanel();

  // ---- FormPart --------------------------------------------------------------

  // Hides both panels, shows the add button (not on a form opened only for
  // looking at: InspectOnly) and loads the chosen photo.
  void OnFormSetup() override;
  // The photo buttons rule: view and remove shown when the chosen photo or
  // the opened activity's own names a file (remove not when InspectOnly).
  void OnFormRefresh() override;

  const std::string& SavedPhoto() const { return _savedPhoto; }
  const std::string& LocalPhotoPath() const { return _localPhotoPath; }
  // What the attachment panel says instead of a picture (empty with one).
  const std::string& AttachmentStatus() const { return AttachmentStatusLabel->Text(); }

  Scene::Button* AddPhotoBtn = nullptr;
  Scene::Button* ViewPhotoBtn = nullptr;
  Scene::Button* DeletePhotoBtn = nullptr;
  Scene::Image* CapturePhotoPanel = nullptr;
  Scene::Label* CaptureLabel = nullptr;
  Scene::Image* ShowAttachmentPanel = nullptr;
  Scene::Image* AttachmentImage = nullptr;
  Scene::Label* AttachmentStatusLabel = nullptr;
  // Null until the developer setting turns the panel on.
  Scene::Image* DebugCaptureButtonsPanel = nullptr;

 private:
  void BuildPanels();
  // Waits (at most a few seconds) for a fix the device is still looking
  // for, stamps the picture and keeps it.
  Task StampAndKeep(std::string path, DateTime taken);
  // Copies a picture into private storage, shows it and makes it the
  // chosen photo.
  void KeepPicture(const std::string& path);
  void BuildDevelopmentPanel();
  void ShowDevelopmentPanel(bool show);
  void ShowPicture(const Platform::ImagePtr& image);
  void ShowNoPicture(const std::string& why);
  void Message(const std::string& text);
  bool DevelopmentPanelShown() const;

  OperationForm& _form;
  const Member _member;
  std::string _uploadphoto;
  std::string _savedPhoto;
  std::string _localPhotoPath;
  int _maxTextureSize = kMaxTextureSize;
  const std::string _sectionTitle;
  bool _developmentPanelOn = false;
  // Whether the picture being taken gets the stamp (the setting, read
  // when the camera opens).
  bool _stamping = false;
  // Where the development panel goes, so that it stays below the other two.
  Scene::Node* _developmentSlot = nullptr;
  // A camera answer that comes after the form is gone is dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Velmora
