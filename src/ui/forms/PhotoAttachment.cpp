#include "ui/forms/PhotoAttachment.h"

#include "api/StorageKeys.h"
#include "api/VelmoraApi.h"
#include "model/Payload.h"
#include "platform/Services.h"
#include "ui/forms/AttachmentDownload.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/PhotoStamp.h"
#include "ui/forms/SamplePhotos.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

// What the attachment panel says when it has no picture to show.
constexpr const char* kLoading = "Cargando la foto…";
constexpr const char* kNoPhoto = "Esta operación no tiene foto.";
constexpr const char* kDownloadFailed = "No se ha podido descargar la foto.";
constexpr const char* kNotAnImage = "El archivo de la foto no es una imagen que se pueda mostrar.";
constexpr const char* kBadFileName = "El nombre del archivo adjunto no es válido.";
// A picture the form could not keep; the log has the paths, the driver
// needs none of them.
constexpr const char* kPhotoNotKept = "No se ha podido guardar la foto. Inténtelo de nuevo.";
// What the capture panel says while the camera is open, and while the
// picture waits for the place it was taken at.
constexpr const char* kTakingPicture = "Haciendo la foto con la cámara…";
constexpr const char* kFindingPlace = "Buscando la ubicación de la foto…";

// Stops a download nobody waits for any more (the panel or the screen was
// closed and the task dropped).
struct AbortUnlessDone {
  std::shared_ptr<Platform::HttpTransfer> transfer;
  ~AbortUnlessDone() {
    if (transfer && !transfer->IsDone()) transfer->Abort();
  }
};

}  // namespace

PhotoAttachment::Member PhotoAttachment::Member::Receipt(std::string sectionTitle) {
  return {std::move(sectionTitle), true, "Debe añadir la foto del recibo"};
}

PhotoAttachment::Member PhotoAttachment::Member::ConsignmentNote(std::string sectionTitle) {
  return {std::move(sectionTitle), true, "Debe añadir la foto de la Carta de Porte"};
}

PhotoAttachment::Member PhotoAttachment::Member::Optional(std::string sectionTitle) {
  return {std::move(sectionTitle), false, ""};
}

PhotoAttachment::PhotoAttachment(OperationForm& form, Member member)
    : _form(form), _member(std::move(member)), _sectionTitle(_member.sectionTitle) {
  BuildPanels();
}

PhotoAttachment::~PhotoAttachment() = default;

void PhotoAttachment::Message(const std::string& text) {
  Instance::Controller(*this).Dialog->ShowDialog(text, _sectionTitle);
}

// ---- Set-up and the buttons rule ------------------------------------------

void PhotoAttachment::OnFormSetup() {
  CapturePhotoPanel->SetActive(false);
  ShowAttachmentPanel->SetActive(false);
  // A photo taken for an activity that cannot be saved would only be lost.
  if (AddPhotoBtn != nullptr) AddPhotoBtn->SetActive(!_form.InspectOnly());
  _uploadphoto.clear();
  const auto& activity = _form.CurrentActivity();
  if (_member.loadsActivityAttachments && activity && Payload::ReadAttachmentReference(activity->attachments)) {
    _uploadphoto = activity->attachments;
  }
  _developmentPanelOn = Instance::Services(*this).settings.GetInt(kSamplePhotosSetting, 0) == 1;
  ShowDevelopmentPanel(_developmentPanelOn);
}

bool PhotoAttachment::HasPhoto() const { return Payload::ReadAttachmentReference(_uploadphoto).has_value(); }

void PhotoAttachment::OnFormRefresh() {
  const auto& activity = _form.CurrentActivity();
  const bool shown = HasPhoto() || (activity && Payload::ReadAttachmentReference(activity->attachments));
  if (ViewPhotoBtn != nullptr) ViewPhotoBtn->SetActive(shown);
  if (DeletePhotoBtn != nullptr) DeletePhotoBtn->SetActive(shown && !_form.InspectOnly());
}

std::string PhotoAttachment::FormPayload(std::string_view stored) const {
  return Payload::WithAttachment(stored, _uploadphoto);
}

bool PhotoAttachment::CheckRequired(const std::string& title) {
  if (_member.requiredMessage.empty() || HasPhoto()) return true;
  _form.ShowMessage(_member.requiredMessage, title);
  return false;
}

// ---- Taking a photo ---------------------------------------------------------

void PhotoAttachment::AddPhotoBtnClick() {
  CapturePhotoPanel->SetActive(true);
  _form.FooterPanel->SetActive(false);
  ShowDevelopmentPanel(false);
  Platform::Services& services = Instance::Services(*this);
  if (!services.camera.IsPresent()) {
    services.log.Error("El dispositivo no tiene cámara");
    Message("ERROR El dispositivo no tiene cámara.");
    CloseCapturePanel();
    return;
  }
  if (services.camera.IsBusy()) {
    Message("ERROR La cámara ya está en uso.");
    CloseCapturePanel();
    return;
  }
  _stamping = services.settings.GetInt(StorageKeys::kStampPhotos, 1) != 0;
  // The device looks while the driver aims.
  if (_stamping) services.position.RequestFix();
  CaptureLabel->SetText(kTakingPicture);
  std::weak_ptr<bool> alive = _alive;
  services.camera.TakePicture(_maxTextureSize, [this, alive](const std::string& path) {
    if (alive.lock()) CameraFinished(path);
  });
}

