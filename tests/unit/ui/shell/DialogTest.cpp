/*
 * Drives a dialog through a scene runtime on simulated time and checks which buttons it shows,
 * what it answers and when it hides. The fixture hangs the dialog under the runtime's root, and
 * Run moves the clock in steps of 0.01 s, so the pauses around clicks stand for animation time.
 * Answers given through Record collect in a vector that the tests compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/Runtime.h"
#include "ui/shell/DialogUI.h"

namespace Velmora {
namespace {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    dialog = runtime.Root().AddChild<DialogUI>("Dialog");
    Run(1.0);
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest tick, so a product just under a whole
    // number loses none: 0.7 gives 70.5, cut to 70 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) runtime.Tick(0.01);
  }
  std::vector<DialogResult> answers;
  DialogUI::DialogCallback Record() {
    // The callback holds the fixture's this pointer. Since answers is declared before runtime, it
    // is destroyed after it.
    return [this](DialogResult r) { answers.push_back(r); };
  }
  Scene::Runtime runtime;
  DialogUI* dialog;
};

TEST_F(DialogTest, AMessageHasOnlyTheOkButtonAndNoCallback) {
  dialog->ShowDialog("Línea 1\nLínea 2", "Aviso");
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(dialog->Title->Text(), "Aviso");
  EXPECT_EQ(dialog->Message->Text(), "Línea 1\nLínea 2");
  EXPECT_TRUE(dialog->OkBtn->ActiveSelf());
  EXPECT_FALSE(dialog->AcceptBtn->ActiveSelf());
  EXPECT_FALSE(dialog->CancelBtn->ActiveSelf());
  EXPECT_FALSE(dialog->Inputbox->ActiveSelf());
  Run(0.7);
  EXPECT_TRUE(dialog->OkBtn->Click());
  Run(0.6);
  EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(DialogTest, AQuestionAnswersItsCallbackOnceWithTheButtonPressed) {
  dialog->ShowDialog("¿Seguro?", "Pregunta", DialogType::QUESTION, Record());
  EXPECT_FALSE(dialog->OkBtn->ActiveSelf());
  EXPECT_TRUE(dialog->AcceptBtn->ActiveSelf());
  EXPECT_TRUE(dialog->CancelBtn->ActiveSelf());
  Run(0.7);
  dialog->CancelBtn->Click();
  EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::CANCEL});
  EXPECT_EQ(dialog->dialogResult, DialogResult::CANCEL);
  Run(1.0);
  dialog->ShowDialog("¿Seguro?", "Pregunta", DialogType::QUESTION, Record());
  Run(0.7);
  dialog->AcceptBtnClick();
  EXPECT_EQ(answers, (std::vector<DialogResult>{DialogResult::CANCEL, DialogResult::OK}));
}

TEST_F(DialogTest, AnInputCaptionShowsTheInputBoxWithItsTextAndCaption) {
  dialog->ShowDialog("Importe", "Gasto", DialogType::QUESTION, "12,50", "Euros", Record());
  EXPECT_TRUE(dialog->Inputbox->ActiveSelf());
  EXPECT_EQ(dialog->Inputbox->Text(), "12,50");
  auto* caption = dynamic_cast<Scene::Label*>(dialog->Inputbox->Child(2));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Text(), "Euros");
}

TEST_F(DialogTest, OnlyTheLastCallbackRemainsAndACallbackMayShowTheDialogAgain) {
  std::vector<int> calls;
  dialog->ShowDialog("a", "t", DialogType::QUESTION, [&](DialogResult) { calls.push_back(1); });
  // Shown before the first question is answered, so this callback replaces the earlier one and
  // calls ends as {2}.
  dialog->ShowDialog("b", "t", DialogType::QUESTION, [&](DialogResult) {
    calls.push_back(2);
    dialog->ShowDialog("c", "t2");
  });
  Run(0.7);
  dialog->OkBtnClick();
  EXPECT_EQ(calls, std::vector<int>{2});
  EXPECT_EQ(dialog->Message->Text(), "c");
  Run(0.5);
  EXPECT_FALSE(dialog->ActiveSelf()) << "the new dialog waits for the guard's retry";
  Run(0.6);
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(dialog->Title->Text(), "t2");
}

}  // namespace
}  // namespace Velmora
