#pragma once

#include <string>

namespace Velmora::QtPlatform {

// The standard reason phrase of an HTTP status ("Unauthorized" for 401), for
// replies that carry none (HTTP/2 has no reason phrases); empty when unknown.
std::string StandardReasonPhrase(int status);

}  // namespace Velmora::QtPlatform
