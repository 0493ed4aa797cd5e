#include "model/Payload.h"

#include "core/Money.h"
#include "core/Text.h"

namespace Velmora::Payload {
namespace {

std::string QuantityFields(const Quantities& quantities) {
  std::string out;
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    if (i > 0) out += kFieldSeparator;
    out += WithoutMarkers(quantities[i]);
  }
  return out;
}

}  // namespace

FormPayload SplitFormPayload(std::string_view formPayload) {
  const auto pieces = Text::Split(formPayload, kAttachmentSeparator);
  FormPayload parts;
  parts.stored = pieces[0];
  if (pieces.size() >= 2) parts.attachment = pieces[1];
  return parts;
}

// Both parts are joined as they come, so `stored` must already be free of "[att]":
// SplitFormPayload cuts at the first one.
std::string WithAttachment(std::string_view stored, std::string_view attachmentReference) {
  std::string out(stored);
  out += kAttachmentSeparator;
  out += attachmentReference;
  return out;
}

std::string WriteBeginDay(const Quantities& quantities, int siteId) {
  return QuantityFields(quantities) + std::string(kFieldSeparator) + std::string(kSitePrefix) +
         std::to_string(siteId);
}

std::string WriteAdditionalLoad(const Quantities& quantities) {
  // The closing separator makes an eighth, empty field, which ReadBeginDaySite rejects as too
  // short to be a site.
  return QuantityFields(quantities) + std::string(kFieldSeparator);
}

std::string WriteEndDay(const Quantities& quantities, std::int64_t cashCents, std::int64_t bankCents) {
  const std::string sep(kFieldSeparator);
  return QuantityFields(quantities) + sep + std::to_string(cashCents) + sep + std::to_string(bankCents);
}

Quantities ReadQuantities(std::string_view stored) {
  const auto fields = Text::Split(stored, kFieldSeparator);
  Quantities quantities;
  // Bounded by both sizes: an end-day text has nine fields and only the first seven are taken,
  // while a shorter text leaves the remaining quantities empty.
  for (std::size_t i = 0; i < quantities.size() && i < fields.size(); ++i) quantities[i] = fields[i];
  return quantities;
}

std::optional<int> ReadBeginDaySite(std::string_view stored) {
  const auto fields = Text::Split(stored, kFieldSeparator);
  if (fields.size() < 8) return std::nullopt;
  const std::string& field = fields[7];
  // The size test also rejects a lone "S", so the parser gets at least one character; "S12" passes
  // on "12".
  if (field.size() < 2 || field.compare(0, kSitePrefix.size(), kSitePrefix) != 0) return std::nullopt;
  const std::string_view rest = std::string_view(field).substr(kSitePrefix.size());
  return Text::ParseInt32(rest);
}

std::int64_t ReadEndDayCents(float euros) { return EurosToCentsHalfEven(euros); }

std::string WriteDelivery(std::string_view place, std::string_view cause) {
  std::string out = FieldText(place);
  const std::string storedCause = NoteText(cause);
  // Tested after cleaning, so a cause made only of markers, such as "[att]", writes no separator
  // either.
  if (!storedCause.empty()) {
    out += kPickedUpCauseSeparator;
    out += storedCause;
  }
  return out;
}

Delivery ReadDelivery(std::string_view stored) {
  const std::size_t at = stored.find(kPickedUpCauseSeparator);
  if (at == std::string_view::npos || at == 0) return {std::string(stored), {}};
  return {std::string(stored.substr(0, at)), std::string(stored.substr(at + kPickedUpCauseSeparator.size()))};
}

std::string WithoutMarkers(std::string_view typed) {
  std::string text(typed);
  // Taking one marker out can join its neighbours into another: repeat
  // until none is left. Each pass shortens the text, so this ends.
  for (;;) {
    // "[at[recogida]t]" needs a second pass: the first takes out the inner marker and leaves
    // "[att]", the next leaves the empty text.
    std::string next = Text::ReplaceAll(Text::ReplaceAll(text, kAttachmentSeparator, ""), kPickedUpCauseSeparator, "");
    if (next == text) return text;
    text = std::move(next);
  }
}

std::string NoteText(std::string_view typed) { return WithoutMarkers(typed); }

std::string FieldText(std::string_view typed) {
  return Text::ReplaceAll(WithoutMarkers(typed), kFieldSeparator, ",");
}

std::optional<AttachmentReference> ReadAttachmentReference(std::string_view text) {
  const auto fields = Text::Split(text, kFieldSeparator);
  if (fields.size() < 2) return std::nullopt;
  return AttachmentReference{fields[0], fields[1]};
}

bool NamesStoredPhoto(std::string_view reference) {
  const auto named = ReadAttachmentReference(reference);
  if (!named || named->fileName.empty()) return false;
  const auto id = Text::ParseInt32(named->id);
  // "12;a.jpg" names a stored photo; "0;a.jpg" does not, nor does an id that fails to parse.
  return id && *id >= 1;
}

std::string WriteAttachmentReference(std::string_view id, std::string_view fileName) {
  std::string out(id);
  out += kFieldSeparator;
  out += fileName;
  return out;
}

std::string NewPhotoFileName(const DateTime& when, const std::function<bool(const std::string&)>& inUse) {
  const std::string stem = "photo_" + FormatDate(when, DateFormat::FileStamp);
  std::string name = stem + ".jpg";
  for (int n = 2; inUse && inUse(name); ++n) name = stem + "_" + std::to_string(n) + ".jpg";
  return name;
}

}  // namespace Velmora::Payload
