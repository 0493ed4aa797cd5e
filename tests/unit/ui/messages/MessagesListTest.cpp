/*
 * Checks the message list against a cache filled by hand: what each row shows, how rows grow and
 * are reused, and where a touch leads. Each test adds its messages before opening the list,
 * because the rows are built from the cache. Row indexes follow the order of the cached messages,
 * starting at 0. Navigation needs frames to run before the new screen is checked, and the count of
 * requests sent shows that moving around stays local.
 */
#include "scene/Label.h"
#include "ui/messages/MessagesFixture.h"
#include "ui/shell/Style.h"

namespace Velmora::Testing {
namespace {

class MessagesListTest : public MessagesFixture {
 protected:
  // A row that was never created and one that exists but is hidden both count as not shown.
  bool RowShown(int index) {
    MessageItemUI* row = ListRow(index);
    return row != nullptr && row->ActiveInHierarchy();
  }
};

TEST_F(MessagesListTest, RowsShowTheCachedMessagesInOrderAndOnlyUnreadOnesToTheDriverStandOut) {
  struct Case {
    const char* what;
    int from, to;
    const char* readAt;
    bool unread;
  } cases[] = {
      {"to the driver, unread", kOffice, kDriver, "", true},
      {"to the driver, read", kOffice, kDriver, "2024-03-11 17:00:00", false},
      {"the driver's own, unread by the office", kDriver, kOffice, "", false},
      {"the driver's own, read", kDriver, kOffice, "2024-03-11 17:10:00", false},
  };
  // The index goes into the minutes, so row 2 expects 16:02:00, and the case's description serves
  // as the message text. A row in the wrong place therefore fails on both.
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    AddMessage(i + 1, 30, c.from, c.to, c.readAt, c.what, "2024-03-11 16:0" + std::to_string(i) + ":00");
  }
  OpenList();
  ASSERT_TRUE(Shown("MessagesForm"));
  EXPECT_EQ(Find<Scene::Label>("MessagesForm/TitleLabel")->Text(), "MENSAJES");
  EXPECT_FALSE(Shown("MessagesForm/EmptyLabel"));
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    MessageItemUI* row = ListRow(i);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->ActiveInHierarchy());
    EXPECT_EQ(row->Message->Text(), c.what) << "in the client's order";
    EXPECT_EQ(row->Date->Text(), "2024-03-11 16:0" + std::to_string(i) + ":00") << "whole, as received";
    EXPECT_EQ(row->Sender->Text(), c.from == kDriver ? "Lucía Martín" : "Oficina Velmora");
    EXPECT_EQ(row->ShowsUnread(), c.unread);
    EXPECT_EQ(row->Date->GetColor(), c.unread ? row->UnreadMessageColor : row->ReadMessageColor);
    // Not by colour alone.
    EXPECT_EQ(row->Date->Bold(), c.unread);
    EXPECT_EQ(Shown("MessagesForm/MessageItem" + std::to_string(i) + "/UnreadMark"), c.unread);
  }
  EXPECT_EQ(ListRow(0)->UnreadMessageColor, Style::kDanger);
  EXPECT_EQ(ListRow(0)->ReadMessageColor, Style::kPrimary);
  // Four messages must not leave a fifth row visible.
  EXPECT_FALSE(RowShown(4));
}

TEST_F(MessagesListTest, LongMessagesGrowTheirRowInsteadOfBeingCut) {
  AddMessage(1, 30, kOffice, kDriver, "", "Corto");
  // The text has no spaces, so it can only fit by breaking inside the word.
  AddMessage(2, 30, kOffice, kDriver, "", std::string(200, 'x'));
  AddMessage(3, 30, kOffice, kDriver, "", "una\ndos\ntres\ncuatro");
  OpenList();
  const float one = ListRow(0)->Size().y;
  EXPECT_GE(one, Style::kRowHeight);
  EXPECT_GT(ListRow(1)->Size().y, one + 2 * Style::kBodySize);
  // Four lines against one: the row must gain more than three body text heights.
  EXPECT_GT(ListRow(2)->Size().y, one + 3 * Style::kBodySize);
  // The rows are stacked one under the other.
  EXPECT_GE(ListRow(2)->ComputedRect().y, ListRow(1)->ComputedRect().y + ListRow(1)->Size().y - 1);
}

