#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppSession.h"

namespace Velmora::E2e {

// What a driver would see wrong on the screen, read from a `tree` answer
// (its "node"; only the shown nodes) by their `rect`s in scene units:
//
// - a drawn node (anything but a plain node or a vertical list) that leaves
//   the visible screen, or the card, panel or button it is drawn on (inside
//   a scroll list only across: the list scrolls the rest into view);
// - two sibling controls (labels with a text, buttons, inputs, toggles,
//   drop-downs) on top of each other;
// - a label whose text does not fit its box (on its lines when it wraps),
//   unless it ends in "…" where it is cut (`elide`); one that shrinks its
//   text (`shrinkToFit`) must hold it at a third of its size.
//
// Each problem is one line naming the node's path. Screens themselves, the
// root's children, may lie over one another.
std::vector<std::string> LayoutProblems(const nlohmann::json& tree);
// The same for what the app shows now.
std::vector<std::string> LayoutProblems(AppSession& app);

}  // namespace Velmora::E2e
