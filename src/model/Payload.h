#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

// The texts each kind of operation keeps in an activity's payload, and the
// form payload that carries a photo reference behind "[att]". Every writer
// and reader of these texts lives here.
//
// What the driver typed never carries a marker into a payload: the writers
// take "[att]" and "[recogida]" out of typed text (a marker left in would cut
// the text when it is read back, and make the rest pass for a photo).
namespace Velmora::Payload {

inline constexpr std::string_view kAttachmentSeparator = "[att]";
inline constexpr std::string_view kPickedUpCauseSeparator = "[recogida]";
inline constexpr std::string_view kFieldSeparator = ";";
inline constexpr std::string_view kSitePrefix = "S";
// What a form leaves in a cached activity's attachments after the driver
// removed its photo; it names no file.
inline constexpr std::string_view kNoPhotoMark = "0";

// ---- Form payload -------------------------------------------------------

struct FormPayload {
  std::string stored;      // what the server keeps as the activity's payload
  std::string attachment;  // the attachment reference, empty for none
};

// Splits at every "[att]": the first piece is the stored payload, the second
// (when not empty) the attachment reference; further pieces are dropped.
FormPayload SplitFormPayload(std::string_view formPayload);

// stored + "[att]" + reference; the marker is written even for no reference.
std::string WithAttachment(std::string_view stored, std::string_view attachmentReference);

// ---- Product quantities (begin day, additional load, end day) -----------

// The seven quantity texts in payload order (see Products::kPayloadOrder).
using Quantities = std::array<std::string, 7>;

// The quantities are typed text: markers are taken out of them too.
// "q1;...;q7;S<siteId>"
std::string WriteBeginDay(const Quantities& quantities, int siteId);
// "q1;...;q7;" (an empty eighth field)
std::string WriteAdditionalLoad(const Quantities& quantities);
// "q1;...;q7;<cash cents>;<bank cents>"
std::string WriteEndDay(const Quantities& quantities, std::int64_t cashCents, std::int64_t bankCents);

// Fields 1 to 7 as text, unparsed; missing fields read as empty text.
Quantities ReadQuantities(std::string_view stored);

// The depot of a begin-day payload: field 8, "S" followed by a decimal id.
// Empty when the field is missing, shorter than two characters, does not
// start with "S", or its rest is not a decimal integer.
std::optional<int> ReadBeginDaySite(std::string_view stored);

// An end-day amount as read back from closeDayCash / closeDayBank: whole
// euro cents, halves to the even cent (9.5 gives 950).
std::int64_t ReadEndDayCents(float euros);

// ---- Sale without payment ------------------------------------------------

struct Delivery {
  std::string place;
  std::string cause;
};

// The place as FieldText; then "[recogida]" and the cause as NoteText, when
// that cause is not empty.
std::string WriteDelivery(std::string_view place, std::string_view cause);

// Split at the first "[recogida]" when it stands after the first character;
// otherwise the whole text is the place.
Delivery ReadDelivery(std::string_view stored);

// ---- Places and concepts ---------------------------------------------------

// Typed text without any "[att]" or "[recogida]", also none that taking one
// out would form ("[at[att]t]" gives the empty text).
std::string WithoutMarkers(std::string_view typed);

// A note, a sale's picked-up cause or an incidence message as stored: the
// text as typed, without markers; its ";" stay.
std::string NoteText(std::string_view typed);

// A place or concept as stored: without markers, and every ";" becomes ",".
std::string FieldText(std::string_view typed);

// ---- Attachment reference --------------------------------------------------

struct AttachmentReference {
  std::string id;        // "0" for a photo not yet uploaded
  std::string fileName;  // without directory
};

// Empty when the text has fewer than two fields, which names no file.
std::optional<AttachmentReference> ReadAttachmentReference(std::string_view text);

// A reference to a photo the server holds already: an attachment id of 1 or
// more and a file name. Saving an activity with it sends no photo again;
// only a new one ("0;" + file name) is uploaded.
bool NamesStoredPhoto(std::string_view reference);

// "id;file name"
std::string WriteAttachmentReference(std::string_view id, std::string_view fileName);

// "photo_yyyyMMdd_HHmmss.jpg" for a photo taken at `when`. When that name is
// in use (a second photo within the same second, or a downloaded one of that
// name), "_2", "_3"… goes before ".jpg": a kept photo that an operation still
// waiting to be sent names must never be overwritten.
std::string NewPhotoFileName(const DateTime& when,
                             const std::function<bool(const std::string&)>& inUse = {});

}  // namespace Velmora::Payload
