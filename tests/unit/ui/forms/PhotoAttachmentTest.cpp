/*
 * Exercises a form's photo handling through taps, with fakes standing in for the camera, private
 * storage, network and log. A photo is followed by its reference, "id;file name", where the id is
 * 0 for a picture taken or chosen on the device. The tests make and open a form, tap a button, let
 * a fake answer and use Run to let the app catch up before they look at the panels, stored files
 * and requests. Dialogs are answered before the next step, and logs and request counts carry over
 * from step to step within a test.
 */
#include <nlohmann/json.hpp>

#include "ui/forms/AttachmentDownload.h"
#include "ui/forms/KitFixture.h"
#include "ui/forms/SamplePhotos.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

// An attachment's URL is this prefix followed by the escaped file name.
constexpr const char* kAttachments = "https://prod.test/files/attachments/";

class PhotoAttachmentTest : public KitFixture {
 protected:
  // Fetched from the current form on each call, so it stays right after a test destroys one form
  // and makes another; MakeForm must have run.
  PhotoAttachment& Photo() { return *form->Photo(); }
  bool PhotoButtonsShown() { return FormShows("ViewPhotoBtn") && FormShows("DeletePhotoBtn"); }
  // Takes a picture through the form: the camera answers with `path`.
  void TakePicture(const std::string& path, const std::string& bytes = Jpeg("camera")) {
    // The file has to exist before the camera reports its path, since the form copies it from
    // there. A failed ASSERT here leaves only this helper, not the test that called it.
    files.PutOutside(path, bytes);
    ASSERT_TRUE(Tap("AddPhotoBtn"));
    ASSERT_TRUE(Deliver(path));
    Run(0.1);
  }
  // A visible image node is not enough: while a download runs, or after it fails, the panel is
  // open but has no texture.
  bool Pictured() { return FormShows("AttachmentImage") && form->Photo()->AttachmentImage->Texture() != nullptr; }
};

// Both cases use the same form, opened afresh each time. The tap must end in a message alone: no
// capture panel, no picture request and no photo chosen.
TEST_F(PhotoAttachmentTest, WithoutAUsableCameraTheFormStaysAsItWas) {
  struct Case {
    const char* what;
    bool present, busy;
    const char* message;
    bool logged;
  } cases[] = {
      {"no camera", false, false, "ERROR El dispositivo no tiene cámara.", true},
      {"camera busy", true, true, "ERROR La cámara ya está en uso.", false},
  };
  MakeForm(RequiredPhotoForm());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(-1);
    // Without this the error logged by the first case would still be found in the second, which
    // expects none.
    log.Clear();
    camera.present = c.present;
    camera.busy = c.busy;
    ASSERT_TRUE(Tap("AddPhotoBtn"));
    EXPECT_EQ(Said(), c.message);
    EXPECT_EQ(SaidTitle(), "VENTA SIN COBRO");
    // A missing camera is logged as an error, while a busy one is only reported to the driver.
    EXPECT_EQ(log.Has(Level::Error, "El dispositivo no tiene cámara"), c.logged);
    EXPECT_FALSE(FormShows("CapturePhotoPanel"));
    EXPECT_TRUE(FormShows("FooterPanel"));
    EXPECT_EQ(camera.pictureRequests, 0);
    EXPECT_EQ(Photo().UploadPhoto(), "");
    Answer("OkBtn");
  }
}

