/*
 * Replays a vehicle's activities to rebuild its stock counters. Compute scans backwards for the
 * start of the current day, then adds up forwards from there, reading loaded quantities out of
 * semicolon-separated payloads. Payload reading is lenient: text that is not a whole number in
 * range counts as 0 instead of raising an error.
 */
#include "StockCalculator.h"

#include <charconv>
#include <string>

namespace VelmoraDev {

namespace {

// Empty fields are kept so that positions stay fixed: "5;;3" gives "5", "" and "3", and an empty
// payload gives one empty field. The views point into payload and must not outlive it.
std::vector<std::string_view> Fields(std::string_view payload) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const auto end = payload.find(';', start);
    out.push_back(payload.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::int64_t Whole(std::string_view text, std::int64_t min, std::int64_t max) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The ptr test rejects trailing characters, so "12x" and "2,50" give 0 instead of 12 and 2;
  // empty or overflowing text sets ec.
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return 0;
  return value;
}

}  // namespace

std::array<std::int64_t, 7> StockCalculator::Quantities(std::string_view payload) {
  std::array<std::int64_t, 7> out{};
  const auto fields = Fields(payload);
  for (std::size_t i = 0; i < out.size() && i < fields.size(); ++i) {
    out[i] = Whole(fields[i], -1'000'000, 1'000'000);
  }
  return out;
}

std::int64_t StockCalculator::Cents(std::string_view payload, int field) {
  const auto fields = Fields(payload);
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) return 0;
  return Whole(fields[field], 0, 100'000'000'000LL);
}

StockCounters StockCalculator::Compute(const std::vector<ActivityRecord>& activities) {
  StockCounters counters;
  std::size_t begin = activities.size();
  // The test runs before the decrement, so index 0 is visited and the unsigned i never wraps
  // inside the loop.
  for (std::size_t i = activities.size(); i-- > 0;) {
    const int op = activities[i].operation;
    if (op == kEndDay) return counters;
    if (op == kBeginDay) {
      begin = i;
      break;
    }
  }
  // Still at its initial value: no begin of day was found, or the list is empty.
  if (begin == activities.size()) return counters;

  for (std::size_t i = begin; i < activities.size(); ++i) {
    const auto& a = activities[i];
    const int stem = StockCounters::StemOfProduct(a.product);
    switch (a.operation) {
      case kBeginDay:
      case kAditionalLoad: {
        const auto quantities = Quantities(a.payload);
        for (int field = 0; field < 7; ++field) {
          counters.At(StockGroup::OnBoard, StockCounters::StemOfPayloadField(field)) += quantities[field];
        }
        break;
      }
      case kSale:
      case kSaleNoPayment:
        // An unknown product has stem -1, which At would use unchecked as an array index.
        if (stem >= 0) {
          counters.At(a.operation == kSale ? StockGroup::Paid : StockGroup::Unpaid, stem) += a.units;
          counters.At(StockGroup::Empty, stem) += a.saleWOPickup;
        }
        break;
      case kFaultyDevolution:
        if (stem >= 0) counters.At(StockGroup::Damaged, stem) += a.units;
        break;
      case kTermination:
        if (stem >= 0) counters.At(StockGroup::Empty, stem) += a.units;
        break;
      default:
        break;
    }
  }
  return counters;
}

}  // namespace VelmoraDev
