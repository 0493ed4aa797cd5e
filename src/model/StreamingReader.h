#pragma once

#include <cstddef>
#include <string_view>

namespace Velmora::Models {

// Reads a reply text straight into a record, member by member, without
// building a document first: a big list reply costs a fraction of the time
// and none of the memory of the document that Json.h reads through.
//
// It is the fast path only. It accepts a text exactly when it is sure that
// the document reader (ParseJsonText + FromJson) reads it to the same record:
// an object whose known members all have their types, absent and null ones
// keeping the defaults, unknown ones checked as JSON and ignored. Anything
// else (a syntax error, a wrong type, a number out of range, a member named
// twice, a document that is not an object) makes it return false, and the
// caller reads the text the slow way, which names the fault as before.
//
// The parser indexes the whole text it is given, a few times the text's
// size; so the longest list of a long reply is read in parts of about
// `batchBytes` each, and what the reader holds at once does not grow with
// the list.
class StreamingReader {
 public:
  static constexpr std::size_t kBatchBytes = 256 * 1024;

  // Instantiated for every reply envelope of Response.h. `out` is written
  // only when true is returned; `hasData` is then whether a `data` member is
  // present and not null.
  template <class T>
  static bool Read(std::string_view text, T& out, bool& hasData, std::size_t batchBytes = kBatchBytes);
};

}  // namespace Velmora::Models