// Goes through three ways a capture can fail on one open form: no path returned, a path with no
// file behind it, and a file that is copied but cannot be decoded. Each has to close the capture
// panel and bring the footer back.
TEST_F(PhotoAttachmentTest, CancelledAndUnusablePicturesLeaveTheChosenPhotoAlone) {
  MakeForm(RequiredPhotoForm());
  Open(-1);

  // The driver backs out of the camera.
  ASSERT_TRUE(Tap("AddPhotoBtn"));
  EXPECT_TRUE(FormShows("CapturePhotoPanel"));
  EXPECT_FALSE(FormShows("FooterPanel"));
  EXPECT_EQ(camera.lastMaxSize, 2048);
  // An empty path is how the camera reports that the driver backed out, which is no error and so
  // raises no dialog.
  ASSERT_TRUE(camera.Finish(""));
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));
  EXPECT_TRUE(FormShows("FooterPanel"));
  EXPECT_EQ(Said(), "<no dialog>");

  // The camera names a file that is not there: nothing can be kept.
  ASSERT_TRUE(Tap("AddPhotoBtn"));
  ASSERT_TRUE(camera.Finish("/camera/missing.jpg"));
  // The dialog never shows a path: the log keeps it.
  EXPECT_EQ(Said(), "No se ha podido guardar la foto. Inténtelo de nuevo.");
  EXPECT_TRUE(log.Has(Level::Error, "Error guardando imagen: no se pudo copiar /camera/missing.jpg"));
  // The log has not been cleared since the driver backed out, so this line may come from that
  // first step.
  EXPECT_TRUE(log.Has(Level::Warning, "El usuario canceló la captura o no se devolvió ruta"));
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));
  Answer("OkBtn");

  // Copied in, but the picture does not load: it stays in storage unused.
  files.PutOutside("/camera/broken.jpg", "not a picture");
  ASSERT_TRUE(Tap("AddPhotoBtn"));
  // Worked out before the delivery. No earlier step stored a file, so the name is still free and
  // the copy gets it without a suffix.
  const std::string kept = files.PathOf(PhotoNameNow());
  ASSERT_TRUE(Deliver("/camera/broken.jpg", false));
  EXPECT_EQ(Said(), "No se ha podido guardar la foto. Inténtelo de nuevo.");
  EXPECT_TRUE(log.Has(Level::Error, "No se pudo cargar la imagen desde: " + kept));
  // The copy remains although it was rejected; what matters is that the reference below stays
  // empty.
  EXPECT_EQ(files.Contents().count(kept), 1u);
  EXPECT_EQ(Photo().UploadPhoto(), "");
  EXPECT_FALSE(PhotoButtonsShown());
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));
  EXPECT_TRUE(FormShows("FooterPanel"));
}

TEST_F(PhotoAttachmentTest, APhotoTakenHereIsChosenAndShownFromStorage) {
  MakeForm(RequiredPhotoForm());
  Open(-1);
  // At the start of a second: every picture below is taken within it.
  clock.SetNow(DateTime::FromParts(2024, 3, 12, 9, 0, 10));
  const std::string name = PhotoNameNow();
  TakePicture("/camera/IMG_1.jpg", Jpeg("first"));
  // The 0 before the file name marks a photo that has no id from the server yet.
  EXPECT_EQ(Photo().UploadPhoto(), "0;" + name);
  EXPECT_EQ(Photo().SavedPhoto(), name);
  EXPECT_EQ(files.Read(name), Jpeg("first"));
  EXPECT_TRUE(log.Has(Level::Info, "Imagen guardada en: /private/" + name));
  EXPECT_TRUE(PhotoButtonsShown());
  EXPECT_TRUE(FormShows("FooterPanel"));
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));

  // Viewing a picture taken here must read the stored copy, so the request count may not change.
  const std::size_t sent = http.SentCount();
  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  EXPECT_TRUE(FormShows("ShowAttachmentPanel"));
  EXPECT_FALSE(FormShows("FooterPanel"));
  EXPECT_TRUE(Pictured());
  EXPECT_EQ(Photo().LocalPhotoPath(), "/private/" + name);
  EXPECT_EQ(http.SentCount(), sent);
  ASSERT_TRUE(Tap("CloseAttachmentPanelBtn"));
  EXPECT_FALSE(FormShows("ShowAttachmentPanel"));
  EXPECT_TRUE(FormShows("FooterPanel"));

  // More pictures within the same second: the last one is chosen, and none
  // overwrites one kept before it (an operation waiting to be sent may name it).
  TakePicture("/camera/IMG_2.jpg", Jpeg("second"));
  TakePicture("/camera/IMG_3.jpg", Jpeg("third"));
  // Cuts off the four characters of ".jpg". The first picture keeps the plain name, the second
  // gets "_2" and the third "_3".
  const std::string stem = name.substr(0, name.size() - std::string(".jpg").size());
  EXPECT_EQ(Photo().SavedPhoto(), stem + "_3.jpg");
  EXPECT_EQ(Photo().UploadPhoto(), "0;" + stem + "_3.jpg");
  EXPECT_EQ(files.Read(stem + "_3.jpg"), Jpeg("third"));
  EXPECT_EQ(files.Read(stem + "_2.jpg"), Jpeg("second"));
  EXPECT_EQ(files.Read(name), Jpeg("first"));
}