TEST_F(MessagesListTest, ASecondOpeningReusesTheRowsAndHidesTheSurplus) {
  for (int id = 1; id <= 3; ++id) AddMessage(id, 30, kOffice, kDriver, "", "Mensaje " + std::to_string(id));
  OpenList();
  MessageItemUI* first = ListRow(0);
  ASSERT_TRUE(RowShown(2));
  // Leaves the list scrolled away from 1.0, the top, so that the check after reopening proves the
  // position was reset.
  List().MessagesSR->SetVerticalPosition(0);
  List().BackBtnClick();
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));

  // One message left after a refresh: one row shows, the others wait hidden.
  api().Messages.erase(api().Messages.begin(), api().Messages.begin() + 2);
  OpenList();
  EXPECT_EQ(List().grid->RowCount(), 3u);
  // The same pointer as before shows that the row was reused and not rebuilt.
  EXPECT_EQ(ListRow(0), first);
  EXPECT_EQ(first->Message->Text(), "Mensaje 3");
  EXPECT_TRUE(RowShown(0));
  EXPECT_FALSE(RowShown(1));
  EXPECT_FALSE(RowShown(2));
  EXPECT_EQ(List().MessagesSR->VerticalPosition(), 1.0f) << "back at the top";

  // None at all: the list says so.
  api().Messages.clear();
  // Refreshes the open list in place; the three rows stay allocated, all hidden.
  List().UpdateInfo();
  EXPECT_FALSE(RowShown(0));
  EXPECT_TRUE(Shown("MessagesForm/EmptyLabel"));
  EXPECT_EQ(List().grid->RowCount(), 3u);
}

TEST_F(MessagesListTest, ATouchOpensTheIncidenceOfTheMessageAndBackComesToTheList) {
  // Every other kind of activity carries incidence 0.
  AddActivity(40, Operations::SALE, 0);
  // The sale and the expense share incidence 0 with message 1, so a search by incidence number
  // alone would find one of them and open the wrong form.
  AddActivity(41, Operations::EXPENSE, 0);
  AddIncidence(30);
  AddMessage(1, 0, kOffice, kDriver, "", "Sin incidencia");
  AddMessage(2, 55, kOffice, kDriver, "", "Incidencia que no está en la lista");
  AddMessage(3, 30, kOffice, kDriver, "", "Rueda cambiada");
  OpenList();
  const std::size_t sent = Sent();

  // Row 0 has incident 0, which is no incidence; row 1 has incident 55, which no cached activity
  // carries. Both taps succeed as clicks yet must leave the list open.
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(TapPath("MessagesForm/MessageItem" + std::to_string(row)));
    Run(1.0);
    EXPECT_TRUE(Shown("MessagesForm")) << "nothing opens";
    EXPECT_FALSE(Shown("RegisterIncidenceForm"));
    EXPECT_FALSE(Shown("RegisterSaleForm"));
    EXPECT_EQ(Sent(), sent) << "no server call";
  }

  ASSERT_TRUE(TapPath("MessagesForm/MessageItem2"));
  Run(1.0);
  ASSERT_TRUE(Shown("RegisterIncidenceForm"));
  EXPECT_FALSE(Shown("MessagesForm"));
  EXPECT_EQ(manager().ActivityId(), 30);
  EXPECT_TRUE(Form().EditMode());
  ASSERT_TRUE(TapPath("RegisterIncidenceForm/CancelEditBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("MessagesForm"));
  EXPECT_FALSE(Shown("RegisterIncidenceForm"));

  // And the list's back leads to the dashboard.
  ASSERT_TRUE(TapPath("MessagesForm/BackBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  // Opening the incidence from row 2 and going back twice is served from the cache, so the count
  // has not moved since the list opened.
  EXPECT_EQ(Sent(), sent);
}

}  // namespace
}  // namespace Velmora::Testing
