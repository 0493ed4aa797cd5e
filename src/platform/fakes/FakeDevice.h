/*
 * Builds the fakes as members of one object and passes them to the Services that code under test
 * receives, so a test steers and inspects the same instances.
 */
#pragma once

#include "platform/Services.h"
#include "platform/fakes/CapturingLog.h"
#include "platform/fakes/FakeAppServices.h"
#include "platform/fakes/FakeCamera.h"
#include "platform/fakes/FakeFiles.h"
#include "platform/fakes/FakeHttpClient.h"
#include "platform/fakes/FakeImageDecoder.h"
#include "platform/fakes/FakeOutboxStore.h"
#include "platform/fakes/FakePdfPainter.h"
#include "platform/fakes/FakePositionSource.h"
#include "platform/fakes/FakeSecureStore.h"
#include "platform/fakes/FakeSettingsStore.h"
#include "platform/fakes/FakeSnapshotStore.h"
#include "platform/fakes/ManualClock.h"

namespace Velmora::Fakes {

// A whole device in memory: every fake, and the Services that hand them out.
// Downloads with a file target land in `files`.
struct FakeDevice {
  // The pointer is set here so that http can store a download's body through WriteAbsolute.
  explicit FakeDevice(DateTime now = DateTime::FromParts(2024, 3, 12, 9, 0, 0)) : clock(now) { http.files = &files; }
  // Not copyable, as a copy's http.files would still point at the first device's files.
  FakeDevice(const FakeDevice&) = delete;
  FakeDevice& operator=(const FakeDevice&) = delete;

  ManualClock clock;
  FakeHttpClient http;
  FakeSettingsStore settings;
  FakeSecureStore secure;
  FakeFiles files;
  FakeCamera camera;
  FakeImageDecoder images;
  FakeAppServices appServices;
  CapturingLog log;
  FakePdfPainter pdf;
  FakeOutboxStore outbox;
  FakeSnapshotStore snapshots{log};
  FakePositionSource position;
  // Stays the last member: it is built from the others, and members are initialised in declaration
  // order.
  Platform::Services services{http, settings, secure, files,  camera,    images,  appServices,
                              log,  clock,    pdf,    outbox, snapshots, position};
};

}  // namespace Velmora::Fakes