// The first view fetches the file and stores it under the name in the activity's reference; the
// second finds it there and sends nothing.
TEST_F(PhotoAttachmentTest, AStoredPhotoIsDownloadedOnceThenReadLocally) {
  Cache(21, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg");
  MakeForm(RequiredPhotoForm());
  Open(21);
  // Opening the activity already takes over its reference, id 31 included, before any picture has
  // been fetched.
  EXPECT_EQ(Photo().UploadPhoto(), "31;photo_20240301_101500.jpg");
  EXPECT_TRUE(PhotoButtonsShown());

  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  ASSERT_EQ(RequestsTo("/files/attachments/"), 1u);
  const auto& download = http.Last();
  EXPECT_EQ(download.request.method, "GET");
  EXPECT_EQ(download.request.url, std::string(kAttachments) + "photo_20240301_101500.jpg");
  // The attachment is fetched without the Authorization header.
  EXPECT_FALSE(download.HasHeader("Authorization"));
  // The answer is still pending here, so the panel is open with a status text in place of the
  // picture.
  EXPECT_FALSE(Pictured());
  EXPECT_EQ(Photo().AttachmentStatus(), "Cargando la foto…");
  http.RespondNext(200, Jpeg("stored"));
  Run(0.1);
  EXPECT_TRUE(Pictured());
  EXPECT_EQ(files.Read("photo_20240301_101500.jpg"), Jpeg("stored"));
  EXPECT_TRUE(log.Has(Level::Info, "Imagen guardada en: /private/photo_20240301_101500.jpg"));
  ASSERT_TRUE(Tap("CloseAttachmentPanelBtn"));

  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  EXPECT_TRUE(Pictured());
  // Still one request in total, counting the first view.
  EXPECT_EQ(RequestsTo("/files/attachments/"), 1u);
}

// Runs three failures on one open form. As none leaves a file behind, each view has to send a new
// request.
TEST_F(PhotoAttachmentTest, AFailedDownloadSaysSoAndKeepsNothing) {
  struct Case {
    const char* what;
    int status;  // 0: no connection
    std::string body;
    const char* message;  // empty: no message, the panel says it
    const char* status_;
  } cases[] = {
      {"not found", 404, "", "ERROR descargando archivo adjunto.\n\nEl servidor no encuentra lo que se ha pedido.",
       "No se ha podido descargar la foto."},
      {"no connection", 0, "", "ERROR descargando archivo adjunto.\n\nEl servidor no acepta la conexión.",
       "No se ha podido descargar la foto."},
      {"an error page", 200, "<html>Inicie sesión en la red</html>", "",
       "El archivo de la foto no es una imagen que se pueda mostrar."},
  };
  Cache(21, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg");
  MakeForm(RequiredPhotoForm());
  Open(21);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Tap("ViewPhotoBtn"));
    // The previous case's request has been answered by now, so the oldest pending one is the
    // download just started.
    const std::size_t index = http.OldestPending();
    if (c.status == 0) {
      http.FailTransport(index, Platform::TransportFailure::ConnectionRefused);
    } else {
      http.Respond(index, c.status, c.body);
    }
    Run(0.1);
    // The HTML page arrives with status 200, so the transfer itself succeeds and only the content
    // is wrong; that case is told in the panel and not in a dialog.
    EXPECT_EQ(Said(), *c.message ? c.message : "<no dialog>");
    EXPECT_EQ(Photo().AttachmentStatus(), c.status_);
    EXPECT_FALSE(Pictured());
    EXPECT_TRUE(FormShows("ShowAttachmentPanel"));
    // Holds for the 200 answer too: a body that is not an image must not be kept, or later views
    // would find it locally and never ask again.
    EXPECT_FALSE(files.Exists("photo_20240301_101500.jpg"));
    if (*c.message) Answer("OkBtn");
    ASSERT_TRUE(Tap("CloseAttachmentPanelBtn"));
  }
  // Nothing was kept, so the next view asks the server again.
  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  // Three failed views and this one make four.
  EXPECT_EQ(RequestsTo("/files/attachments/"), 4u);
}

