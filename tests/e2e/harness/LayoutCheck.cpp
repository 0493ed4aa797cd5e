/*
 * Finds layout mistakes in a tree of nodes given as JSON and reports each as a line of text; an
 * empty result means none was found. The tree comes from the running app or directly from the
 * caller. Each screen under the root is walked from the top down, and every node hands its
 * children the rectangle they must stay in. On the way, drawn nodes are checked against that
 * rectangle, labels against the room their text needs, and sibling controls against each other.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "core/Text.h"
#include "scene/TextMetrics.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;
namespace Metrics = Scene::TextMetrics;

// Rounding of the layout's own sums.
constexpr double kSlack = 1.0;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
  bool HasArea() const { return w > 0 && h > 0; }
};

// A missing or malformed rectangle becomes a box of zero size, which callers pass over through
// HasArea().
Box RectOf(const Json& node) {
  const auto found = node.find("rect");
  if (found == node.end() || !found->is_array() || found->size() != 4) return {};
  return {(*found)[0].get<double>(), (*found)[1].get<double>(), (*found)[2].get<double>(),
          (*found)[3].get<double>()};
}

// Returns a reference into `node`, or to a static empty array that outlives the call, so callers
// can loop without checking first.
const Json& Children(const Json& node) {
  static const Json none = Json::array();
  const auto found = node.find("children");
  return found != node.end() && found->is_array() ? *found : none;
}

std::string Kind(const Json& node) { return node.value("kind", ""); }
std::string PathOf(const Json& node) { return node.value("path", node.value("name", "?")); }

std::string Describe(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.0f, %.0f, %.0f x %.0f]", b.x, b.y, b.w, b.h);
  return text;
}

// Cards, panels, fills and buttons are what a node is seen drawn on.
bool IsSurface(const std::string& kind) { return kind == "Image" || kind == "Button"; }
// Works by exclusion: a kind not named here counts as drawn and is held to its bounds.
bool IsDrawn(const std::string& kind) { return kind != "Node" && kind != "VerticalList"; }
bool IsControl(const Json& node) {
  const std::string kind = Kind(node);
  if (kind == "Label") return !node.value("text", "").empty();
  return kind == "Button" || kind == "InputField" || kind == "Toggle" || kind == "Dropdown";
}

// Where a node must stay: the rectangle it is drawn on, and whether a
// scroll list between them lets it run past that rectangle's top and bottom.
struct Bounds {
  Box box;
  std::string owner;
  bool scrolled = false;
};

class Checker {
 public:
  std::vector<std::string> problems;

  // A node is checked against the bounds it was given before it can become the bounds of its
  // children. A node without area skips its own checks, but its children are still visited.
  void Walk(const Json& node, const Bounds& bounds) {
    const std::string kind = Kind(node);
    const Box rect = RectOf(node);
    if (IsDrawn(kind) && rect.HasArea() && !(kind == "Label" && node.value("text", "").empty())) {
      CheckInside(node, rect, bounds);
      if (kind == "Label") CheckText(node, rect);
    }
    CheckSiblings(node);
    Bounds inner = bounds;
    // A surface starts afresh with `scrolled` off, so a card inside a scroll list must again hold
    // its content in height. A ScrollList is no surface: it keeps the outer box and only lifts the
    // vertical limit.
    if (IsSurface(kind) && rect.HasArea()) inner = {rect, PathOf(node), false};
    if (kind == "ScrollList") inner.scrolled = true;
    for (const Json& child : Children(node)) Walk(child, inner);
  }

 private:
  void Add(std::string line) { problems.push_back(std::move(line)); }

  void CheckInside(const Json& node, const Box& rect, const Bounds& bounds) {
    const Box& box = bounds.box;
    // On a 1080 wide screen a right edge at 1081 still passes and one at 1082 is reported.
    // Scrolling never excuses a node that sticks out sideways.
    const bool across = rect.x >= box.x - kSlack && rect.Right() <= box.Right() + kSlack;
    const bool along = bounds.scrolled || (rect.y >= box.y - kSlack && rect.Bottom() <= box.Bottom() + kSlack);
    if (!across || !along) {
      Add(PathOf(node) + " " + Describe(rect) + " leaves " + bounds.owner + " " + Describe(box));
    }
  }

  void CheckText(const Json& node, const Box& rect) {
    if (node.value("elide", false)) return;
    const std::string text = node.value("text", "");
    const float size = node.value("fontSize", 44.0f);
    // A label that shrinks its text needs the width of it at its smallest.
    const float across = size / (node.value("shrinkToFit", false) ? 3 : 1);
    const bool bold = node.value("bold", false);
    int lines = 0;
    float widest = 0;
    // Wrapped text is broken to fit the width, so `widest` stays 0 and only the height can fail.
    // Unwrapped text is split at its own line breaks and its longest line is measured.
    if (node.value("wrap", true)) {
      lines = Metrics::Lines(text, static_cast<float>(rect.w + kSlack), across, bold);
    } else {
      for (const std::string& line : Text::Split(text, "\n")) {
        widest = std::max(widest, Metrics::Width(line, across, bold));
        ++lines;
      }
    }
    // The last line needs its letters, not the room under them.
    const double height = (lines - 1) * Metrics::LineHeight(size) + size;
    if (widest > rect.w + kSlack || height > rect.h + kSlack) {
      char needs[96];
      std::snprintf(needs, sizeof needs, " needs %d line(s), %.0f wide, %.0f high", lines, widest, height);
      Add(PathOf(node) + " \"" + text + "\"" + needs + " in " + Describe(rect));
    }
  }

  void CheckSiblings(const Json& parent) {
    std::vector<std::pair<const Json*, Box>> controls;
    for (const Json& child : Children(parent)) {
      const Box rect = RectOf(child);
      // A backdrop as large as the screen lies under its panel on purpose.
      const bool backdrop = rect.x <= 0 && rect.y <= 0 && rect.Right() >= 1080 && rect.Bottom() >= 1920;
      if (IsControl(child) && rect.HasArea() && !backdrop) controls.emplace_back(&child, rect);
    }
    // Starting `k` after `i` compares each pair once and no control with itself.
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t k = i + 1; k < controls.size(); ++k) {
        const Box& a = controls[i].second;
        const Box& b = controls[k].second;
        // Spans 0 to 100 and 90 to 200 share 100 - 90 = 10. Touching boxes give 0 and separate
        // ones a negative number, so an overlap needs both directions above the slack.
        const double across = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
        const double along = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
        if (across > kSlack && along > kSlack) {
          Add(PathOf(*controls[i].first) + " " + Describe(a) + " overlaps " + PathOf(*controls[k].first) + " " +
              Describe(b));
        }
      }
    }
  }
};

}  // namespace

std::vector<std::string> LayoutProblems(const Json& tree) {
  Checker checker;
  const Bounds screen{{0, 0, 1080, 1920}, "the screen", false};
  // The root's children are the screens: each is checked on its own.
  for (const Json& child : Children(tree)) checker.Walk(child, screen);
  return checker.problems;
}

std::vector<std::string> LayoutProblems(AppSession& app) {
  const Json answer = app.Request({{"cmd", "tree"}});
  // A failed request is returned as a problem, since an empty list would read as a layout in
  // order.
  if (!answer.value("ok", false)) return {"no tree: " + answer.dump()};
  return LayoutProblems(answer["node"]);
}

}  // namespace Velmora::E2e
