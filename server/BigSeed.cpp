/*
 * Fills the database with a long, repeatable history for one driver. Load writes closed past days
 * first, then the operations of today, then messages in the threads of the past incidences. Every
 * choice derives from loop counters, so equal counts and an equal `now` produce the same data.
 * Activities go straight to the store through Write, which is why the vehicle's stock is
 * recomputed once they are all in.
 */
#include "BigSeed.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SQLiteCpp/Transaction.h>

#include "ServerTime.h"

namespace VelmoraDev {
namespace {

constexpr int kPerDay = 40;  // a busy day: begin, 38 operations, end

// Rounds to whole cents, so that a product such as 21.35 * 3 does not store binary rounding noise.
double Cents(double euros) { return std::round(euros * 100.0) / 100.0; }

const char* const kPlaces[] = {"Bar Central, terraza", "Cafetería La Plaza", "Hostal Miramar, entrada trasera",
                               "Panadería Hermanos Gil", "Restaurante El Puerto", "Comunidad de vecinos Calle Mayor 3"};
// The first three are expenses and the last two incomes; Load indexes the two groups separately,
// so a new entry shifts those indexes.
const char* const kConcepts[] = {"Gasoil, estación norte", "Comida, menú del día", "Peaje autopista",
                                 "Cobro factura pendiente", "Cobro a cuenta"};
const double kPrices[] = {18.50, 19.00, 21.35, 68.90, 34.75, 27.80, 24.60};

}  // namespace

// Inserts one activity and derives its total: price times units for both kinds of sale, the bare
// price for expenses and incomes, and zero for the rest.
std::int64_t BigSeed::Write(const DemoSeed::FirstDriver& first, std::int64_t when, int operation, int product,
                            double price, int units, const std::string& payload) {
  ActivityRecord a;
  a.activityDate = ServerTime::Text(when);
  a.operation = operation;
  a.driver = first.driver;
  a.vehicle = first.vehicle;
  a.product = product;
  a.units = units;
  a.price = price;
  a.saleWOPickup = operation == kSale ? units : 0;
  a.total = operation == kSale || operation == kSaleNoPayment ? Cents(price * units)
            : operation == kExpense || operation == kIncome   ? Cents(price)
                                                              : 0;
  a.payload = payload;
  a.id = _store.Insert(a);
  // An incidence refers to itself as the head of its thread. Its id exists only after the insert,
  // so a second write is needed.
  if (operation == kIncidence) {
    a.incidence = a.id;
    a.incidenceState = 1;
    _store.Update(a);
  }
  return a.id;
}

void BigSeed::Load(const DemoSeed::FirstDriver& first, std::int64_t now, const Counts& counts) {
  // One transaction spares a disk sync per row, and an exception before the commit rolls the whole
  // history back.
  SQLite::Transaction transaction(_db);
  // Any one operation of a day, by its place in the day: mostly sales.
  auto operation = [&](std::int64_t when, int i, bool today) {
    const int product = 1 + i % 7;
    // For example i = 16 falls to the default: product 3, price index 2 (21.35) and 2 units, for a
    // total of 42.70.
    switch (i % 10) {
      case 3: return Write(first, when, kSaleNoPayment, product, 0, 1 + i % 3, kPlaces[i % 6]);
      case 5: return Write(first, when, kExpense, 0, 5.0 + i % 40, 1, kConcepts[i % 3]);
      case 7: return Write(first, when, kIncome, 0, 10.0 + i % 60, 1, kConcepts[3 + i % 2]);
      case 8:
        // Of each twenty places, 8 is an incidence on past days and a faulty devolution today,
        // while 18 is a termination on both.
        if (!today && i % 20 == 8) return Write(first, when, kIncidence, 0, 0, 1, "Retraso en la carga en el depósito.");
        return Write(first, when, i % 20 == 18 ? kTermination : kFaultyDevolution, product, 0, 1, kPlaces[i % 6]);
      default: return Write(first, when, kSale, product, kPrices[(i / 7) % 7], 1 + i % 5, "");
    }
  };

  // Closed days before the demo's two, the oldest first, so that ids grow
  // with the dates as they would on a real server.
  const int days = (counts.pastActivities + kPerDay - 1) / kPerDay;
  std::vector<std::int64_t> incidences;
  int written = 0;
  // The day count is rounded up: 10000 activities give 250 full days, and 90 give 3, the newest
  // with only 10.
  for (int day = days; day >= 1 && written < counts.pastActivities; --day) {
    // Day 1 lands three days before today, which leaves the two days in between to the demo.
    const std::int64_t midnight = ServerTime::Midnight(now, -2 - day);
    const int inDay = std::min(kPerDay, counts.pastActivities - written);
    for (int i = 0; i < inDay; ++i) {
      // A quarter of an hour apart from seven hours after midnight, so place 39 comes 9 h 45 min
      // after the first.
      const std::int64_t when = midnight + 7 * 3600 + i * 15 * 60;
      std::int64_t id = 0;
      if (i == 0) {
        id = Write(first, when, kBeginDay, 0, 0, 0, "40;12;4;2;6;3;2;S1");
      } else if (i == inDay - 1) {
        id = Write(first, when, kEndDay, 0, 0, 0, "2;1;0;0;1;0;0;41000;22000");
      } else {
        id = operation(when, i, false);
      }
      // Must match the incidence case of `operation`. The last place of a short day can also be 8
      // or 28, but it holds the end-day, which is no thread.
      if (i % 20 == 8 && i != inDay - 1) incidences.push_back(id);
      ++written;
    }
  }

  // Today's day grows after the demo's own open day (its begin-day is the
  // oldest activity of today), within the last three hours.
  const std::int64_t start = std::max(ServerTime::Midnight(now, 0) + 2, now - 3 * 3600 + 1);
  // Shortly after midnight `now - 60` may lie before `start`; the span then shrinks to zero
  // instead of running backwards.
  const std::int64_t end = std::max(start, now - 60);
  for (int i = 0; i < counts.todayActivities; ++i) {
    const std::int64_t when =
        start + (end - start) * i / std::max(1, counts.todayActivities - 1);
    // `start` is two seconds past midnight at the earliest, so without the cap a load in those
    // seconds would write future dates.
    operation(std::min(when, now), i, true);
  }
  _activities.RecomputeStock(first.vehicle);

  // The threads of the past incidences: the office answers, the driver
  // replies; everything older than today is read.
  for (int i = 0; i < counts.messages && !incidences.empty(); ++i) {
    // The messages go round the incidences in turn. The loop condition keeps the modulo from
    // dividing by zero when there are none.
    const std::int64_t incidence = incidences[static_cast<std::size_t>(i) % incidences.size()];
    // Steps back an hour per message and starts over after 200; the extra `- i` seconds keep the
    // times distinct.
    const std::int64_t when = ServerTime::Midnight(now, -3) - 3600 * (i % 200) - i;
    MessageRecord m;
    m.createdAt = ServerTime::Text(when);
    const bool fromOffice = i % 2 == 0;
    m.createdBy = fromOffice ? first.office : first.driver;
    m.recipient = fromOffice ? first.driver : first.office;
    m.incident = incidence;
    m.activity = incidence;
    m.message = fromOffice ? "Hemos recibido su incidencia. La oficina la revisará y le responderá lo antes posible."
                           : "Entendido, sigo con el reparto y les aviso al terminar.";
    m.readAt = ServerTime::Text(when + 600);
    _messages.Insert(m);
  }
  transaction.commit();
}

}  // namespace VelmoraDev
