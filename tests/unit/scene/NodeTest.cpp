/*
 * Checks the node tree: lifecycle hooks, lookup by path, layout arithmetic and change tracking.
 * Nodes are added under a Runtime's root, and enable and disable hooks run at once, while Start,
 * Update and the release of destroyed nodes wait for Tick. Probe nodes write their hooks to a
 * shared log, which the tests clear to look at one step alone. Layout is computed from the
 * parent's rectangle, and changes gather in the Runtime until TakeChanges empties them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/SceneProbe.h"

namespace Velmora::Scene {
namespace {

using Testing::Probe;
using Log = std::vector<std::string>;

// ---------------------------------------------------------------- lifecycle

TEST(NodeLifecycle, StartRunsOnceBeforeTheFirstUpdateOfAnActiveNode) {
  Runtime runtime;
  Log log;
  auto* a = runtime.Root().AddChild<Probe>("A", log);
  // Joining an active tree enables the node at once; Start waits for the first frame.
  EXPECT_EQ(log, (Log{"A:enable"}));
  runtime.Tick(0.1);
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"A:enable", "A:start", "A:update", "A:update"}));
  EXPECT_EQ(a->starts, 1);
}

TEST(NodeLifecycle, AnInactiveNodeStartsInTheFirstFrameAfterItIsActivated) {
  Runtime runtime;
  Log log;
  auto* a = runtime.Root().AddChild<Probe>("A", log);
  a->SetActive(false);
  runtime.Tick(0.1);
  EXPECT_EQ(a->starts, 0);
  a->SetActive(true);
  a->SetActive(false);  // on and off between frames: still not started
  runtime.Tick(0.1);
  EXPECT_EQ(a->starts, 0);
  a->SetActive(true);
  // Drops the enable and disable entries of the switching above, so the log holds this frame
  // alone.
  log.clear();
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"A:start", "A:update"}));
}

// A screen hides itself at start-up; it then gets no Update.
class HidesAtStart : public Probe {
 public:
  using Probe::Probe;

 protected:
  // The base Start runs first so that its log entry comes before the disable entry, which
  // SetActive writes at once.
  void Start() override {
    Probe::Start();
    SetActive(false);
  }
};

TEST(NodeLifecycle, ANodeThatHidesItselfInStartGetsNoUpdate) {
  Runtime runtime;
  Log log;
  runtime.Root().AddChild<HidesAtStart>("Screen", log);
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"Screen:enable", "Screen:start", "Screen:disable"}));
}

TEST(NodeLifecycle, EnableAndDisableFollowTheHierarchyParentsFirst) {
  Runtime runtime;
  Log log;
  auto* parent = runtime.Root().AddChild<Probe>("P", log);
  auto* child = parent->AddChild<Probe>("C", log);
  auto* off = parent->AddChild<Probe>("Off", log);
  off->SetActive(false);
  log.clear();

  parent->SetActive(false);
  EXPECT_EQ(log, (Log{"P:disable", "C:disable"}));  // Off was inactive already
  EXPECT_FALSE(child->ActiveInHierarchy());
  // ActiveSelf is the node's own switch and survives the parent's; only ActiveInHierarchy takes
  // the ancestors into account.
  EXPECT_TRUE(child->ActiveSelf());
  log.clear();
  child->SetActive(false);  // no change in hierarchy: no hook
  child->SetActive(true);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // Off keeps its own inactive state when the parent comes back, so it gets no hook.
  EXPECT_EQ(log, (Log{"P:enable", "C:enable"}));
  EXPECT_FALSE(off->ActiveInHierarchy());
}

TEST(NodeLifecycle, ChildrenBuiltBeforeAttachingJoinWithTheirParent) {
  struct Panel : Node {
    // The child is added while the panel itself has no parent or runtime yet. Its enable hook, id
    // and runtime must therefore come later, when the panel joins the tree.
    explicit Panel(Log& log) { probe = AddChild<Probe>("Inner", log); }
    Probe* probe;
  };
  Runtime runtime;
  Log log;
  auto* panel = runtime.Root().AddChild<Panel>("Panel", log);
  EXPECT_EQ(log, (Log{"Inner:enable"}));
  EXPECT_EQ(panel->probe->GetRuntime(), &runtime);
  EXPECT_NE(panel->probe->Id(), 0u);
  EXPECT_EQ(runtime.Find("Panel/Inner"), panel->probe);
  runtime.Tick(0.1);
  EXPECT_EQ(panel->probe->starts, 1);
}

TEST(NodeLifecycle, UpdateRunsOnlyForNodesActiveInHierarchy) {
  Runtime runtime;
  Log log;
  auto* parent = runtime.Root().AddChild<Probe>("P", log);
  auto* child = parent->AddChild<Probe>("C", log);
  runtime.Tick(0.1);
  parent->SetActive(false);
  runtime.Tick(0.1);
  // Both counts stay at the single update of the first frame; the child stops with its parent
  // though its own switch is still on.
  EXPECT_EQ(parent->updates, 1);
  EXPECT_EQ(child->updates, 1);
}

TEST(NodeLifecycle, DestroyDisablesAtOnceAndReleasesAtTheEndOfTheFrame) {
  Runtime runtime;
  Log log;
  auto* parent = runtime.Root().AddChild<Probe>("P", log);
  parent->AddChild<Probe>("C", log);
  log.clear();
  parent->Destroy();
  EXPECT_EQ(log, (Log{"P:disable", "C:disable"}));
  // The pointer may still be read here because the node is held until the frame ends; after the
  // Tick below it must not be used.
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_EQ(runtime.Find("P"), nullptr);
  EXPECT_EQ(runtime.Root().ChildCount(), 1u);  // still held until the frame ends
  runtime.Tick(0.1);
  EXPECT_EQ(runtime.Root().ChildCount(), 0u);
  runtime.Root().Destroy();  // the root stays
  EXPECT_FALSE(runtime.Root().IsDestroyed());
}

// ---------------------------------------------------------------- find

TEST(NodeFind, PathsStartAtTheRootsChildrenAndThenMatchTheFirstDescendant) {
  Runtime runtime;
  Node& root = runtime.Root();
  Node* form = root.AddChild("Form");
  Node* panel = form->AddChild("Panel");
  Node* deepOk = panel->AddChild("Box")->AddChild("OkBtn");  // first depth-first
  Node* shallowOk = form->AddChild("OkBtn");
  Node* hidden = form->AddChild("Hidden");
  hidden->SetActive(false);
  root.AddChild("Other")->AddChild("Form");

  EXPECT_EQ(runtime.Find("Form"), form);
  // Panel was added before the shallow OkBtn, so a depth-first walk of Form meets the deeper one
  // first.
  EXPECT_EQ(runtime.Find("Form/OkBtn"), deepOk);
  EXPECT_EQ(runtime.Find("Form/Panel/OkBtn"), deepOk);
  // FindChild takes the direct child, where a path takes the first descendant.
  EXPECT_EQ(form->FindChild("OkBtn"), shallowOk);
  EXPECT_EQ(runtime.Find("Form/Hidden"), hidden);  // inactive nodes are found
  EXPECT_EQ(runtime.Find("Panel"), nullptr);       // not a child of the root
  EXPECT_EQ(runtime.Find("Form/Missing"), nullptr);
  EXPECT_EQ(runtime.Find(""), nullptr);
  // An empty segment matches nothing; it is not skipped.
  EXPECT_EQ(runtime.Find("Form//OkBtn"), nullptr);
  EXPECT_EQ(runtime.Find("Form/"), nullptr);
  EXPECT_EQ(deepOk->Path(), "Form/Panel/Box/OkBtn");
  // A destroyed node drops out of lookups without waiting for a Tick, so the next match is found.
  deepOk->Destroy();
  EXPECT_EQ(runtime.Find("Form/OkBtn"), shallowOk);
}

// ---------------------------------------------------------------- layout

struct RectCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*apply)(Node&);
  Rect expected;
};

// Expected rectangles are x, y, width, height in root coordinates, with y growing downwards,
// inside a parent at (100, 200) sized 400 by 300. Margins are left, top, right, bottom: {10, 20,
// 30, 40} leaves 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240. StretchBottom(0, 160) starts at 200 +
// 300 - 160 = 340.
TEST(NodeLayout, ComputedRectFromAnchorsOffsetsAndPivot) {
  const RectCase cases[] = {
      {"new node: a point at the parent's top-left", [](Node&) {}, {100, 200, 0, 0}},
      {"SetRect", [](Node& n) { n.SetRect(10, 20, 30, 40); }, {110, 220, 30, 40}},
      {"Stretch with margins", [](Node& n) { n.Stretch({10, 20, 30, 40}); }, {110, 220, 360, 240}},
      {"StretchTop", [](Node& n) { n.StretchTop(50, 100, 8, 12); }, {108, 250, 380, 100}},
      {"StretchBottom", [](Node& n) { n.StretchBottom(0, 160); }, {100, 340, 400, 160}},
      {"centre anchors",
       [](Node& n) {
         // Both anchors sit at the parent's centre, (300, 350), and the offsets are measured from
         // there: 300 - 50 = 250 and 350 - 25 = 325.
         n.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         n.SetOffsets({-50, -25}, {50, 25});
       },
       {250, 325, 100, 50}},
      {"SetSize keeps a top-left pivot",
       [](Node& n) {
         n.SetPivot({0, 0});
         n.SetRect(0, 0, 100, 100);
         n.SetSize({200, 50});
       },
       {100, 200, 200, 50}},
      {"SetSize keeps a bottom-right pivot",
       [](Node& n) {
         // The bottom-right corner stays at (200, 300), so the new origin is 200 - 200 = 0 and 300
         // - 50 = 250.
         n.SetPivot({1, 1});
         n.SetRect(0, 0, 100, 100);
         n.SetSize({200, 50});
       },
       {0, 250, 200, 50}},
      {"SetSize keeps the centre",
       [](Node& n) {
         // No pivot is set, so this also pins the default, the centre: (150, 250) stays put and
         // the origin becomes 150 - 100 = 50, 250 - 25 = 225.
         n.SetRect(0, 0, 100, 100);
         n.SetSize({200, 50});
       },
       {50, 225, 200, 50}},
      {"SetHeight on a stretched node",
       [](Node& n) {
         // With the pivot on the top edge, the extra height of 370 over 300 all goes below and y
         // stays 200.
         n.SetPivot({0.5f, 0});
         n.Stretch();
         n.SetHeight(370);
       },
       {100, 200, 400, 370}},
      {"SetAnchoredPosition moves the pivot",
       [](Node& n) {
         n.SetPivot({0, 0});
         n.SetRect(0, 0, 10, 10);
         n.SetAnchoredPosition({40, 60});
       },
       {140, 260, 10, 10}},
  };
  for (const auto& c : cases) {
    // A new tree for each case, so no pivot or anchor carries over to the next.
    Runtime runtime;
    Node* parent = runtime.Root().AddChild("Parent");
    parent->SetRect(100, 200, 400, 300);
    Node* node = parent->AddChild("Node");
    c.apply(*node);
    EXPECT_EQ(node->ComputedRect(), c.expected) << c.what;
  }
}

TEST(NodeLayout, TheRootIsTheReferenceResolutionAndChildrenFollowTheirParent) {
  Runtime runtime;
  EXPECT_EQ(runtime.Root().ComputedRect(), (Rect{0, 0, 1080, 1920}));
  Node* screen = runtime.Root().AddChild("Screen");
  screen->Stretch({48, 150, 48, 0});
  Node* footer = screen->AddChild("Footer");
  footer->StretchBottom(0, 160);
  // The screen is 1080 - 48 - 48 = 984 wide and spans y from 150 to 1920. The footer's top is 1920
  // - 160 = 1760, which is 1760 - 150 = 1610 within the screen.
  EXPECT_EQ(footer->ComputedRect(), (Rect{48, 1760, 984, 160}));
  EXPECT_EQ(footer->LocalRect(), (Rect{0, 1610, 984, 160}));
  const auto before = footer->LayoutRevision();
  screen->SetScale({0, 1, 1});  // scale is not layout
  EXPECT_EQ(footer->ComputedRect(), (Rect{48, 1760, 984, 160}));
  footer->SetWidth(500);
  EXPECT_GT(footer->LayoutRevision(), before);
}

// ---------------------------------------------------------------- changes

TEST(SceneChanges, AFrameWithoutChangesLeavesTheSerialAlone) {
  Runtime runtime;
  Log log;
  auto* label = runtime.Root().AddChild<Label>("Title");
  runtime.Root().AddChild<Probe>("Idle", log);
  runtime.Tick(0.1);
  // Takes away the changes from building the tree and the first frame, so the next frame starts
  // with none.
  runtime.TakeChanges();
  const auto serial = runtime.ChangeSerial();
  runtime.Tick(0.1);
  EXPECT_EQ(runtime.ChangeSerial(), serial);
  EXPECT_FALSE(runtime.HasChanges());

  label->SetText("Hola");
  label->SetText("Hola");  // same text: no change
  // Read after the repeated text, so the next change must add exactly one.
  const auto revision = label->Revision();
  label->SetText("Adiós");
  EXPECT_EQ(label->Revision(), revision + 1);
  EXPECT_NE(runtime.ChangeSerial(), serial);
  const SceneChanges changes = runtime.TakeChanges();
  EXPECT_EQ(changes.changed, (std::vector<Node*>{label}));  // once, however often it changed
  EXPECT_FALSE(runtime.HasChanges());
}

TEST(SceneChanges, NewNodesComeAfterTheirParentAndDestroyedOnesAreReportedById) {
  Runtime runtime;
  Node* panel = runtime.Root().AddChild("Panel");
  // Clears the panel's own arrival; it is listed again below because its list of children changed.
  runtime.TakeChanges();
  const auto children = panel->ChildrenRevision();
  Node* row = panel->AddChild("Row");
  Node* cell = row->AddChild("Cell");
  EXPECT_GT(panel->ChildrenRevision(), children);
  EXPECT_EQ(runtime.TakeChanges().changed, (std::vector<Node*>{panel, row, cell}));

  // The ids are kept for the comparison because destroyed nodes are reported by id, not by
  // pointer.
  const auto rowId = row->Id();
  const auto cellId = cell->Id();
  cell->SetActive(false);
  row->Destroy();
  const SceneChanges changes = runtime.TakeChanges();
  // The cell's earlier change is dropped because it was destroyed along with its row. The panel is
  // listed for losing a child, and the destroyed ids come parent first.
  EXPECT_EQ(changes.changed, (std::vector<Node*>{panel}));
  EXPECT_EQ(changes.destroyed, (std::vector<std::uint64_t>{rowId, cellId}));
}

}  // namespace
}  // namespace Velmora::Scene
