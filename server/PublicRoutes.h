#pragma once

#include "ApplicationInfo.h"
#include "AttachmentFiles.h"
#include "RouteTable.h"

namespace VelmoraDev {

// What the app fetches without a token: the stored attachment files, the
// update package and the password recovery page.
class PublicRoutes {
 public:
  PublicRoutes(const AttachmentFiles& files, const ApplicationInfo& application)
      : _files(files), _application(application) {}

  void Register(RouteTable& routes);

 private:
  const AttachmentFiles& _files;
  const ApplicationInfo& _application;
};

}  // namespace VelmoraDev