// Activity 22 names a file that is already in storage and activity 21 one that is not, so the same
// tap gives a picture for the first and a message for the second.
TEST_F(PhotoAttachmentTest, OfflineAPhotoOnThePhoneShowsAndOneThatIsNotNeedsTheNetwork) {
  GoOffline();
  files.Write("photo_20240301_090000.jpg", Jpeg("kept"));
  Cache(22, Operations::SALE_NO_PAYMENT, "32;photo_20240301_090000.jpg");
  Cache(21, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg");
  MakeForm(RequiredPhotoForm());
  Open(22);
  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  Run(0.1);
  EXPECT_TRUE(Pictured());
  EXPECT_EQ(Said(), "<no dialog>");
  ASSERT_TRUE(Tap("CloseAttachmentPanelBtn"));

  Open(21);
  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  Run(0.1);
  EXPECT_EQ(Said(), Manager::kNeedsNetwork);
  EXPECT_EQ(Photo().AttachmentStatus(), "No se ha podido descargar la foto.");
  // Covers both views: the missing photo is turned down before a request is made.
  EXPECT_EQ(RequestsTo("/files/attachments/"), 0u);
}

TEST_F(PhotoAttachmentTest, ClosingThePanelStopsTheDownload) {
  Cache(21, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg");
  MakeForm(RequiredPhotoForm());
  Open(21);
  ASSERT_TRUE(Tap("ViewPhotoBtn"));
  // Holds on to the transfer so that its aborted flag can still be read after the panel has
  // closed.
  const auto transfer = http.Last().transfer;
  ASSERT_TRUE(Tap("CloseAttachmentPanelBtn"));
  Run(0.1);
  EXPECT_TRUE(transfer->aborted);
  // Offers an answer after the abort; whether or not the fake still takes it, nothing may be
  // written to storage.
  http.RespondNext(200, Jpeg("late"));
  Run(0.1);
  EXPECT_FALSE(files.Exists("photo_20240301_101500.jpg"));
}

// The whole name is escaped into a single URL segment, while only its last part names the local
// file. So "../../etc/passwd" is requested with each slash as %2F and stored as "passwd", and
// "%2e" is sent as "%252e" and kept as written. A last part that is empty, "." or "..", or a name
// with a backslash or a null character, is refused before any request.
TEST_F(PhotoAttachmentTest, AttachmentNamesCannotReachOutsidePrivateStorage) {
  struct Case {
    std::string reference;
    std::string url;        // empty: refused, nothing is asked for
    std::string localName;  // what private storage gets
  } cases[] = {
      {"31;foto 1.jpg", std::string(kAttachments) + "foto%201.jpg", "foto 1.jpg"},
      {"31;../../etc/passwd", std::string(kAttachments) + "..%2F..%2Fetc%2Fpasswd", "passwd"},
      {"31;%2e%2e%2fx", std::string(kAttachments) + "%252e%252e%252fx", "%2e%2e%2fx"},
      {"31;", "", ""},
      {"31;.", "", ""},
      {"31;..", "", ""},
      {"31;a/..", "", ""},
      {"31;x/", "", ""},
      {"31;x\\y.jpg", "", ""},
      {std::string("31;x") + '\0' + "y.jpg", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    // Each row gets a new form; the old one is destroyed and given time to go, because both have
    // the same name in the scene.
    if (form != nullptr) {
      form->Destroy();
      Run(0.1);
    }
    // Every row reuses id 21, so the previous activity must go or two entries would share the id.
    api().Activities.clear();
    Cache(21, Operations::SALE_NO_PAYMENT, c.reference);
    MakeForm(RequiredPhotoForm());
    Open(21);
    // Requests add up across the rows, so each row compares with the count before its own tap.
    const std::size_t before = RequestsTo("/files/attachments/");
    ASSERT_TRUE(Tap("ViewPhotoBtn"));
    if (c.url.empty()) {
      EXPECT_EQ(RequestsTo("/files/attachments/"), before);
      EXPECT_EQ(Said(), "ERROR descargando archivo adjunto.\n\nEl nombre del archivo adjunto no es válido.");
      Answer("OkBtn");
    } else {
      ASSERT_EQ(RequestsTo("/files/attachments/"), before + 1);
      EXPECT_EQ(http.Last().request.url, c.url);
      // The bytes contain the row's local name, so the read below cannot be satisfied by a file
      // from another row.
      http.RespondNext(200, Jpeg(c.localName));
      Run(0.1);
      EXPECT_EQ(files.Read(c.localName), Jpeg(c.localName));
    }
    // Checked after each row over all stored files, so a file written to an unexpected place fails
    // here even if the expected one exists too.
    for (const auto& [path, bytes] : files.Contents()) EXPECT_EQ(path.rfind("/private/", 0), 0u) << path;
  }
  // Broken escapes are left as they are: "%zz" has no hex digits and "%4" is cut short.
  EXPECT_EQ(AttachmentDownload::Unescape("a%zz%4"), "a%zz%4");
  // 0x41 is "A", and the bytes C3 B1 are the UTF-8 form of "ñ".
  EXPECT_EQ(AttachmentDownload::Unescape("%41%c3%b1"), "A\xC3\xB1");
}

// Removing the photo changes the cached activity itself, not just the form, which is why it
// survives both a refresh and a new opening.
TEST_F(PhotoAttachmentTest, RemovingAnOpenedActivitysPhotoLastsThroughRefreshes) {
  auto activity = Cache(21, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg");
  MakeForm(RequiredPhotoForm());
  Open(21);

  // Any answer but OK keeps it.
  ASSERT_TRUE(Tap("DeletePhotoBtn"));
  EXPECT_EQ(Said(), "¿Quieres eliminar esta imagen adjunta?");
  EXPECT_EQ(SaidTitle(), "VENTA SIN COBRO");
  Answer("CancelBtn");
  EXPECT_TRUE(PhotoButtonsShown());
  EXPECT_EQ(Photo().UploadPhoto(), "31;photo_20240301_101500.jpg");

  const std::size_t sent = http.SentCount();
  ASSERT_TRUE(Tap("DeletePhotoBtn"));
  Answer("AcceptBtn");
  EXPECT_FALSE(PhotoButtonsShown());
  EXPECT_EQ(Photo().UploadPhoto(), "");
  // The cached object now holds "0" instead of the reference, and opening the form again reads
  // this.
  EXPECT_EQ(activity->attachments, "0");
  // A refresh sets the form's display up again and must not bring the removed photo back; the
  // second call checks that repeating it changes nothing.
  form->UpdateInfo();
  form->UpdateInfo();
  EXPECT_FALSE(PhotoButtonsShown());
  EXPECT_TRUE(FormShows("AddPhotoBtn"));
  EXPECT_EQ(http.SentCount(), sent);  // the server is not told
  // Opened again, the activity names no photo any more.
  Open(21);
  EXPECT_FALSE(PhotoButtonsShown());
  EXPECT_EQ(Photo().UploadPhoto(), "");
}

TEST_F(PhotoAttachmentTest, ARequiredPhotoIsAskedForAnOptionalOneIsNot) {
  MakeForm(RequiredPhotoForm());
  Open(-1);
  form->NoteEd->SetText("Bar Central");
  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(Said(), "Debe añadir la foto del recibo");
  EXPECT_EQ(SaidTitle(), "VENTA SIN COBRO");
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 0u);
  // The photo check comes before the flag is set, so the driver can add the photo and save without
  // reopening the form.
  EXPECT_FALSE(form->AlreadyOnOperation());
  Answer("OkBtn");

  // On a screen whose photo is optional and not loaded, an opened
  // activity's stored photo can still be seen and removed; the save then
  // sends an empty reference and uploads nothing.
  form->Destroy();
  Run(0.1);
  Cache(22, Operations::END_DAY, "31;photo_20240301_101500.jpg", false, "1;2;3;4;5;6;7;950;300");
  MakeForm(OptionalPhotoForm());
  Open(22);
  // The stored photo can be seen, but it is not taken over as the form's own reference, because
  // the optional kind does not load it.
  EXPECT_EQ(Photo().UploadPhoto(), "");
  EXPECT_TRUE(PhotoButtonsShown());
  ASSERT_TRUE(Tap("DeletePhotoBtn"));
  Answer("AcceptBtn");
  ASSERT_TRUE(Tap("SaveEditBtn"));
  ASSERT_EQ(RequestsTo("/api/v1/activities"), 1u);
  // The payload is the note alone, just as it was cached, with no photo reference added.
  EXPECT_EQ(nlohmann::json::parse(http.Last().request.body)["payload"], "1;2;3;4;5;6;7;950;300");
  // The routes are added only now, so that the save could be inspected while still pending; Flush
  // then answers it.
  RouteEmptySync();
  http.Route("POST", "/api/v1/activities", 200,
             nlohmann::json{{"statusCode", 200}, {"success", true}, {"messages", {"22;ok"}}}.dump());
  http.Flush();
  Run(2.0);
  // Looks through every request of the test, so an upload at any point would be found.
  for (std::size_t i = 0; i < http.SentCount(); ++i) EXPECT_FALSE(http.SentAt(i).request.file);
  EXPECT_TRUE(Shown("DashboardForm"));
}

// Saves twice on one form: first an opened activity with a photo from the server, then a new
// record with a picture just taken. Only the second may upload.
TEST_F(PhotoAttachmentTest, ASaveUploadsOnlyANewPhoto) {
  RouteEmptySync();
  // The "57" in the message is the activity's id; the upload route below and the expected result
  // use the same number.
  http.Route("POST", "/api/v1/activities", 201,
             nlohmann::json{{"statusCode", 201}, {"success", true}, {"messages", {"57;ok"}}}.dump());
  http.Route("POST", "/api/v1/activities/57/attachment", 201,
             nlohmann::json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "57.jpg"}}}}.dump());

  // Re-saving an opened delivery whose stored photo never came to this
  // device: the reference goes in the payload, nothing is uploaded, and the
  // save is a success.
  Cache(57, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg", false, "Bar Central");
  MakeForm(RequiredPhotoForm());
  manager().GoBackToThisSection = ZidodAzuvuzaAppSections::Report;  // opened from the day's report
  Open(57);
  ASSERT_TRUE(Tap("SaveEditBtn"));
  http.Flush();
  Run(2.0);
  EXPECT_TRUE(Uploads().empty());
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_TRUE(Shown("ReportForm"));

  // A photo taken now goes up with the new activity.
  manager().GoBackToThisSection = ZidodAzuvuzaAppSections::Dashboard;
  Open(-1);
  form->NoteEd->SetText("Bar Central");
  // Read before the picture is taken, while the name is still free, so it equals the name the form
  // will give.
  const std::string name = PhotoNameNow();
  TakePicture("/camera/IMG_1.jpg");
  ASSERT_TRUE(Tap("SaveBtn"));
  // Two rounds are needed: the first answers the activity, whose id the upload's URL contains, and
  // the second answers the upload sent after that.
  http.Flush();
  Run(0.1);
  http.Flush();
  Run(2.0);
  // The list covers the whole test, so a single entry also confirms that the first save uploaded
  // nothing.
  EXPECT_EQ(Uploads(), std::vector<std::string>{"57:" + name});
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_TRUE(Shown("DashboardForm"));
}

