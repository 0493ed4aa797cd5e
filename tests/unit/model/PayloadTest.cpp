/*
 * Checks the text payloads that carry a driver's operations, and the product numbers they rely on.
 * A form payload is the stored payload, the marker "[att]" and a photo reference; writers build
 * the stored part, WithAttachment joins the two, and SplitFormPayload takes them apart again.
 * Delivery payloads use a second marker, "[recogida]", between place and cause. Typed text is
 * therefore stripped of both markers before it is written, and the round trips rely on that. The
 * product tests tie each number to its name, its vehicle counters and its available units.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "model/Payload.h"
#include "model/Products.h"

namespace Velmora {
namespace {

using Payload::Quantities;

// The worked example of each kind: form payload, stored payload, reference.
struct Example {
  const char* form;
  const char* stored;
  const char* attachment;
};

TEST(Payload, SplitsEveryWorkedExample) {
  const Example examples[] = {
      {"40;12;4;0;6;2;0;S3[att]0;photo_20240312_071502.jpg", "40;12;4;0;6;2;0;S3", "0;photo_20240312_071502.jpg"},
      {"12;3;1;0;2;1;0;950;300[att]", "12;3;1;0;2;1;0;950;300", ""},
      {"envase no devuelto", "envase no devuelto", ""},
      {"", "", ""},
      {"Bar Central, terraza[recogida]envase roto[att]0;photo_20240312_101500.jpg",
       "Bar Central, terraza[recogida]envase roto", "0;photo_20240312_101500.jpg"},
      {"Bar Central[att]0;photo_20240312_101500.jpg", "Bar Central", "0;photo_20240312_101500.jpg"},
      {"válvula dañada", "válvula dañada", ""},
      {"Rueda pinchada[att]", "Rueda pinchada", ""},
      {"10;0;2;0;0;0;0;[att]0;photo_20240312_120000.jpg", "10;0;2;0;0;0;0;", "0;photo_20240312_120000.jpg"},
      {"Gasoil, estación norte[att]0;photo_20240312_140000.jpg", "Gasoil, estación norte",
       "0;photo_20240312_140000.jpg"},
      {"Cobro factura pendiente[att]0;photo_20240312_160000.jpg", "Cobro factura pendiente",
       "0;photo_20240312_160000.jpg"},
      // A typed "[att]" cuts the text; further pieces are dropped.
      {"a[att]b[att]c", "a", "b"},
      {"[att][att]x", "", ""},
  };
  // Without a marker the whole text is stored and the reference is empty, the same result as a
  // marker with nothing after it.
  for (const auto& e : examples) {
    const auto parts = Payload::SplitFormPayload(e.form);
    EXPECT_EQ(parts.stored, e.stored) << e.form;
    EXPECT_EQ(parts.attachment, e.attachment) << e.form;
  }
}

TEST(Payload, WritesDayPayloadsWithQuantitiesInPayloadOrder) {
  // Quantities are strings in payload order, not in order of product number. The depot 3 follows
  // them as an eighth field, "S3".
  const Quantities begin = {"40", "12", "4", "0", "6", "2", "0"};
  EXPECT_EQ(Payload::WithAttachment(Payload::WriteBeginDay(begin, 3), "0;photo_20240312_071502.jpg"),
            "40;12;4;0;6;2;0;S3[att]0;photo_20240312_071502.jpg");
  EXPECT_EQ(Payload::WithAttachment(Payload::WriteAdditionalLoad({"10", "0", "2", "0", "0", "0", "0"}),
                                    "0;photo_20240312_120000.jpg"),
            "10;0;2;0;0;0;0;[att]0;photo_20240312_120000.jpg");
  // The two amounts follow the quantities as whole cents. An empty reference still leaves the
  // marker at the end.
  EXPECT_EQ(Payload::WithAttachment(Payload::WriteEndDay({"12", "3", "1", "0", "2", "1", "0"}, 950, 300), ""),
            "12;3;1;0;2;1;0;950;300[att]");
  // Field 6 is the 904 cylinder (product 7), field 7 the 907 (product 6).
  EXPECT_EQ(Products::kPayloadOrder[5], 7);
  // The array counts from 0, so field 7 is found at index 6.
  EXPECT_EQ(Products::kPayloadOrder[6], 6);
  EXPECT_EQ(Products::Name(Products::kPayloadOrder[5]), "904");
}

TEST(Payload, ReadsQuantitiesAndTheDepotFromField8) {
  // Only the first seven fields are quantities; the depot after them is left out.
  EXPECT_EQ(Payload::ReadQuantities("40;12;4;0;6;2;0;S3"), (Quantities{"40", "12", "4", "0", "6", "2", "0"}));
  EXPECT_EQ(Payload::ReadQuantities("10;0;2;0;0;0;0;"), (Quantities{"10", "0", "2", "0", "0", "0", "0"}));
  // Fields that are absent come back as empty strings, so there are seven entries however short
  // the payload is.
  EXPECT_EQ(Payload::ReadQuantities("1;2"), (Quantities{"1", "2", "", "", "", "", ""}));
  EXPECT_EQ(Payload::ReadQuantities(""), Quantities{});

  struct Case {
    const char* stored;
    std::optional<int> site;
  } cases[] = {
      {"40;12;4;0;6;2;0;S3", 3}, {"1;1;1;1;1;1;1;S12", 12}, {"1;1;1;1;1;1;S3", std::nullopt},
      {"1;1;1;1;1;1;1;", std::nullopt}, {"1;1;1;1;1;1;1;S", std::nullopt}, {"1;1;1;1;1;1;1;X3", std::nullopt},
      {"1;1;1;1;1;1;1;Sx", std::nullopt}, {"", std::nullopt},
  };
  // The depot counts only in field 8 and only as "S" followed by a number. "1;1;1;1;1;1;S3" has
  // one quantity too few, which puts "S3" in field 7, so no depot is read.
  for (const auto& c : cases) EXPECT_EQ(Payload::ReadBeginDaySite(c.stored), c.site) << c.stored;
}

TEST(Payload, EndDayAmountsAreCents) {
  EXPECT_EQ(Payload::ReadEndDayCents(9.5f), 950);
  EXPECT_EQ(Payload::ReadEndDayCents(3.0f), 300);
  EXPECT_EQ(Payload::ReadEndDayCents(0.125f), 12);  // halves to the even cent
}

TEST(Payload, DeliveryPlaceAndCause) {
  // A semicolon in the place becomes a comma, but the cause keeps its own. Without a cause the
  // marker is left out too.
  EXPECT_EQ(Payload::WriteDelivery("Bar Central; terraza", "envase; roto"), "Bar Central, terraza[recogida]envase; roto");
  EXPECT_EQ(Payload::WriteDelivery("Bar Central", ""), "Bar Central");

  struct Case {
    const char* stored;
    const char* place;
    const char* cause;
  } cases[] = {
      {"Bar Central, terraza[recogida]envase roto", "Bar Central, terraza", "envase roto"},
      {"Bar Central", "Bar Central", ""},
      {"[recogida]envase roto", "[recogida]envase roto", ""},
      {"A[recogida]b[recogida]c", "A", "b[recogida]c"},
      {"", "", ""},
  };
  // The first marker divides the text, so a later one stays in the cause. A marker at the very
  // start has no place before it, and the whole text is then read as the place.
  for (const auto& c : cases) {
    const auto delivery = Payload::ReadDelivery(c.stored);
    EXPECT_EQ(delivery.place, c.place) << c.stored;
    EXPECT_EQ(delivery.cause, c.cause) << c.stored;
  }
}

TEST(Payload, PlacesAndConceptsLoseTheirSemicolons) {
  EXPECT_EQ(Payload::FieldText("Gasoil; estación norte"), "Gasoil, estación norte");
  EXPECT_EQ(Payload::FieldText(";;"), ",,");
}

TEST(Payload, TypedTextNeverCarriesAMarker) {
  struct Case {
    const char* typed;
    const char* note;   // NoteText: ";" kept
    const char* field;  // FieldText: ";" becomes ","
  } cases[] = {
      {"envase roto", "envase roto", "envase roto"},
      {"Bar [att]Central; terraza", "Bar Central; terraza", "Bar Central, terraza"},
      {"roto[att]0;photo_x.jpg", "roto0;photo_x.jpg", "roto0,photo_x.jpg"},
      {"Bar[recogida] Central", "Bar Central", "Bar Central"},
      // Taking a marker out must not leave another one behind.
      {"[at[att]t]", "", ""},
      {"[reco[recogida]gida]x", "x", "x"},
      {"[att[recogida]]", "", ""},
      {"[ATT] [att", "[ATT] [att", "[ATT] [att"},
      {"", "", ""},
  };
  // One pass over the text isn't enough: taking "[att]" out of "[at[att]t]" joins the rest into a
  // new "[att]", which must go as well. Likewise "[att[recogida]]" becomes "[att]" once the inner
  // marker is gone. Markers match by exact case, so "[ATT]" stays, as does the unclosed "[att".
  for (const auto& c : cases) {
    EXPECT_EQ(Payload::NoteText(c.typed), c.note) << c.typed;
    EXPECT_EQ(Payload::FieldText(c.typed), c.field) << c.typed;
  }

  // Whatever the driver typed, the form payload splits back into what was
  // written and the photo reference the form gave. (A place that is empty
  // once cleaned is never written: the form refuses it.)
  const char* places[] = {"Bar[att]x", "a[recogida]b", "x[att]", "[at[att]t]y", "ok"};
  // "[recogida]" and "[at[att]t]y" clean to nothing and to "y", so both empty and shortened causes
  // are covered.
  const char* causes[] = {"Bar[att]x", "a[recogida]b", "[recogida]", "x[att]", "[at[att]t]y", "ok", ""};
  for (const char* place : places) {
    for (const char* cause : causes) {
      const std::string stored = Payload::WriteDelivery(place, cause);
      // The split must give back exactly what was written: a marker left in the place or cause
      // would cut the payload too early and change the reference.
      const auto parts = Payload::SplitFormPayload(Payload::WithAttachment(stored, "0;photo_20240312_101500.jpg"));
      EXPECT_EQ(parts.stored, stored) << place << " / " << cause;
      EXPECT_EQ(parts.attachment, "0;photo_20240312_101500.jpg") << place << " / " << cause;
      const auto delivery = Payload::ReadDelivery(stored);
      // Reading returns the cleaned texts, not the typed ones: the place "a[recogida]b" comes back
      // as "ab".
      EXPECT_EQ(delivery.place, Payload::FieldText(place)) << place << " / " << cause;
      EXPECT_EQ(delivery.cause, Payload::NoteText(cause)) << place << " / " << cause;
    }
  }
  // A cause that is nothing but a marker is no cause.
  EXPECT_EQ(Payload::WriteDelivery("Bar Central", "[att]"), "Bar Central");
  // Quantities are typed text too.
  EXPECT_EQ(Payload::WriteBeginDay({"4[att]0", "1", "2", "3", "4", "5", "6"}, 3), "40;1;2;3;4;5;6;S3");
  // The trailing semicolon opens an eighth field that stays empty, since an additional load names
  // no depot.
  EXPECT_EQ(Payload::WriteAdditionalLoad({"1", "2", "3", "4", "5", "6", "[recogida]7"}), "1;2;3;4;5;6;7;");
}

TEST(Payload, AttachmentReferences) {
  auto ref = Payload::ReadAttachmentReference("57;photo_20240312_071502.jpg");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->id, "57");
  EXPECT_EQ(ref->fileName, "photo_20240312_071502.jpg");
  // The no-photo mark and an empty text both read as no reference.
  EXPECT_FALSE(Payload::ReadAttachmentReference(Payload::kNoPhotoMark));
  EXPECT_FALSE(Payload::ReadAttachmentReference(""));
  EXPECT_EQ(Payload::WriteAttachmentReference("0", "photo_x.jpg"), "0;photo_x.jpg");
  EXPECT_EQ(Payload::NewPhotoFileName(DateTime::FromParts(2024, 3, 12, 7, 15, 2)), "photo_20240312_071502.jpg");
  // A name in use is never handed out again.
  const std::set<std::string> kept{"photo_20240312_071502.jpg", "photo_20240312_071502_2.jpg"};
  // The callback tells which names are taken. The plain name and "_2" are, so the count goes on to
  // "_3".
  EXPECT_EQ(Payload::NewPhotoFileName(DateTime::FromParts(2024, 3, 12, 7, 15, 2),
                                      [&](const std::string& name) { return kept.contains(name); }),
            "photo_20240312_071502_3.jpg");

  // Only a photo the server holds already is left unsent; a new one, the
  // no-photo mark and anything unreadable are not that.
  struct Case {
    const char* reference;
    bool stored;
  } cases[] = {{"57;photo_x.jpg", true}, {"1;a", true},  {"0;photo_x.jpg", false}, {"0", false},
               {"", false},               {"57;", false}, {"x;photo_x.jpg", false}, {"-3;photo_x.jpg", false}};
  // The id must be a whole number above 0 and the file name must not be empty: "57;" fails for its
  // name, "0;photo_x.jpg" for its id.
  for (const auto& c : cases) EXPECT_EQ(Payload::NamesStoredPhoto(c.reference), c.stored) << c.reference;
}

TEST(Products, NamesByNumber) {
  // Indexed by product number; the empty texts at 0 and 8 stand for the numbers just outside the
  // range.
  const char* names[] = {"", "Butano", "P-11", "P-35", "GLP", "901", "907", "904", ""};
  for (int p = 0; p <= 8; ++p) EXPECT_EQ(Products::Name(p), names[p]) << p;
  EXPECT_EQ(Products::Name(-1), "");
}

TEST(Products, EachNumberCountsOnTheVehicleCountersNamedAfterItsStem) {
  // Every counter of the record a different value, found by its JSON name.
  Models::Vehicle vehicle;
  std::map<std::string, std::int32_t*> counters;
  auto collect = [&counters](const char* name, auto& field) {
    // Keeps pointers into the vehicle, so values written through them are the ones
    // Products::Counter reads. Fields of other types are skipped at compile time.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::int32_t>) counters[name] = &field;
  };
  Models::Vehicle::VisitFields(vehicle, collect);
  std::int32_t value = 1000;
  // Distinct values from 1000 up make a mix-up of two counters visible, and none equals the 0
  // expected for an unknown product.
  for (auto& [name, field] : counters) *field = value++;

  const std::pair<Models::StockGroup, const char*> groups[] = {
      {Models::StockGroup::OnBoard, ""},     {Models::StockGroup::Empty, "Empty"},
      {Models::StockGroup::Paid, "Paid"},     {Models::StockGroup::Unpaid, "Unpaid"},
      {Models::StockGroup::Damaged, "Damaged"},
  };
  // In order of product number, so c907 comes before c904, matching the names above.
  const char* stems[] = {"buta", "pr11", "pr35", "glp", "c901", "c907", "c904"};
  for (int product = 1; product <= Products::kCount; ++product) {
    EXPECT_EQ(Products::CounterStem(product), stems[product - 1]);
    for (const auto& [group, suffix] : groups) {
      const std::string name = std::string(stems[product - 1]) + suffix;
      // Must come before the lookup: counters[name] would insert a null pointer for an unknown
      // name, and the next line would follow it.
      ASSERT_TRUE(counters.count(name)) << name;
      EXPECT_EQ(Products::Counter(vehicle, group, product), *counters[name]) << name;
    }
  }
  // A number outside 1 to 7 gives an empty stem and zero units instead of reading another
  // product's counter.
  for (int outside : {0, 8, -1}) {
    EXPECT_EQ(Products::CounterStem(outside), "");
    EXPECT_EQ(Products::Counter(vehicle, Models::StockGroup::OnBoard, outside), 0);
    EXPECT_EQ(Products::Available(vehicle, outside), 0);
  }
}

TEST(Products, AvailableUnitsNeverOverflow) {
  Models::Vehicle vehicle;
  vehicle.c904 = 12;
  vehicle.c904Paid = 3;
  vehicle.c904Unpaid = 2;
  vehicle.c904Damaged = 1;
  vehicle.c904Empty = 50;  // empties are not stock
  // 12 on board less 3 paid, 2 unpaid and 1 damaged leaves 6.
  EXPECT_EQ(Products::Available(vehicle, 7), 6);
  EXPECT_EQ(Products::Available(vehicle, 6), 0);  // 907 holds nothing

  vehicle.buta = std::numeric_limits<std::int32_t>::max();
  vehicle.butaPaid = std::numeric_limits<std::int32_t>::min();
  vehicle.butaUnpaid = std::numeric_limits<std::int32_t>::min();
  // Subtracting the smallest value twice adds 2147483648 each time, which gives 6442450943. That
  // needs 64 bits, so the sum must be widened before the subtraction, not after.
  EXPECT_EQ(Products::Available(vehicle, 1), 3 * std::int64_t{2147483647} + 2);
  // The record's own method must agree with the free function at these extremes too.
  EXPECT_EQ(vehicle.Available(1), Products::Available(vehicle, 1));
}

}  // namespace
}  // namespace Velmora
