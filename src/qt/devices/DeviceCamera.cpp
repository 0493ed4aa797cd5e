/*
 * Runs one picture request at a time, from opening the viewfinder to a queued answer. Frames from
 * the video sink go to the viewfinder until the request ends; a taken picture is saved as a JPEG.
 * Success, cancel and failure all meet in Finish, which lets only the first of them count. The
 * request's state lives in _capture, whose presence is what makes the camera busy.
 */
#include "qt/devices/DeviceCamera.h"

#include <QCamera>
#include <QImage>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

// One picture request: the camera, its session and what it feeds.
struct DeviceCamera::Capture {
  explicit Capture(int maxSide) : maxSize(maxSide), camera(QMediaDevices::defaultVideoInput()) {
    session.setCamera(&camera);
    session.setImageCapture(&imageCapture);
    session.setVideoSink(&sink);
  }

  int maxSize;
  std::function<void(const std::string&)> done;
  QCamera camera;
  QImageCapture imageCapture;
  QVideoSink sink;
  // Declared after the camera, image capture and sink it refers to, so it is destroyed while they
  // still exist.
  QMediaCaptureSession session;
  // Takes the picture the driver asked for once the camera is ready; one
  // picture per request.
  void CaptureWhenReady() {
    // Runs both when the driver asks and when readiness changes, so either may come first;
    // captureTaken keeps a later readiness signal from taking a second picture.
    if (!captureAsked || captureTaken || finished || !imageCapture.isReadyForCapture()) return;
    captureTaken = true;
    imageCapture.capture();
  }

  bool captureAsked = false;
  bool captureTaken = false;
  bool finished = false;
};

DeviceCamera::DeviceCamera(Viewfinder& viewfinder, Log& log)
    : _viewfinder(viewfinder), _log(log), _pictures(log), _context(std::make_unique<QObject>()) {}

// _context is the last member and so goes first, cutting the signals before _capture is destroyed;
// a request still open is never answered.
DeviceCamera::~DeviceCamera() {
  if (_capture) _viewfinder.Close();
}

bool DeviceCamera::DeviceAvailable() { return !QMediaDevices::videoInputs().isEmpty(); }

void DeviceCamera::TakePicture(int maxSize, std::function<void(const std::string& path)> done) {
  if (_capture) {
    // A second request is turned down with an empty path, queued so that the answer never arrives
    // inside this call.
    QMetaObject::invokeMethod(
        _context.get(), [done = std::move(done)] { if (done) done({}); }, Qt::QueuedConnection);
    return;
  }
  _capture = std::make_unique<Capture>(maxSize);
  Capture& capture = *_capture;
  capture.done = std::move(done);
  QObject* context = _context.get();

  QObject::connect(&capture.sink, &QVideoSink::videoFrameChanged, context, [this](const QVideoFrame& frame) {
    if (_capture && !_capture->finished) _viewfinder.ShowFrame(frame.toImage());
  });
  QObject::connect(&capture.imageCapture, &QImageCapture::imageCaptured, context, [this](int, const QImage& picture) {
    if (_capture) Finish(_pictures.SaveJpeg(picture, _capture->maxSize));
  });
  QObject::connect(&capture.imageCapture, &QImageCapture::errorOccurred, context,
                   [this](int, QImageCapture::Error, const QString& text) {
                     _log.Error("Camera: the picture could not be taken: " + ToStd(text));
                     Finish({});
                   });
  // Capture asked for before the camera was ready goes as soon as it is.
  QObject::connect(&capture.imageCapture, &QImageCapture::readyForCaptureChanged, context, [this](bool) {
    if (_capture) _capture->CaptureWhenReady();
  });
  QObject::connect(&capture.camera, &QCamera::errorOccurred, context, [this](QCamera::Error, const QString& text) {
    _log.Error("Camera: " + ToStd(text));
    Finish({});
  });

  _viewfinder.Open([this](bool take) {
    if (!_capture || _capture->finished) return;
    if (!take) {
      Finish({});
      return;
    }
    _capture->captureAsked = true;
    _capture->CaptureWhenReady();
  });
  // Started last, so that a failure at once already finds its handlers connected and the
  // viewfinder open.
  capture.camera.start();
}

void DeviceCamera::Finish(const std::string& path) {
  if (!_capture || _capture->finished) return;
  // Set before Close, so a cancel or frame arriving during it is ignored.
  _capture->finished = true;
  _viewfinder.Close();
  // The camera's own signal may be running: stop and let go of it from the
  // event loop, then answer.
  QMetaObject::invokeMethod(
      _context.get(),
      [this, path] {
        std::unique_ptr<Capture> capture = std::move(_capture);
        if (!capture) return;
        capture->camera.stop();
        // Moved out before the capture is destroyed; with _capture already null, done may start
        // the next picture at once.
        auto done = std::move(capture->done);
        capture.reset();
        if (done) done(path);
      },
      Qt::QueuedConnection);
}

Platform::ImagePtr DeviceCamera::LoadImage(const std::string& path, int maxSize) {
  return _decoder.DecodeFile(path, maxSize);
}

}  // namespace Velmora::QtPlatform
