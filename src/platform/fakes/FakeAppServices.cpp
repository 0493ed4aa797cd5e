/*
 * Records an http or https address while a browser is present, and refuses every other request
 * unrecorded.
 */
#include "platform/fakes/FakeAppServices.h"

namespace Velmora::Fakes {

bool FakeAppServices::OpenUrl(const std::string& url) {
  if (!hasBrowser) return false;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  openedUrls.push_back(url);
  return true;
}

}  // namespace Velmora::Fakes
