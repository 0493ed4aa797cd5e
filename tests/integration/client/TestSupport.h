#pragma once

#include <functional>
#include <string>

#include "platform/HttpClient.h"

namespace Velmora::ClientTests {

// Runs the event loop until the condition holds; false after the time.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Sends one request and runs the event loop until it has ended.
Platform::HttpResponse SendAndWait(Platform::HttpClient& http, const Platform::HttpRequest& request,
                                   int timeoutMs = 10000);

// Whether the program runs under with-keyring.sh, with a key store of its
// own that keeps values across store objects.
bool HasPrivateKeyStore();

// A small JPEG picture (a colour gradient) of the given size.
std::string MakeJpeg(int width, int height);

}  // namespace Velmora::ClientTests