void PhotoAttachment::CameraFinished(const std::string& path) {
  // The driver closed the panel, or the form was set up again, meanwhile:
  // the picture is no longer asked for.
  if (!CapturePhotoPanel->ActiveSelf()) return;
  if (path.empty()) {
    CloseCapturePanel();
    return;
  }
  if (!_stamping) {
    KeepPicture(path);
    return;
  }
  // Owned by the capture panel: closing it gives the picture up.
  CapturePhotoPanel->StartTask(StampAndKeep(path, Instance::Services(*this).clock.Now()));
}

Task PhotoAttachment::StampAndKeep(std::string path, DateTime taken) {
  Platform::Services& services = Instance::Services(*this);
  const double giveUp = services.clock.RunningTime() + PhotoStamp::kFixWaitSeconds;
  std::function<bool()> placed = [&] {
    return PhotoStamp::FixFor(services.position, taken) || !services.position.IsLooking() ||
           services.clock.RunningTime() >= giveUp;
  };
  if (!placed()) {
    CaptureLabel->SetText(kFindingPlace);
    co_await WaitUntil{&placed};
  }
  const VelmoraApi& api = Instance::Api(*this);
  const PhotoStamp stamp(taken, api.connectedUser.get(), api.currentVehicle.get(),
                         PhotoStamp::FixFor(services.position, taken));
  std::string stamped = services.camera.StampPicture(path, stamp);
  if (stamped.empty()) {
    // Never lost for its stamp: the picture as it was taken.
    services.log.Warning("The photo could not be stamped; it is kept as taken: " + path);
    stamped = path;
  }
  KeepPicture(stamped);
}

void PhotoAttachment::KeepPicture(const std::string& path) {
  Platform::Services& services = Instance::Services(*this);
  const std::optional<std::string> saved = SaveImageToPersistent(path);
  if (!saved) {
    services.log.Warning("El usuario canceló la captura o no se devolvió ruta");
    CloseCapturePanel();
    return;
  }
  services.log.Info("Camera picture kept as " + *saved);
  Platform::ImagePtr image = services.camera.LoadImage(*saved, _maxTextureSize);
  if (!image) {
    services.log.Error("No se pudo cargar la imagen desde: " + *saved);
    Message(kPhotoNotKept);
    CloseCapturePanel();
    return;
  }
  ShowPicture(image);
  SavePhoto(0);
}

std::optional<std::string> PhotoAttachment::SaveImageToPersistent(const std::string& sourcePath) {
  Platform::Services& services = Instance::Services(*this);
  if (sourcePath.empty()) {
    services.log.Error("Ruta de origen inválida");
    return std::nullopt;
  }
  // Named before the copy: the name stands even when the copy fails.
  _savedPhoto = Payload::NewPhotoFileName(services.clock.Now(),
                                          [&](const std::string& name) { return services.files.Exists(name); });
  const std::string destination = services.files.PathOf(_savedPhoto);
  // The storage cannot tell a missing camera file from a failed copy; both
  // are a picture that could not be kept, and the driver is told.
  if (destination.empty() || !services.files.CopyIn(sourcePath, _savedPhoto)) {
    services.log.Error("Error guardando imagen: no se pudo copiar " + sourcePath);
    Message(kPhotoNotKept);
    return std::nullopt;
  }
  services.log.Info("Imagen guardada en: " + destination);
  return destination;
}

bool PhotoAttachment::DevelopmentPanelShown() const {
  return DebugCaptureButtonsPanel != nullptr && DebugCaptureButtonsPanel->ActiveSelf();
}

void PhotoAttachment::SavePhoto(int idx) {
  const std::string name = DevelopmentPanelShown() ? SamplePhotos::Name(idx) : _savedPhoto;
  if (!name.empty() && Instance::Services(*this).files.Exists(name)) {
    _uploadphoto = Payload::WriteAttachmentReference("0", name);
    if (ViewPhotoBtn != nullptr) ViewPhotoBtn->SetActive(true);
    if (DeletePhotoBtn != nullptr) DeletePhotoBtn->SetActive(true);
  }
  CloseCapturePanel();
}

void PhotoAttachment::CloseCapturePanel() {
  CapturePhotoPanel->SetActive(false);
  _form.FooterPanel->SetActive(true);
  ShowDevelopmentPanel(_developmentPanelOn);
}

void PhotoAttachment::ShowDevelopmentPanel(bool show) {
  if (show && DebugCaptureButtonsPanel == nullptr) {
    SamplePhotos::WriteMissing(Instance::Services(*this).files);
    BuildDevelopmentPanel();
  }
  if (DebugCaptureButtonsPanel != nullptr) DebugCaptureButtonsPanel->SetActive(show);
}

// ---- Showing it -----------------------------------------------------------------

