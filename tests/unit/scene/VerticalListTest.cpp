/*
 * Checks a list node that stacks its active children vertically, sizes itself to fit them and
 * reuses hidden rows before it makes new ones. Rows come from a factory or a row template, or are
 * added directly as children. Changes are laid out at the end of a frame, so the tests call Tick,
 * or RefreshLayout for an immediate result, before they read rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/VerticalList.h"

namespace Velmora::Scene {
namespace {

// A row of the kind the screens make: a fixed height and a label.
class TextRow : public Node {
 public:
  // The height is a constructor argument because the list's factory and template calls pass it
  // through when they create the row.
  explicit TextRow(float height) {
    SetHeight(height);
    text = AddChild<Label>("Text");
    text->Stretch();
  }
  Label* text;
};

class VerticalListTest : public ::testing::Test {
 protected:
  VerticalListTest() {
    list->StretchTop(100, 0);
    // The factory runs just when no hidden row is left, so made counts rows created, not rows
    // added. It is raised before the name is built, which makes the first row "Row1".
    list->SetRowFactory([this](VerticalList& l) {
      ++made;
      return l.AddChild<TextRow>("Row" + std::to_string(made), 130.0f);
    });
  }
  TextRow* Add(const std::string& text) {
    auto* row = list->AddRowAs<TextRow>();
    // A reused row still carries its former text, so the text is set on new and reused rows alike.
    row->text->SetText(text);
    return row;
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (TextRow* row : list->ActiveRowsAs<TextRow>()) texts.push_back(row->text->Text());
    return texts;
  }

  Runtime runtime;
  VerticalList* list = runtime.Root().AddChild<VerticalList>("grid");
  int made = 0;
};

// Pointer comparisons tell reuse from creation. Hidden rows are taken in child order, so "x" and
// "y" land in a and b; after b is hidden again, "z" fills that gap ahead of c. By "v" nothing is
// hidden and the factory makes a fourth row.
TEST_F(VerticalListTest, ClearHidesRowsAndAddingReusesHiddenOnesFirst) {
  TextRow* a = Add("a");
  TextRow* b = Add("b");
  TextRow* c = Add("c");
  EXPECT_EQ(made, 3);
  list->Clear();
  EXPECT_TRUE(list->ActiveRows().empty());
  EXPECT_EQ(list->RowCount(), 3u);  // hidden, not destroyed

  EXPECT_EQ(Add("x"), a);
  EXPECT_EQ(Add("y"), b);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(c->ActiveSelf());

  b->SetActive(false);  // a hole in the middle is filled first
  EXPECT_EQ(Add("z"), b);
  EXPECT_EQ(Add("w"), c);
  TextRow* d = Add("v");
  EXPECT_EQ(made, 4);
  EXPECT_EQ(d->Name(), "Row4");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"x", "z", "w", "v"}));
}

TEST_F(VerticalListTest, StacksActiveRowsWithPaddingAndSpacingAndFollowsTheirHeight) {
  list->SetPadding({24, 10, 24, 20});
  list->SetSpacing(8);
  TextRow* a = Add("a");
  TextRow* b = Add("b");
  TextRow* c = Add("c");
  b->SetHeight(50);
  list->RefreshLayout();
  // The padding reads left, top, right, bottom. Width is 1080 - 24 - 24 = 1032. The tops are 100 +
  // 10 = 110, then 110 + 130 + 8 = 248, then 248 + 50 + 8 = 306.
  EXPECT_EQ(a->ComputedRect(), (Rect{24, 110, 1032, 130}));
  EXPECT_EQ(b->ComputedRect(), (Rect{24, 248, 1032, 50}));
  EXPECT_EQ(c->ComputedRect(), (Rect{24, 306, 1032, 130}));
  EXPECT_EQ(list->ComputedRect(), (Rect{0, 100, 1080, 10 + 130 + 8 + 50 + 8 + 130 + 20}));

  b->SetActive(false);  // laid out again at the end of the frame
  runtime.Tick(0.016);
  // A hidden row gives up its spacing as well as its height, so c moves to 110 + 130 + 8 = 248.
  EXPECT_EQ(c->ComputedRect().y, 248.0f);
  EXPECT_EQ(list->Size().y, 10 + 130 + 8 + 130 + 20);

  list->Clear();
  runtime.Tick(0.016);
  // With no active row just the top and bottom padding remain, 10 + 20.
  EXPECT_EQ(list->Size().y, 30.0f);
}

TEST_F(VerticalListTest, AListInsideAListMovesTheRowsBelowItWhenItGrows) {
  auto* report = runtime.Root().AddChild<VerticalList>("Report");
  auto* sales = report->AddChild<VerticalList>("Sales");
  sales->SetRowTemplate<TextRow>("Sale", 100.0f);
  auto* total = report->AddChild<Label>("Total");
  total->SetHeight(60);
  runtime.Tick(0.016);
  EXPECT_EQ(total->ComputedRect().y, 0.0f);

  Node* first = sales->AddRow();
  sales->AddRow();
  EXPECT_EQ(first->Name(), "Sale0");
  runtime.Tick(0.016);
  // One tick has to settle both lists: the inner one grows to 2 * 100, and the outer one must use
  // that new height to place the total. Laying out the outer list first would leave the total a
  // frame behind.
  EXPECT_EQ(total->ComputedRect().y, 200.0f);
  EXPECT_EQ(report->Size().y, 260.0f);
}

TEST_F(VerticalListTest, WithoutAFactoryOnlyHiddenRowsCanBeAdded) {
  auto* plain = runtime.Root().AddChild<VerticalList>("Plain");
  EXPECT_EQ(plain->AddRow(), nullptr);
  Node* row = plain->AddChild("Template");
  row->SetActive(false);
  // A hidden child counts as a reusable row even though AddRow did not create it.
  EXPECT_EQ(plain->AddRow(), row);
  EXPECT_TRUE(row->ActiveSelf());
}

}  // namespace
}  // namespace Velmora::Scene

namespace Velmora::Scene {
namespace {

// A screen that fills a list in its constructor, before it is in a scene.
class ScreenWithList : public Node {
 public:
  // The rows are added while the list has no runtime yet, so the need for a layout has to be
  // remembered until the screen joins one.
  ScreenWithList() {
    list = AddChild<VerticalList>("List");
    list->SetSpacing(10);
    for (int i = 0; i < 3; ++i) list->AddChild<Node>("Row" + std::to_string(i))->SetHeight(100);
  }
  VerticalList* list;
};

TEST(VerticalListDetached, AListFilledBeforeJoiningTheSceneIsLaidOutOnceItJoins) {
  Runtime runtime;
  auto* screen = runtime.Root().AddChild<ScreenWithList>("Screen");
  runtime.Tick(0.01);
  // Three rows and two gaps: 3 * 100 + 2 * 10 = 320. The third row starts at 2 * (100 + 10) = 220.
  EXPECT_EQ(screen->list->Size().y, 320.0f);
  EXPECT_EQ(screen->list->Child(2)->LocalRect().y, 220.0f);
}

}  // namespace
}  // namespace Velmora::Scene
