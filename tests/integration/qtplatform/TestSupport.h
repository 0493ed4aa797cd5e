#pragma once

#include <functional>
#include <string>

#include <QString>

namespace Velmora::QtPlatformTests {

// Runs the event loop until the condition holds; false after the time.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Lets the event loop run for a while (for checking that nothing happens).
void RunEventsFor(int ms);

std::string ReadFile(const QString& path);
void WriteFile(const QString& path, const std::string& bytes);
// Whether any file under the directory holds the bytes.
bool AnyFileContains(const QString& directory, const std::string& bytes);

}  // namespace Velmora::QtPlatformTests
