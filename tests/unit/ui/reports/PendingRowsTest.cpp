/*
 * Checks how operations still waiting on the phone appear in the day's list and what the driver
 * can do with them. Operations enter the queue through the sale form, through Enqueue or as a
 * record put straight into the store, and fake server answers then move them between pending,
 * refused and sent. The tests open the day's list and read its rows by scene path, where index 0
 * is the top row. Requests stay open until a test answers or fails them, so the order of those
 * calls decides the state each row shows.
 */
#include "scene/Button.h"
#include "ui/OutboxFixture.h"
#include "ui/reports/ActivityItemUI.h"

namespace Velmora::Testing {
namespace {

// The day's list with what waits on the phone above the server's rows.
class PendingRows : public OutboxFixture {
 protected:
  void OpenDay() {
    manager().ChangeSection(S::Report, S::Report);
    Run(1.0);
  }
  std::string Row(int index, const std::string& part) {
    return TextAt("ReportForm/ActivityItem" + std::to_string(index) + "/" + part);
  }
  bool RowShows(int index, const std::string& part) {
    return Shown("ReportForm/ActivityItem" + std::to_string(index) + "/" + part);
  }
};

TEST_F(PendingRows, WaitingOperationsComeFirstNewestFirstWithTheirStateAndNoEdit) {
  KeepSale(1);
  // A minute between the two sales gives them different times, which the newest-first order relies
  // on.
  clock.Advance(60);
  KeepSale(2);
  // A pass: the first is refused, the second cannot go.
  ASSERT_TRUE(Tap("DashboardForm/SendNowBtn"));
  // Lets the request go out, so that there is something to answer.
  Run(0.1);
  // The pass starts with the older sale, so this refusal falls on the one with a single unit,
  // shown last of the three. The pass then goes on to the second sale, whose failure leaves it
  // pending.
  AnswerPending(409, nlohmann::json{{"statusCode", 409},
                                    {"success", false},
                                    {"messages", {"El vehículo no está asignado a este conductor. Asigne el vehículo "
                                                  "desde la oficina y vuelva a registrar la venta."}}}
                         .dump());
  FailPending();
  Answer("OkBtn");
  // One more, with a photo.
  files.Write("photo_20240312_091000.jpg", "\xFF\xD8\xFF jpeg");
  // The text before "[att]" becomes the title, and the photo after it shows only as the mark.
  Queue().Enqueue(Operations::EXPENSE, "Gasoil[att]0;photo_20240312_091000.jpg", 0, Decimal::FromInteger(40), 1, 0);
  OpenDay();

  EXPECT_EQ(Row(0, "ActivityOperation"), "Gasoil [40,00 €]");
  EXPECT_EQ(Row(0, "StatusMark"), "PENDIENTE");
  EXPECT_TRUE(RowShows(0, "attachmentImg"));
  EXPECT_EQ(Row(1, "ActivityOperation"), "Butano [2x16,50 €]");
  // The row's own ending is appended to the expected text, so just the first fifteen characters
  // are compared and the last digit of the minute is left open.
  EXPECT_EQ(Row(1, "ActivityDate"), "2024-03-12 09:0" + Row(1, "ActivityDate").substr(15));
  EXPECT_EQ(Row(1, "StatusMark"), "PENDIENTE");
  EXPECT_FALSE(RowShows(1, "attachmentImg"));
  EXPECT_EQ(Row(2, "ActivityOperation"), "Butano [1x16,50 €]");
  EXPECT_EQ(Row(2, "StatusMark"), "RECHAZADA");
  // Two lines at most.
  EXPECT_EQ(Row(2, "RefusalLabel"), "El vehículo no está asignado a este conductor. Asigne el vehícu…");
  // Waiting rows can be discarded but not edited, and sending anyway is not offered for pending or
  // refused ones.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(RowShows(row, "DiscardBtn"));
    EXPECT_FALSE(RowShows(row, "EditBtn"));
    EXPECT_FALSE(RowShows(row, "SendAnywayBtn"));
  }
  // Then the server's day.
  EXPECT_EQ(Row(3, "ActivityOperation").rfind("INICIO DÍA", 0), 0u);
  EXPECT_TRUE(RowShows(3, "EditBtn"));
  EXPECT_FALSE(RowShows(3, "StatusMark"));
  EXPECT_FALSE(RowShows(3, "DiscardBtn"));
}

TEST_F(PendingRows, APhotoLeftAloneShowsOnTheRowOfItsOperation) {
  files.Write("photo_20240312_091000.jpg", "\xFF\xD8\xFF jpeg");
  Queue().Enqueue(Operations::EXPENSE, "Gasoil[att]0;photo_20240312_091000.jpg", 0, Decimal::FromInteger(40), 1, 0);
  manager().SendPendingNow();
  Run(0.1);
  // The operation itself is accepted, and only then does its photo go out and fail. The entry
  // stays in the queue for the photo alone, which the title marks with "· foto".
  AcceptPending(57);
  FailPending();  // the photo
  Settle();
  Answer("OkBtn");
  OpenDay();
  EXPECT_EQ(Row(0, "ActivityOperation"), "Gasoil [40,00 €] · foto");
  EXPECT_EQ(Row(0, "StatusMark"), "PENDIENTE");
}

TEST_F(PendingRows, DiscardingAsksThenDeletesTheOperationAndItsPhoto) {
  files.Write("photo_20240312_091000.jpg", "\xFF\xD8\xFF jpeg");
  Queue().Enqueue(Operations::EXPENSE, "Gasoil[att]0;photo_20240312_091000.jpg", 0, Decimal::FromInteger(40), 1, 0);
  OpenDay();
  ASSERT_TRUE(Tap("ReportForm/ActivityItem0/DiscardBtn"));
  EXPECT_EQ(Said(), "¿Desea descartar esta operación? No se enviará al servidor.");
  EXPECT_EQ(SaidTitle(), "Descartar operación");
  Answer("CancelBtn");
  // Cancelling leaves the entry in place, and the next tap asks again.
  EXPECT_EQ(Queue().Entries().size(), 1u);
  ASSERT_TRUE(Tap("ReportForm/ActivityItem0/DiscardBtn"));
  Answer("AcceptBtn");
  // Accepting must clear three places: the queue, the stored record and the photo file.
  EXPECT_TRUE(Queue().Empty());
  EXPECT_TRUE(outbox.records.empty());
  EXPECT_FALSE(files.Exists("photo_20240312_091000.jpg"));
  EXPECT_EQ(Row(0, "ActivityOperation").rfind("INICIO DÍA", 0), 0u);  // the list follows
  EXPECT_TRUE(Shown("ReportForm"));
}

TEST_F(PendingRows, AnOperationThatWentOnItsWayDuringTheQuestionIsNotDiscardedAndTheDriverIsTold) {
  Queue().Enqueue(Operations::EXPENSE, "Gasoil", 0, Decimal::FromInteger(40), 1, 0);
  OpenDay();
  ASSERT_TRUE(Tap("ReportForm/ActivityItem0/DiscardBtn"));
  ASSERT_EQ(SaidTitle(), "Descartar operación");
  Queue().SendPass({});  // the timer's try, while the question is open
  // Confirms that the request is really under way before the driver accepts; otherwise the discard
  // would simply succeed.
  ASSERT_FALSE(PendingRegistration().is_null());
  Answer("AcceptBtn");
  EXPECT_EQ(Said(), "La operación se está enviando y ya no se puede descartar.");
  EXPECT_EQ(SaidTitle(), "Descartar operación");
  // The entry is kept, since its request may still reach the server.
  EXPECT_EQ(Queue().Entries().size(), 1u);
  Answer("OkBtn");
}

TEST_F(PendingRows, AnOperationOlderThanSixDaysWaitsForTheDriverToSendItAnyway) {
  Platform::OutboxRecord old;
  old.driver = 7;
  old.server = "production";
  old.kind = static_cast<int>(Operations::SALE);
  old.body = R"({"id":0,"activityDate":"","operation":3,"vehicle":4,"product":1,"units":3,"price":16.5})";
  // One second earlier than 09:00 on the sixth day before 2024-03-12, so just past the limit.
  old.localTime = "2024-03-06 08:59:59";
  old.key = "clave-de-hace-seis-dias";
  // Put writes straight to the store, so the session is opened afterwards for the queue to take
  // the record up.
  outbox.Put(old);
  Queue().OpenSession();
  manager().SendPendingNow();
  Run(0.5);
  EXPECT_TRUE(PendingRegistration().is_null());  // never by itself
  OpenDay();
  EXPECT_EQ(Row(0, "StatusMark"), "CADUCADA");
  EXPECT_TRUE(RowShows(0, "DiscardBtn"));
  ASSERT_TRUE(RowShows(0, "SendAnywayBtn"));
  EXPECT_EQ(TextAt("ReportForm/ActivityItem0/SendAnywayBtn/Text"), "Enviar de todos modos");
  ASSERT_TRUE(Tap("ReportForm/ActivityItem0/SendAnywayBtn"));
  Run(0.1);
  // The stored key goes out unchanged, so a server that already has the operation can recognise
  // the repeat.
  EXPECT_EQ(http.Last().Header("Idempotency-Key"), "clave-de-hace-seis-dias");
  // The body was stored with an empty date; the one sent is the record's local time, not the
  // moment of sending.
  EXPECT_EQ(PendingRegistration()["activityDate"], "2024-03-06 08:59:59");
  AcceptPending(99);
  Settle();
  EXPECT_TRUE(Queue().Empty());
}

}  // namespace
}  // namespace Velmora::Testing