// The setting is looked at when the form opens, so each change below is followed by a new Open.
// With it off from the start, neither the panel nor the sample files exist.
TEST_F(PhotoAttachmentTest, TheDevelopmentPanelOnlyWithTheDeveloperSetting) {
  MakeForm(RequiredPhotoForm());
  Open(-1);
  EXPECT_EQ(Photo().DebugCaptureButtonsPanel, nullptr);
  EXPECT_EQ(Find("KitForm/DebugCaptureButtonsPanel"), nullptr);
  EXPECT_FALSE(files.Exists(SamplePhotos::Name(0)));

  settings.SetInt(PhotoAttachment::kSamplePhotosSetting, 1);
  Open(-1);
  EXPECT_TRUE(FormShows("DebugCaptureButtonsPanel"));
  // Opening with the setting on has put all the samples in private storage, unchanged and in a
  // form the image fake can decode.
  for (int i = 0; i < SamplePhotos::kCount; ++i) {
    EXPECT_EQ(files.Read(SamplePhotos::Name(i)), std::string(SamplePhotos::Bytes(i)));
    EXPECT_NE(images.Decode(std::string(SamplePhotos::Bytes(i)), 2048), nullptr);
  }
  // Buttons count from 0 and sample files from 1, so button 2 chooses sample_photo_3.jpg.
  ASSERT_TRUE(Tap("SavePhotoBtn2"));
  EXPECT_EQ(Photo().UploadPhoto(), "0;sample_photo_3.jpg");
  EXPECT_TRUE(PhotoButtonsShown());

  // The camera hides it: a picture taken is always the camera's.
  ASSERT_TRUE(Tap("AddPhotoBtn"));
  EXPECT_FALSE(FormShows("DebugCaptureButtonsPanel"));
  const std::string name = PhotoNameNow();
  files.PutOutside("/camera/IMG_9.jpg", Jpeg("camera"));
  ASSERT_TRUE(Deliver("/camera/IMG_9.jpg"));
  // The camera's picture replaces the sample chosen before it.
  EXPECT_EQ(Photo().UploadPhoto(), "0;" + name);
  EXPECT_TRUE(FormShows("DebugCaptureButtonsPanel"));

  settings.SetInt(PhotoAttachment::kSamplePhotosSetting, 0);
  Open(-1);
  // The panel was created by an earlier opening, so this checks that it is hidden rather than
  // absent.
  EXPECT_FALSE(FormShows("DebugCaptureButtonsPanel"));
}

}  // namespace
}  // namespace Velmora::Testing