void PhotoAttachment::ViewPhotoBtnClick() {
  ShowAttachmentPanel->SetActive(true);
  _form.FooterPanel->SetActive(false);
  ShowNoPicture(kLoading);
  ShowAttachmentPanel->StartTask(DownloadAndShowAttachment());
}

Task PhotoAttachment::DownloadAndShowAttachment() {
  std::string reference = _uploadphoto;
  const std::shared_ptr<Models::Activity> activity = _form.CurrentActivity();
  if (reference.empty() && activity) reference = activity->attachments;
  const auto named = Payload::ReadAttachmentReference(reference);
  if (!named) {
    ShowNoPicture(kNoPhoto);
    co_return;
  }
  Platform::Services& services = Instance::Services(*this);
  const AttachmentDownload download =
      AttachmentDownload::For(Instance::Api(*this).BaseAttachments, named->fileName);
  if (!download.localName) {
    services.log.Warning("Attachment name refused: it is not a plain file name");
    ShowNoPicture(kDownloadFailed);
    Message(std::string("ERROR descargando archivo adjunto.\n\n") + kBadFileName);
    co_return;
  }
  const std::string& localName = *download.localName;
  _localPhotoPath = services.files.PathOf(localName);
  services.log.Info(_localPhotoPath);

  if (services.files.Exists(localName)) {
    const auto bytes = services.files.Read(localName);
    ShowImage(bytes ? *bytes : std::string());
    co_return;
  }
  if (Instance::Api(*this).IsOffline()) {
    ShowNoPicture(kDownloadFailed);
    Message(Manager::kNeedsNetwork);
    co_return;
  }

  Platform::HttpRequest request;
  request.url = download.url;
  // A plain web request: the session's headers stay with the API.
  request.applyDefaultHeaders = false;
  AbortUnlessDone pending{services.http.Send(request, {})};
  while (pending.transfer && !pending.transfer->IsDone()) co_await NextFrame{};
  Platform::HttpResponse response;
  if (pending.transfer) {
    response = pending.transfer->Response();
  } else {
    response.transportError = "the request could not be sent";
  }
  pending.transfer.reset();
  if (response.IsRequestError()) {
    ShowNoPicture(kDownloadFailed);
    Message("ERROR descargando archivo adjunto.\n\n" + response.ErrorText());
    co_return;
  }
  // Only a picture is kept: an error page that came back with 200 (a
  // captive portal) would otherwise stand for this photo on the device for
  // good, and it would never be fetched again.
  Platform::ImagePtr image = services.images.Decode(response.body, _maxTextureSize);
  if (!image) {
    services.log.Warning("The downloaded attachment is not an image: " + _localPhotoPath);
    ShowNoPicture(kNotAnImage);
    co_return;
  }
  if (services.files.Write(localName, response.body)) {
    services.log.Info("Imagen guardada en: " + _localPhotoPath);
  } else {
    services.log.Error("The downloaded attachment could not be written to " + _localPhotoPath);
  }
  ShowPicture(image);
}

void PhotoAttachment::ShowImage(const std::string& fileData) {
  Platform::ImagePtr image = Instance::Services(*this).images.Decode(fileData, _maxTextureSize);
  if (image) {
    ShowPicture(image);
  } else {
    ShowNoPicture(kNotAnImage);
  }
}

void PhotoAttachment::ShowPicture(const Platform::ImagePtr& image) {
  AttachmentImage->SetTexture(image);
  AttachmentImage->SetActive(true);
  AttachmentStatusLabel->SetText("");
  AttachmentStatusLabel->SetActive(false);
}

// No empty frame: the picture goes, and the panel says why there is none.
void PhotoAttachment::ShowNoPicture(const std::string& why) {
  AttachmentImage->SetTexture(nullptr);
  AttachmentImage->SetActive(false);
  AttachmentStatusLabel->SetText(why);
  AttachmentStatusLabel->SetActive(true);
}

void PhotoAttachment::CloseAttachmentPanel() {
  ShowAttachmentPanel->SetActive(false);
  _form.FooterPanel->SetActive(true);
}

// ---- Removing it ----------------------------------------------------------------

void PhotoAttachment::DeletePhotoBtnClick() {
  Instance::Controller(*this).Dialog->ShowDialog("¿Quieres eliminar esta imagen adjunta?", _sectionTitle,
                                                 DialogType::QUESTION,
                                                 [this](DialogResult result) { DeletePhotoBtnClickContinue(result); });
}

void PhotoAttachment::DeletePhotoBtnClickContinue(DialogResult result) {
  if (result != DialogResult::OK) return;
  _uploadphoto.clear();
  // The cached record keeps the mark, so that later refreshes keep the
  // buttons hidden; the server keeps its photo until a new one is sent.
  if (const auto& activity = _form.CurrentActivity()) activity->attachments = std::string(Payload::kNoPhotoMark);
  if (ViewPhotoBtn != nullptr) ViewPhotoBtn->SetActive(false);
  if (DeletePhotoBtn != nullptr) DeletePhotoBtn->SetActive(false);
}

}  // namespace Velmora
