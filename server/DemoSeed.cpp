/*
 * Fills a database with a demo company by replaying scripted days through the same ActivityService
 * that records activities elsewhere. Load inserts sites, users and vehicles first, since their ids
 * feed everything after, then writes the days and the message threads. The small helpers turn one
 * script line into a Step, Write records it with its photo, and Day or OpenDay gives the steps
 * their times. Day also computes the closing activity from the vehicle's stock, so the days of one
 * vehicle go in oldest first.
 */
#include "DemoSeed.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <SQLiteCpp/Transaction.h>
#include <fmt/format.h>

#include "SampleJpeg.h"
#include "Secrets.h"
#include "ServerTime.h"

namespace VelmoraDev {

namespace {

using Step = DemoSeed::Step;

constexpr const char* kCompany = "Distribuciones Velmora S.L.";

// Names a photo after its moment in the process's local time zone: 08:15:20 gives a name ending in
// _081520.jpg. tm_year counts from 1900 and tm_mon from 0, hence the additions.
std::string PhotoName(std::int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  return fmt::format("photo_{:04}{:02}{:02}_{:02}{:02}{:02}.jpg", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// These helpers fill Step by position (minute, operation, product, price, units, pickedUp,
// payload, photo), so a change in the order of its fields must be followed in each of them. The
// payload is copied into a std::string, which lets callers pass the c_str() of a temporary.
Step Begin(int minute, const char* payload) { return {minute, kBeginDay, 0, 0, 0, 0, payload, true}; }
Step ExtraLoad(int minute, const char* payload) { return {minute, kAditionalLoad, 0, 0, 0, 0, payload, true}; }
// The price is per unit; Day multiplies it by the units when it adds up the takings.
Step Sale(int minute, int product, double price, int units, int pickedUp, const char* cause = "") {
  return {minute, kSale, product, price, units, pickedUp, cause, false};
}
// Carries a price of 0, and its operation is not one that Day counts in the takings.
Step Delivery(int minute, int product, int units, int pickedUp, const char* place) {
  return {minute, kSaleNoPayment, product, 0, units, pickedUp, place, true};
}
Step Faulty(int minute, int product, int units, const char* note) {
  return {minute, kFaultyDevolution, product, 0, units, 0, note, false};
}
Step Termination(int minute, int product, int units, const char* note) {
  return {minute, kTermination, product, 0, units, 0, note, false};
}
// The whole amount travels as the price of one unit. Day subtracts it for an expense and adds it
// for an income, without looking at the units.
Step Expense(int minute, double amount, const char* text) {
  return {minute, kExpense, 0, amount, 1, 0, text, true};
}
Step Income(int minute, double amount, const char* text) {
  return {minute, kIncome, 0, amount, 1, 0, text, true};
}
Step Incidence(int minute, const char* text) { return {minute, kIncidence, 0, 0, 1, 0, text, false}; }

// Minutes after midnight: At(7, 42) is 462.
constexpr int At(int hour, int minute) { return hour * 60 + minute; }

}  // namespace

// Records one step as an activity at the given second and answers its id. The activity goes first
// because the attachment row refers to that id.
std::int64_t DemoSeed::Write(std::int64_t driver, std::int64_t vehicle, std::int64_t when, const Step& step) {
  ActivityRecord a;
  a.activityDate = ServerTime::Text(when);
  a.operation = step.operation;
  a.driver = driver;
  a.vehicle = vehicle;
  a.product = step.product;
  a.units = step.units;
  a.price = step.price;
  a.saleWOPickup = step.pickedUp;
  a.payload = step.payload;
  const std::int64_t id = _activities.Record(a);
  // The photo is named 40 seconds before the activity and uploaded 20 seconds after it, as if
  // taken first and sent afterwards. The variant number moves on with each photo, across all days.
  if (step.photo) {
    AttachmentRecord row{0, id, driver, ServerTime::Text(when + 20), ""};
    _activities.StoreAttachment(row, PhotoName(when - 40), SampleJpeg::Make(_photoVariant++));
  }
  return id;
}

std::vector<std::int64_t> DemoSeed::Day(std::int64_t driver, std::int64_t vehicle, std::int64_t midnight,
                                        const std::vector<Step>& steps, int closeMinute) {
  std::vector<std::int64_t> ids;
  double takings = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // Adds 0 to 49 seconds, in the pattern 0, 17, 34, 1, 18, so that times do not all fall on the
    // full minute. Staying below 60 keeps steps of different minutes in order.
    ids.push_back(Write(driver, vehicle, midnight + step.minute * 60 + static_cast<std::int64_t>((i * 17) % 50), step));
    // Each sale is rounded to cents before it is added, so that small floating-point errors do not
    // pile up over the day.
    if (step.operation == kSale) takings += std::round(step.price * step.units * 100) / 100;
    if (step.operation == kIncome) takings += step.price;
    if (step.operation == kExpense) takings -= step.price;
  }
  if (closeMinute < 0) return ids;
  // The close hands back what is left on board and the day's takings, part
  // of them paid by card.
  const auto stock = _vehicles.Find(vehicle)->stock;
  std::string payload;
  // The payload lists its seven fields in an order of its own; StemOfPayloadField maps each to the
  // stem the stock counters use.
  for (int field = 0; field < 7; ++field) {
    const int stem = StockCounters::StemOfPayloadField(field);
    // Sold, delivered and damaged units are taken off the load: 50 on board with 17 paid, 2 unpaid
    // and 1 damaged leaves 30.
    const auto left = stock.At(StockGroup::OnBoard, stem) - stock.At(StockGroup::Paid, stem) -
                      stock.At(StockGroup::Unpaid, stem) - stock.At(StockGroup::Damaged, stem);
    // A negative remainder is written as 0. Every field ends in a semicolon, so the money can
    // follow directly.
    payload += std::to_string(std::max<std::int64_t>(0, left)) + ";";
  }
  // From here on the money is in whole cents. A day that spent more than it took closes with 0.
  const auto totalCents = std::max<std::int64_t>(0, std::llround(takings * 100));
  // The bank part is 35 percent cut down to whole euros, and cash gets the rest, so the two always
  // add up to the total. The first day of driver1 takes 37980 cents: 35 percent is 13293, cut to
  // 13200, which leaves 24780 in cash.
  const auto bankCents = (totalCents * 35 / 100) / 100 * 100;
  payload += fmt::format("{};{}", totalCents - bankCents, bankCents);
  ids.push_back(
      Write(driver, vehicle, midnight + closeMinute * 60 + 12, Step{closeMinute, kEndDay, 0, 0, 0, 0, payload, true}));
  return ids;
}

void DemoSeed::OpenDay(std::int64_t driver, std::int64_t vehicle, std::int64_t now, const std::vector<Step>& steps) {
  // Spread between max(today 00:00:01, now - 3 h) and now - 1 min, so every
  // activity is of today and already past.
  const std::int64_t start = std::max(ServerTime::Midnight(now, 0) + 1, now - 3 * 3600);
  // Within the first minute after midnight, now - 60 lies in yesterday; end then falls back to
  // start and all steps share that second.
  const std::int64_t end = std::max(start, now - 60);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Spaces the steps evenly, the first at start and the last at end. Seven steps over the full
    // 10740 seconds are 1790 apart. A single step takes offset 0, which avoids dividing by zero.
    const auto offset = steps.size() > 1 ? (end - start) * static_cast<std::int64_t>(i) /
                                               static_cast<std::int64_t>(steps.size() - 1)
                                         : 0;
    // At midnight sharp, start is one second ahead of now, so the time is capped.
    Write(driver, vehicle, std::min(start + offset, now), steps[i]);
  }
}

// Links a message to an incidence by storing that activity's id as both incident and activity. A
// readWhen of 0 leaves readAt empty, which marks the message unread.
void DemoSeed::Message(std::int64_t from, std::int64_t to, std::int64_t incidence, std::int64_t when,
                       const std::string& text, std::int64_t readWhen) {
  MessageRecord m;
  m.createdAt = ServerTime::Text(when);
  m.createdBy = from;
  m.recipient = to;
  m.incident = incidence;
  m.activity = incidence;
  m.message = text;
  m.readAt = readWhen > 0 ? ServerTime::Text(readWhen) : std::string();
  _messages.Insert(m);
}

DemoSeed::FirstDriver DemoSeed::Load(const std::string& password, std::int64_t now) {
  // One transaction spans the whole load: an exception before the commit rolls back the rows
  // written so far.
  SQLite::Transaction transaction(_db);

  const auto central = _sites.Insert({0, "Depósito Central Paterna", "Depósito principal y oficinas", 1,
                                      "961 234 567", "Calle de la Industria, 14", "46980", "Paterna", "Valencia"});
  const auto north = _sites.Insert({0, "Almacén Norte Castellón", "Almacén de distribución de la zona norte", 0,
                                    "964 210 345", "Avenida del Puerto, 82", "12100", "Castellón de la Plana",
                                    "Castellón"});
  const auto south = _sites.Insert({0, "Depósito Sur Alicante", "Depósito de la zona sur", 0, "965 118 220",
                                    "Calle del Tejido, 5, Polígono Las Atalayas", "03114", "Alicante", "Alicante"});

  UserRecord lucia;
  lucia.name = "Lucía";
  lucia.surname = "Martín";
  lucia.phone = "612 345 678";
  lucia.email = "conductor1@demo.velmora.es";
  lucia.position = "Conductora repartidora";
  lucia.company = kCompany;
  lucia.username = "conductor1";
  lucia.rol = 3;
  lucia.site = central;
  // Both drivers log in with the demo password; one hash serves both and
  // keeps the start-up short (a hash takes tens of milliseconds on purpose).
  lucia.passwordHash = Secrets::HashPassword(password);
  const auto driver1 = _users.Insert(lucia);

  // Starts as a copy, so whatever is not set again, such as company, rol and password hash,
  // carries over. The email must be replaced, as the users table requires it to be unique.
  UserRecord javier = lucia;
  javier.name = "Javier";
  javier.surname = "Ortega";
  javier.phone = "623 456 789";
  javier.email = "conductor2@demo.velmora.es";
  javier.position = "Conductor repartidor";
  javier.username = "conductor2";
  javier.site = north;
  const auto driver2 = _users.Insert(javier);

  UserRecord rafael = javier;
  rafael.name = "Rafael";
  rafael.surname = "Soler";
  rafael.phone = "634 567 890";
  rafael.email = "conductor3@demo.velmora.es";
  rafael.username = "conductor3";
  rafael.site = south;
  rafael.passwordHash.clear();  // drives, but has no access to the app
  const auto driver3 = _users.Insert(rafael);
  const auto office = _users.OfficeId();

  // Fills in the shared company and answers the new id. A driver of 0 leaves the vehicle free.
  auto vehicle = [&](const char* name, const char* plate, const char* description, const char* policy,
                     int capacity, std::int64_t site, std::int64_t driver) {
    VehicleRecord v;
    v.name = name;
    v.plate = plate;
    v.description = description;
    v.company = kCompany;
    v.policy = policy;
    v.capacity = capacity;
    v.site = site;
    v.driver = driver;
    return _vehicles.Insert(v);
  };
  const auto van1 = vehicle("Furgón 01", "4821 KLM", "Iveco Daily 35C15, caja abierta con jaula", "POL-2024-00871",
                            120, central, driver1);
  const auto van2 = vehicle("Furgón 02", "7390 JHB", "Isuzu NPR 75, caja abierta", "POL-2024-00872", 160, north,
                            driver2);
  vehicle("Furgón 03", "1567 LPR", "Iveco Daily 35C15, caja abierta", "POL-2024-00873", 120, central, 0);
  vehicle("Camión 04", "9034 GTX", "Mitsubishi Fuso Canter, caja con trampilla", "POL-2024-00874", 200, south,
          driver3);

  const std::int64_t twoDaysAgo = ServerTime::Midnight(now, -2);
  const std::int64_t yesterday = ServerTime::Midnight(now, -1);
  // Closes the payload of a day's first activity with the depot's id: for site 1 the full text
  // reads "40;12;4;2;6;3;2;S1".
  const std::string s1 = ";S" + std::to_string(central);
  const std::string s2 = ";S" + std::to_string(north);

  // Lucía: two closed days, then today's open day.
  Day(driver1, van1, twoDaysAgo,
      {Begin(At(7, 42), ("40;12;4;2;6;3;2" + s1).c_str()), Sale(At(8, 15), 1, 18.50, 3, 3),
       Sale(At(8, 52), 2, 21.35, 2, 2), Delivery(At(9, 30), 1, 2, 2, "Bar Central, terraza"),
       Sale(At(10, 10), 1, 19.00, 4, 3, "envase no devuelto"), Expense(At(11, 5), 45.60, "Gasoil, estación norte"),
       Sale(At(11, 40), 5, 27.80, 1, 1), Faulty(At(12, 20), 1, 1, "válvula dañada"),
       ExtraLoad(At(13, 30), "10;0;2;0;0;0;0;"), Sale(At(16, 5), 3, 68.90, 1, 1),
       Termination(At(16, 40), 2, 1, "Baja de contrato, el cliente se muda"),
       Income(At(17, 10), 62.00, "Cobro factura pendiente, Restaurante El Puerto"),
       Sale(At(17, 45), 1, 18.50, 5, 5)},
      At(18, 40));

  const auto day1 = Day(
      driver1, van1, yesterday,
      {Begin(At(7, 35), ("36;10;4;2;5;3;3" + s1).c_str()), Sale(At(8, 5), 1, 18.50, 4, 4),
       Sale(At(8, 40), 7, 24.60, 2, 2), Sale(At(9, 15), 2, 21.35, 3, 3),
       Delivery(At(10, 0), 3, 1, 1, "Panadería Hermanos Gil[recogida]sin envase vacío"),
       Incidence(At(11, 20), "Rueda trasera derecha con poca presión. Paso por el taller al terminar el reparto."),
       Sale(At(12, 10), 1, 19.00, 6, 5, "envase no devuelto"), Expense(At(13, 0), 12.40, "Comida, menú del día"),
       Sale(At(15, 30), 6, 31.20, 1, 1), Faulty(At(16, 15), 2, 1, "fuga en la válvula"),
       ExtraLoad(At(16, 50), "8;2;0;0;0;0;0;"), Sale(At(17, 30), 4, 34.75, 1, 1),
       Income(At(18, 5), 35.00, "Pago pendiente de ayer, Bar Central"), Sale(At(18, 20), 1, 18.50, 3, 3)},
      At(19, 5));
  // Index 5 is the Incidence step in the list above, counted from 0. A step inserted before it
  // shifts the index, and the thread would hang on another activity.
  const auto thread1 = day1[5];
  Message(office, driver1, thread1, yesterday + At(11, 24) * 60,
          "Hemos recibido su incidencia. La oficina la revisará y le responderá lo antes posible.",
          yesterday + At(11, 41) * 60);
  Message(driver1, office, thread1, yesterday + At(14, 2) * 60,
          "La presión ha bajado un poco más. Puedo seguir con el reparto de la tarde.", yesterday + At(14, 30) * 60);
  // Sent with a readWhen of 0, this is the one message of the seed left unread.
  Message(office, driver1, thread1, yesterday + At(16, 32) * 60,
          "Puede pasar por el Taller Hermanos Ruiz (calle Mayor, 12) mañana a primera hora; ya están avisados.", 0);

  // The minutes are 0 because OpenDay sets the times itself. No closing activity is written.
  OpenDay(driver1, van1, now,
          {Begin(0, ("38;12;4;2;6;3;2" + s1).c_str()), Sale(0, 1, 18.50, 3, 3), Sale(0, 2, 21.35, 2, 2),
           Delivery(0, 1, 2, 2, "Cafetería La Plaza"), Sale(0, 5, 27.80, 1, 1),
           Expense(0, 48.20, "Gasoil, estación sur"), Sale(0, 1, 19.00, 2, 1, "envase no devuelto")});

  // Javier: two closed days; the last one ended yesterday.
  const auto day2 = Day(
      driver2, van2, twoDaysAgo,
      {Begin(At(7, 55), ("30;8;6;4;4;2;2" + s2).c_str()), Sale(At(8, 30), 1, 18.50, 4, 4),
       Sale(At(9, 20), 4, 34.75, 2, 2), Delivery(At(10, 45), 2, 2, 1, "Hostal Miramar, entrada trasera"),
       Incidence(At(11, 0), "Retraso en la carga: cola de camiones en el depósito."),
       Sale(At(12, 0), 3, 68.90, 2, 2), Expense(At(13, 10), 38.90, "Gasoil, área de servicio"),
       Sale(At(16, 30), 1, 19.00, 5, 5), Termination(At(17, 20), 1, 2, "Retirada por cierre del local")},
      At(18, 10));
  // Here the Incidence is the fifth step, so index 4.
  const auto thread2 = day2[4];
  Message(office, driver2, thread2, twoDaysAgo + At(11, 3) * 60,
          "Hemos recibido su incidencia. La oficina la revisará y le responderá lo antes posible.",
          twoDaysAgo + At(11, 15) * 60);
  Message(office, driver2, thread2, twoDaysAgo + At(11, 40) * 60,
          "Hemos hablado con el depósito: mañana tendrá la carga preparada a las 7:45.", twoDaysAgo + At(12, 5) * 60);

  Day(driver2, van2, yesterday,
      {Begin(At(8, 5), ("32;8;6;4;4;2;2" + s2).c_str()), Sale(At(8, 45), 1, 18.50, 6, 6),
       Sale(At(10, 10), 2, 21.35, 2, 2), Sale(At(11, 35), 6, 31.20, 1, 1),
       Income(At(12, 30), 80.00, "Cobro a cuenta, Hostal Miramar"), Faulty(At(13, 15), 3, 1, "abolladura en la base"),
       Sale(At(16, 40), 1, 18.50, 4, 3, "cliente nuevo")},
      At(17, 55));

  transaction.commit();
  return {driver1, van1, office};
}

}  // namespace VelmoraDev
