#include <gtest/gtest.h>

#include <cmath>

#include "scene/Button.h"
#include "scene/Ease.h"
#include "scene/Runtime.h"
#include "ui/shell/DoubleClickHandler.h"
#include "ui/shell/ProgressInfo.h"
#include "ui/shell/Section.h"
#include "ui/shell/Singleton.h"

namespace Velmora {
namespace {

constexpr double kFrame = 0.01;

// A screen with a backdrop and a content rectangle that scales.
class Screen : public Section {
 public:
  Screen() {
    Background = AddChild<Scene::Image>("Background");
    content = AddChild<Scene::Node>("Content");
    SetScreenRect(content);
  }
  using Section::Show;
  // Counts calls, not successful shows: the increment follows the base call even when that call
  // was refused and only queued a retry. The using-declaration above keeps the overload with a
  // message callable, which this override would otherwise hide.
  void Show() override {
    Section::Show();
    ++ownShows;
  }
  Scene::Node* content;
  int ownShows = 0;
};

class SectionTest : public ::testing::Test {
 protected:
  SectionTest() {
    screen = runtime.Root().AddChild<Screen>("Screen");
    runtime.Tick(kFrame);  // start-up: the screen hides itself
  }
  void Run(double seconds) {
    // Rounds rather than truncates, because a quotient such as 69.999... must still give 70
    // frames; one lost frame would upset the checks that sit 0.01 s from a limit.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) runtime.Tick(kFrame);
  }
  Scene::Runtime runtime;
  Screen* screen;
};

// A screen on its way out takes no taps: a second quick tap on what opened
// another screen must not start that change again.
TEST_F(SectionTest, AScreenOnItsWayOutTakesNoTaps) {
  auto* button = screen->content->AddChild<Scene::Button>("Tile");
  int taps = 0;
  button->onClick.AddListener([&] { ++taps; });
  Run(1.0);
  screen->Show();
  Run(1.0);
  EXPECT_TRUE(button->Click());
  screen->Hide();
  EXPECT_TRUE(screen->ActiveSelf()) << "still shrinking away";
  EXPECT_FALSE(button->Click());
  Run(1.0);
  screen->Show();
  Run(1.0);
  EXPECT_TRUE(button->Click()) << "shown again";
  // A hide that came too soon after a show waits for its retry; until then
  // the screen still shows but takes no taps.
  screen->Hide();
  Run(1.0);
  screen->Show();
  Run(0.1);
  screen->Hide();
  EXPECT_TRUE(screen->IsInvoking("Hide"));
  EXPECT_TRUE(screen->ActiveSelf());
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(taps, 2);
}

TEST_F(SectionTest, EveryScreenStartsHidden) {
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_FALSE(screen->Background->ActiveSelf());
}

TEST_F(SectionTest, AShowTooSoonIsRetriedAfter095Seconds) {
  // Running time is still under 0.6 s since the (default) last operation at 0.
  screen->Show();
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_TRUE(screen->IsInvoking("Show"));
  // 94 frames end just before the retry at 0.95 s, and the two frames after them pass it, so
  // together they pin the delay to within 0.02 s.
  Run(0.94);
  EXPECT_FALSE(screen->ActiveSelf());
  Run(0.02);
  EXPECT_TRUE(screen->ActiveSelf());
  // One count comes from the refused call and one from the retry, which must therefore go through
  // the virtual Show and not straight to the base class.
  EXPECT_EQ(screen->ownShows, 2) << "the retry runs the screen's own show";
}

TEST_F(SectionTest, VerticalShowGrowsAlongTheOutBackCurveFrom005Seconds) {
  // Moves the clock past the 0.6 s guard, so that the next Show takes effect at once instead of
  // being queued.
  Run(1.0);
  screen->StyleIn = ShowStyle::VERTICAL;
  screen->Show();
  const double shownAt = runtime.Time();
  EXPECT_TRUE(screen->ActiveSelf());
  // The first half of a show happens inside the call: the screen is active, but its content is
  // flat on y and the backdrop is opaque black. The backdrop ends at alpha 0.4.
  EXPECT_EQ(screen->content->Scale(), (Scene::Vec3{1, 0, 1}));
  EXPECT_EQ(screen->Background->GetColor(), (Scene::Color{0, 0, 0, 1}));
  Run(0.04);
  EXPECT_EQ(screen->content->Scale().y, 0.0f) << "nothing moves before the second half";
  // Sample the growth frame by frame against the out-back ease.
  int samples = 0;
  bool overshot = false;
  // The small tolerance absorbs the error of adding 0.01 many times. Starting 0.04 s after the
  // show and ending at 0.55 s gives about 51 samples, and the check for 49 leaves room for
  // rounding.
  while (runtime.Time() < shownAt + 0.05 + 0.5 - 1e-9) {
    runtime.Tick(kFrame);
    // At 0.05 s after the show the tween has already moved one frame, so t is 0.01 there and not
    // 0.
    const double t = runtime.Time() - (shownAt + 0.05) + kFrame;  // the tween moves in its own first frame
    if (t <= 0) continue;
    // The last sample has t = 0.51, which is 1.02 of the duration; the clamp holds it at the
    // curve's end.
    const double expected = Scene::Evaluate(Scene::Ease::OutBack, std::min(1.0, t / 0.5));
    EXPECT_NEAR(screen->content->Scale().y, expected, 1e-4) << "at t=" << t;
    overshot = overshot || screen->content->Scale().y > 1.0f;
    ++samples;
  }
  EXPECT_GE(samples, 49);
  EXPECT_TRUE(overshot) << "out-back passes the target before settling";
  Run(0.05);
  EXPECT_EQ(screen->content->Scale(), (Scene::Vec3{1, 1, 1}));
  EXPECT_NEAR(screen->Background->GetColor().a, 0.4f, 1e-5);
}

TEST_F(SectionTest, AHideTooSoonAfterAShowWaitsForTheRetry) {
  Run(1.0);
  screen->Show();
  Run(0.3);
  // Only 0.3 s after the show, so the guard refuses it and the hide waits for its retry 0.95 s
  // later.
  screen->Hide();
  EXPECT_TRUE(screen->ActiveSelf());
  Run(0.94);
  EXPECT_TRUE(screen->ActiveSelf()) << "still visible until the retry";
  Run(0.02 + 0.5 + 0.02);
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_FALSE(screen->Background->ActiveSelf());
}

TEST_F(SectionTest, AShowCancelsAHideStillWaitingForItsRetry) {
  // The start-up dialog's case: closed by the driver, closed once more too
  // soon by the controller (retried later), then shown again with the next
  // message before that retry comes.
  Run(1.0);
  screen->Show();
  Run(0.7);
  screen->Hide();
  Run(0.1);
  // Comes 0.1 s after the hide that took effect, so it is queued for 0.95 s later. The show below
  // comes after 0.6 s, with 0.35 s still to wait; unless it cancels the retry, the 1.5 s run would
  // end with a hidden screen.
  screen->Hide();
  ASSERT_TRUE(screen->IsInvoking("Hide"));
  Run(0.6);
  screen->Show();
  EXPECT_FALSE(screen->IsInvoking("Hide"));
  Run(1.5);
  EXPECT_TRUE(screen->ActiveSelf()) << "the newer show stays";
  EXPECT_EQ(screen->content->Scale(), (Scene::Vec3{1, 1, 1}));

  // Shown again while still visible, after the guard: the earlier hide's
  // retry is dropped too.
  Run(1.0);
  screen->Hide();
  Run(0.7);
  screen->Show();
  Run(0.3);
  // Refused 0.3 s after the show, with its retry due at 1.25 s. The next show, at 0.7 s, finds the
  // screen still visible but must drop that retry all the same.
  screen->Hide();
  Run(0.4);
  screen->Show();
  Run(1.5);
  EXPECT_TRUE(screen->ActiveSelf());

  // Hidden and shown again both too soon: both are retried, in order, and
  // the screen ends shown.
  Run(1.0);
  screen->Hide();
  Run(0.7);
  screen->Show();
  Run(0.1);
  // Both calls fall 0.1 s after the last show and wait equally long, so the order of the calls
  // decides the end state.
  screen->Hide();
  screen->Show();
  EXPECT_TRUE(screen->IsInvoking("Hide"));
  EXPECT_TRUE(screen->IsInvoking("Show"));
  Run(3.0);
  EXPECT_TRUE(screen->ActiveSelf());
  EXPECT_EQ(screen->content->Scale(), (Scene::Vec3{1, 1, 1}));
}

TEST_F(SectionTest, AHideThatTakesEffectStopsTheSecondHalfOfAShow) {
  // Lifts the guard, so that a show and a hide in the same frame both take effect.
  screen->ActAsLoadingPanel = true;
  screen->Show();
  ASSERT_TRUE(screen->IsInvoking("AnimateShow"));
  screen->Hide();
  EXPECT_FALSE(screen->IsInvoking("AnimateShow"));
  Run(1.0);
  EXPECT_FALSE(screen->ActiveSelf());
  // Still collapsed on x after a second: a leftover AnimateShow would have grown the content back
  // to 1.
  EXPECT_EQ(screen->content->Scale(), (Scene::Vec3{0, 1, 1}));
}

TEST_F(SectionTest, ShowingTwiceDoesNothingTheSecondTime) {
  Run(1.0);
  screen->Show();
  // Waits out the guard, so that the second show is ignored because the screen is already visible
  // and not because it came too soon.
  Run(0.7);
  const double last = screen->LastOperation();
  screen->Show();
  EXPECT_EQ(screen->LastOperation(), last);
  EXPECT_FALSE(screen->IsInvoking("Show"));
}

TEST_F(SectionTest, TheLoadingPanelShowsAndHidesAtOnce) {
  screen->ActAsLoadingPanel = true;
  screen->Show();
  EXPECT_TRUE(screen->ActiveSelf());
  screen->Hide();
  Run(0.6);
  EXPECT_FALSE(screen->ActiveSelf());
  // Shown again while its hide is still running: it comes back and stays.
  screen->Show();
  Run(0.1);
  screen->Hide();
  // The closing animation is still under way here; its end must not deactivate the screen that has
  // just been shown again.
  screen->Show();
  Run(1.0);
  EXPECT_TRUE(screen->ActiveSelf());
  EXPECT_EQ(screen->content->Scale(), (Scene::Vec3{1, 1, 1}));
}

TEST_F(SectionTest, ShowWithAMessageFillsTheLabelAndHideEmptiesIt) {
  screen->MessageLabel = screen->AddChild<Scene::Label>("MessageLabel");
  Run(1.0);
  screen->Show("Guardando");
  EXPECT_EQ(screen->MessageLabel->Text(), "Guardando");
  Run(0.7);
  screen->Hide();
  // Checked with no tick in between: the label is emptied in the Hide call itself, not when the
  // animation ends.
  EXPECT_EQ(screen->MessageLabel->Text(), "");
}

TEST(DoubleClickHandler, TwoQuickClicksMakeOneDoubleClick) {
  struct Case {
    std::vector<double> gaps;
    // A double click uses up both of its clicks: three quick clicks make one and four make two.
    // The gaps of 0.2 and 0.31 s lie on either side of the time limit.
    int doubles;
  } cases[] = {{{0.2}, 1}, {{0.31}, 0}, {{0.1, 0.1}, 1}, {{0.1, 0.1, 0.1}, 2}};
  for (const auto& c : cases) {
    Scene::Runtime runtime;
    auto* handler = runtime.Root().AddChild<DoubleClickHandler>("Handler");
    int doubles = 0;
    handler->onDoubleClick.AddListener([&] { ++doubles; });
    runtime.Tick(0.01);
    handler->Click();
    for (double gap : c.gaps) {
      for (int i = 0; i < static_cast<int>(std::lround(gap / 0.01)); ++i) runtime.Tick(0.01);
      handler->Click();
    }
    EXPECT_EQ(doubles, c.doubles) << c.gaps.size() << " gaps, first " << c.gaps[0];
  }
}

TEST(ProgressInfo, StepsStayWithinTheMaximum) {
  Scene::Runtime runtime;
  auto* progress = runtime.Root().AddChild<ProgressInfo>("Progress");
  progress->UpdateLabel("Descargando");
  progress->Setup(10, "");
  EXPECT_EQ(progress->lbInfo->Text(), "Descargando");
  EXPECT_EQ(progress->progressBar->FillAmount(), 0.0f);
  // One step more than the maximum of 10; the eleventh must leave the position at 10 and the bar
  // full.
  for (int i = 0; i < 11; ++i) progress->IncreaseProgress();
  EXPECT_EQ(progress->currentPosition, 10.0f);
  EXPECT_EQ(progress->progressBar->FillAmount(), 1.0f);
  progress->Setup(100, "x");
  progress->UpdateProgress(150);
  EXPECT_EQ(progress->currentPosition, 100.0f);
  EXPECT_EQ(progress->progressBar->FillAmount(), 1.0f);
  progress->Setup(0, "");
  progress->UpdateProgress(5);
  EXPECT_EQ(progress->progressBar->FillAmount(), 0.0f) << "a zero maximum reads empty, not infinite";
}

class Solo : public Singleton<Solo> {};

TEST(Singleton, OnePerSceneAndMadeWhenMissing) {
  Scene::Runtime first;
  Scene::Runtime second;
  // The scene has no Solo yet, so this call makes one; later calls with the same runtime return
  // that object, while another runtime gets its own.
  Solo& made = Solo::Instance(first);
  EXPECT_EQ(made.Name(), "Controller");
  EXPECT_EQ(&Solo::Instance(first), &made);
  EXPECT_NE(&Solo::Instance(second), &made);

  first.Root().AddChild<Solo>("Extra");
  first.Tick(0.01);  // it starts, finds the first one and removes itself
  EXPECT_EQ(first.Root().FindChild("Extra"), nullptr);
  EXPECT_EQ(&Solo::Instance(first), &made);
}

}  // namespace
}  // namespace Velmora
