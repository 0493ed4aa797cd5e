#pragma once

#include "core/Clock.h"
#include "core/Log.h"
#include "platform/AppServices.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/PdfPainter.h"
#include "platform/PositionSource.h"
#include "platform/OutboxStore.h"
#include "platform/SecureStore.h"
#include "platform/SettingsStore.h"
#include "platform/SnapshotStore.h"

namespace Velmora::Platform {

// Everything the app needs from the device, handed to the objects that need it.
struct Services {
  HttpClient& http;
  SettingsStore& settings;
  SecureStore& secure;
  Files& files;
  Camera& camera;
  ImageDecoder& images;
  AppServices& app;
  Log& log;
  Clock& clock;
  PdfPainter& pdf;
  OutboxStore& outbox;
  SnapshotStore& snapshots;
  PositionSource& position;
};

}  // namespace Velmora::Platform
