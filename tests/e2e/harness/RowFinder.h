#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "AppSession.h"

namespace Velmora::E2e {

// In the answer of a `tree` request (its "node"), the path of the button
// named `button` inside the smallest subtree that also holds a label whose
// text starts with `labelPrefix`: the button of the list row that shows
// that text, whatever the list's row names. Empty when there is none.
std::string ButtonInRow(const nlohmann::json& tree, const std::string& labelPrefix, const std::string& button);
// The same in what the app shows now under `path` ("ReportForm").
std::string ButtonInRow(AppSession& app, const std::string& path, const std::string& labelPrefix,
                        const std::string& button);

}  // namespace Velmora::E2e
