// The payload texts: every reader takes any stored text apart without
// reading past its fields, and what the writers make reads back as written.
// The input's first line is read as a stored or form payload, the whole
// input as typed texts for the writers, and its first four bytes as an
// end-of-day amount.

#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "model/Payload.h"

namespace {

using namespace Velmora;

// Takes any text as a stored payload and checks what the readers answer against the text itself,
// so no valid payload is needed to start from.
void ReadStored(std::string_view text) {
  const auto form = Payload::SplitFormPayload(text);
  const auto marker = text.find(Payload::kAttachmentSeparator);
  // With no marker, substr(0, npos) is the whole text, so one comparison covers both cases.
  FUZZ_CHECK(form.stored == text.substr(0, marker), text);
  if (marker == std::string_view::npos) FUZZ_CHECK(form.attachment.empty(), text);

  for (const auto& quantity : Payload::ReadQuantities(text)) {
    FUZZ_CHECK(quantity.find(Payload::kFieldSeparator) == std::string::npos, text);
  }
  if (const auto site = Payload::ReadBeginDaySite(text)) {
    FUZZ_CHECK(Payload::WriteBeginDay(Payload::ReadQuantities(text), *site).find(";S") != std::string::npos, text);
  }

  const auto delivery = Payload::ReadDelivery(text);
  // An empty cause has two meanings. If place is as long as the text, there was no separator; if
  // it is shorter, the text ended in the separator, which must be added back to rebuild it.
  const std::string joined = delivery.cause.empty() && delivery.place.size() == text.size()
                                 ? delivery.place
                                 : delivery.place + std::string(Payload::kPickedUpCauseSeparator) + delivery.cause;
  FUZZ_CHECK(joined == text, text);

  if (const auto reference = Payload::ReadAttachmentReference(text)) {
    FUZZ_CHECK(reference->id.find(';') == std::string::npos && reference->fileName.find(';') == std::string::npos,
               text);
  }
}

void WriteAndReadBack(std::string_view first, std::string_view second) {
  const bool markerFree = first.find(Payload::kAttachmentSeparator) == std::string_view::npos &&
                          second.find(Payload::kAttachmentSeparator) == std::string_view::npos;
  // A marker inside the first part would move the cut, so the round trip is only demanded of
  // marker-free parts.
  if (markerFree) {
    const auto form = Payload::SplitFormPayload(Payload::WithAttachment(first, second));
    FUZZ_CHECK(form.stored == first && form.attachment == second, first);
  }

  // Typed text never carries a marker into a payload.
  const std::string place = Payload::FieldText(first);
  const std::string cause = Payload::NoteText(second);
  for (const std::string& stored : {place, cause}) {
    FUZZ_CHECK(stored.find(Payload::kAttachmentSeparator) == std::string::npos &&
                   stored.find(Payload::kPickedUpCauseSeparator) == std::string::npos,
               stored);
  }
  FUZZ_CHECK(place.find(';') == std::string::npos, place);
  if (!place.empty()) {
    // The raw texts go in, but the cleaned place and cause are expected back.
    const auto delivery = Payload::ReadDelivery(Payload::WriteDelivery(first, second));
    FUZZ_CHECK(delivery.place == place && delivery.cause == cause, first);
  }

  // A ';' in either part would read as a field boundary.
  if (first.find(';') == std::string_view::npos && second.find(';') == std::string_view::npos) {
    const auto reference = Payload::ReadAttachmentReference(Payload::WriteAttachmentReference(first, second));
    FUZZ_CHECK(reference && reference->id == first && reference->fileName == second, first);
  }

  Payload::Quantities quantities;
  // Each byte becomes a quantity from "0" to "255", so 'A' gives "65"; entries beyond the end of
  // second keep their default.
  for (std::size_t i = 0; i < quantities.size() && i < second.size(); ++i) {
    quantities[i] = std::to_string(static_cast<unsigned char>(second[i]));
  }
  FUZZ_CHECK(Payload::ReadQuantities(Payload::WriteAdditionalLoad(quantities)) == quantities, second);
  // The two amounts must not turn up among the quantities read back.
  FUZZ_CHECK(Payload::ReadQuantities(Payload::WriteEndDay(quantities, 950, 300)) == quantities, second);
  // An empty first part gives site 0, which must also come back as a value, since an empty
  // optional never equals an int.
  const int site = static_cast<int>(first.size());
  FUZZ_CHECK(Payload::ReadBeginDaySite(Payload::WriteBeginDay(quantities, site)) == site, first);
}

void ReadAmount(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(float)) return;
  float euros = 0;
  // Copying the bytes avoids a misaligned read; any bit pattern can result, NaN and infinity
  // included.
  std::memcpy(&euros, data, sizeof euros);
  const std::int64_t cents = Payload::ReadEndDayCents(euros);
  // Amounts a driver can hand in come back to the cent.
  if (std::isfinite(euros) && std::fabs(euros) < 1e5f) {
    // One cent of slack is enough: just below 100000 neighbouring floats lie about 0.008 euros
    // apart.
    FUZZ_CHECK(std::llabs(cents - std::llround(static_cast<double>(euros) * 100.0)) <= 1, "amount");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = Fuzz::Text(data, size);
  const auto lines = Fuzz::Lines(text);
  // Lines returns at least one entry even for empty input, so lines[0] exists.
  ReadStored(lines[0]);
  ReadStored(text);
  const auto cut = text.find('\n');
  // "ab\ncd" gives "ab" and "cd"; without a line feed the second part is empty.
  WriteAndReadBack(text.substr(0, cut), cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
  ReadAmount(data, size);
  return 0;
}
