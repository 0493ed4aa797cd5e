#include "model/StreamingReader.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "model/Response.h"

namespace Velmora::Models {
namespace {

namespace od = simdjson::ondemand;

// The document reader refuses raw control characters inside texts and
// member names; the streaming parser does not look for them.
bool FreeOfControlCharacters(std::string_view quoted) {
  const std::size_t close = quoted.find_last_of('"');
  if (close == std::string_view::npos) return false;
  for (std::size_t i = 1; i < close; ++i) {
    if (static_cast<unsigned char>(quoted[i]) < 0x20) return false;
  }
  return true;
}

// A member's name, checked as the document reader checks it: without raw
// control characters, escapes resolved. Most names have no escape and are
// read in place.
bool KeyOf(od::field& field, std::string_view& key) {
  const char* start = field.key().raw();
  bool escaped = false;
  const char* p = start;
  for (; *p != '"'; ++p) {
    if (static_cast<unsigned char>(*p) < 0x20) return false;
    if (*p == '\\') {
      escaped = true;
      if (static_cast<unsigned char>(*++p) < 0x20) return false;
    }
  }
  if (!escaped) {
    key = std::string_view(start, static_cast<std::size_t>(p - start));
    return true;
  }
  return !field.unescaped_key().get(key);
}

// An integer literal ("12", "-0") as opposed to a fractional or exponent one.
bool IsIntegerLiteral(std::string_view token) {
  return token.find_first_of(".eE") == std::string_view::npos;
}

// The longest list of a long text, read apart in parts: the text's other
// members are read with an empty list in its place (the placeholder), and
// the list's elements from texts of a few of them each, so that the parser
// never holds the index of the whole text.
struct Split {
  std::size_t open = 0;   // the list's '[' and ']' in the text
  std::size_t close = 0;
  std::vector<std::pair<std::size_t, std::size_t>> batches;  // each from..to between '[' and ']'
  std::size_t count = 0;  // elements
  std::string_view source;             // the whole text
  const char* placeholder = nullptr;  // its "[]" in the text read in its place
  bool consumed = false;
};

// Deeper texts are read whole (and an unknown member that deep is refused).
constexpr std::size_t kDeepestSplit = 1024;

// Where the text that starts at the quote `at` ends (its closing quote);
// npos when it does not.
std::size_t EndOfText(std::string_view text, std::size_t at) {
  for (;;) {
    at = text.find('"', at + 1);
    if (at == std::string_view::npos) return at;
    std::size_t escapes = 0;
    while (text[at - 1 - escapes] == '\\') ++escapes;
    if (escapes % 2 == 0) return at;
  }
}

// The characters the scans stop at outside texts.
bool IsStop(char c) {
  static const auto stops = [] {
    std::array<bool, 256> table{};
    for (char stop : {'"', '[', ']', '{', '}', ','}) table[static_cast<unsigned char>(stop)] = true;
    return table;
  }();
  return stops[static_cast<unsigned char>(c)];
}

// Where the text's longest list starts and ends; none when its brackets and
// quotes do not pair up (the parser then names the fault).
std::optional<Split> LongestList(std::string_view text) {
  std::vector<std::pair<char, std::size_t>> open;
  Split best;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsStop(c)) continue;
    if (c == '"') {
      i = EndOfText(text, i);
      if (i == std::string_view::npos) return std::nullopt;
    } else if (c == '[' || c == '{') {
      if (open.size() >= kDeepestSplit) return std::nullopt;
      open.emplace_back(c, i);
    } else if (c == ']' || c == '}') {
      if (open.empty() || open.back().first != (c == ']' ? '[' : '{')) return std::nullopt;
      if (c == ']' && i - open.back().second > best.close - best.open) {
        best.open = open.back().second;
        best.close = i;
      }
      open.pop_back();
    }
  }
  if (!open.empty() || best.close == 0) return std::nullopt;
  return best;
}

// Cuts the list's elements into parts of at least batchBytes, at the commas
// between elements.
void CutIntoBatches(std::string_view text, Split& split, std::size_t batchBytes) {
  std::size_t depth = 0;
  std::size_t from = split.open + 1;
  bool any = false;
  for (std::size_t i = from; i < split.close; ++i) {
    const char c = text[i];
    if (!IsStop(c)) {
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') any = true;
      continue;
    }
    any = true;
    if (c == '"') {
      i = EndOfText(text, i);  // inside the list, which LongestList found whole
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      ++split.count;
      if (i - from >= batchBytes) {
        split.batches.emplace_back(from, i);
        from = i + 1;
      }
    }
  }
  if (!any) {
    split.batches.clear();
    split.count = 0;
    return;
  }
  ++split.count;
  split.batches.emplace_back(from, split.close);
}

// The split of the text being read on this thread, if any.
thread_local Split* currentSplit = nullptr;

bool IsPlaceholder(od::value& value) {
  return currentSplit != nullptr && value.raw_json_token().data() == currentSplit->placeholder;
}

// Runs `each` on every part of the split list, each part a list of its own
// with nothing after it; false as soon as one does not read. The list is read
// once.
template <class Each>
bool ForEachPart(Split& split, Each each) {
  if (split.consumed) return false;
  split.consumed = true;
  od::parser parser;
  std::string part;
  for (const auto& [from, to] : split.batches) {
    part.clear();
    part.reserve(to - from + 2 + simdjson::SIMDJSON_PADDING);
    part += '[';
    part.append(split.source.substr(from, to - from));
    part += ']';
    od::document document;
    if (parser.iterate(simdjson::padded_string_view(part.data(), part.size(), part.capacity())).get(document)) {
      return false;
    }
    od::array array;
    if (document.get_array().get(array) || !each(array)) return false;
    const char* rest = nullptr;
    if (!document.current_location().get(rest)) return false;
  }
  return true;
}

// Deeper unknown members go to the document reader, which has no recursion
// to run out of stack.
constexpr int kDeepest = 128;

bool Check(od::value& value, int depth = 0);

bool CheckMember(od::field& field, int depth) {
  std::string_view key;
  if (!KeyOf(field, key)) return false;
  return Check(field.value(), depth);
}

// Reads an unknown member to its end, so that its syntax is checked as the
// document reader would check it.
bool Check(od::value& value, int depth) {
  if (depth > kDeepest) return false;
  od::json_type type;
  if (value.type().get(type)) return false;
  switch (type) {
    case od::json_type::object: {
      od::object object;
      if (value.get_object().get(object)) return false;
      for (auto member : object) {
        od::field field;
        if (std::move(member).get(field) || !CheckMember(field, depth + 1)) return false;
      }
      return true;
    }
    case od::json_type::array: {
      auto elements = [depth](od::array& array, std::size_t& count) {
        for (auto element : array) {
          od::value item;
          if (element.get(item) || !Check(item, depth + 1)) return false;
          ++count;
        }
        return true;
      };
      std::size_t count = 0;
      if (IsPlaceholder(value)) {
        return ForEachPart(*currentSplit, [&](od::array& part) { return elements(part, count); }) &&
               count == currentSplit->count;
      }
      od::array array;
      if (value.get_array().get(array)) return false;
      return elements(array, count);
    }
    case od::json_type::number: {
      od::number number;
      return !value.get_number().get(number);
    }
    case od::json_type::string: {
      if (!FreeOfControlCharacters(value.raw_json_token())) return false;
      std::string_view text;
      return !value.get_string().get(text);
    }
    case od::json_type::boolean: {
      bool flag = false;
      return !value.get_bool().get(flag);
    }
    case od::json_type::null: {
      bool isNull = false;
      return !value.is_null().get(isNull) && isNull;
    }
  }
  return false;
}

// The member names of a record, in declaration order (date-time members are
// never read, so they count as unknown).
template <class T>
struct Names {
  std::vector<std::string_view> list;
  Names() {
    T probe{};
    auto collect = [this](const char* name, const auto& field) {
      using Field = std::decay_t<decltype(field)>;
      list.push_back(std::is_same_v<Field, DateTime> ? std::string_view() : std::string_view(name));
    };
    T::VisitFields(probe, collect);
  }
  static const Names& Of() {
    static const Names names;
    return names;
  }
};

class Member {
 public:
  static bool Read(od::value& value, std::int32_t& out) {
    od::number number;
    if (value.get_number().get(number)) return false;
    switch (number.get_number_type()) {
      case od::number_type::signed_integer: {
        const std::int64_t v = number.get_int64();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<std::int32_t>(v);
        return true;
      }
      case od::number_type::floating_point_number: {
        const double v = number.get_double();
        if (std::floor(v) != v || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<std::int32_t>(v);
        return true;
      }
      default: return false;  // at least 2^63: out of range
    }
  }

  static bool Read(od::value& value, float& out) {
    const bool integer = IsIntegerLiteral(value.raw_json_token());
    double v = 0;
    if (value.get_double().get(v)) return false;
    // An integer literal reads as an integer first: "-0" is 0.
    if (integer && v == 0) v = 0;
    if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
  }

  static bool Read(od::value& value, bool& out) { return !value.get_bool().get(out); }

  static bool Read(od::value& value, std::string& out) {
    if (!FreeOfControlCharacters(value.raw_json_token())) return false;
    std::string_view text;
    if (value.get_string().get(text)) return false;
    out.assign(text.data(), text.size());
    return true;
  }

  template <class T>
  static bool Read(od::value& value, std::vector<T>& out) {
    if (IsPlaceholder(value)) return ReadApart(*currentSplit, out);
    od::array array;
    if (value.get_array().get(array)) return false;
    // Counted first, so that a long list is made once instead of growing.
    std::size_t count = 0;
    if (array.count_elements().get(count)) return false;
    std::vector<T> items;
    items.reserve(count);
    if (!Elements(array, items)) return false;
    out = std::move(items);
    return true;
  }

  template <class T>
  static bool Elements(od::array& array, std::vector<T>& items) {
    for (auto element : array) {
      od::value item;
      if (element.get(item)) return false;
      items.emplace_back();
      bool isNull = false;
      if (item.is_null().get(isNull)) return false;
      if (!isNull && !Read(item, items.back())) return false;
    }
    return true;
  }

  // The split list's elements, a part at a time.
  template <class T>
  static bool ReadApart(Split& split, std::vector<T>& out) {
    std::vector<T> items;
    items.reserve(split.count);
    if (!ForEachPart(split, [&items](od::array& part) { return Elements(part, items); })) return false;
    if (items.size() != split.count) return false;
    out = std::move(items);
    return true;
  }

  template <class T>
  static bool Read(od::value& value, T& record) {
    od::object object;
    if (value.get_object().get(object)) return false;
    return Fields(object, record, nullptr);
  }

  // Reads an object's members into `record`. `hasData`, when given, learns
  // whether the object has a `data` member that is not null.
  template <class T, class Object>
  static bool Fields(Object& object, T& record, bool* hasData) {
    const auto& names = Names<T>::Of().list;
    std::uint64_t seen = 0;
    static_assert(sizeof(seen) * 8 >= 32, "records have fewer members than bits");
    std::size_t next = 0;  // members mostly come in declaration order
    for (auto member : object) {
      od::field field;
      std::string_view key;
      if (std::move(member).get(field) || !KeyOf(field, key)) return false;
      od::value& value = field.value();
      std::size_t index = names.size();
      for (std::size_t n = 0; n < names.size(); ++n) {
        const std::size_t candidate = (next + n) % names.size();
        if (!names[candidate].empty() && names[candidate] == key) {
          index = candidate;
          break;
        }
      }
      if (index < names.size()) {
        // A member named twice: the document reader keeps the last one.
        if (index >= 64 || (seen & (std::uint64_t{1} << index)) != 0) return false;
        seen |= std::uint64_t{1} << index;
        next = index + 1;
      }
      bool isNull = false;
      if (value.is_null().get(isNull)) return false;
      if (hasData != nullptr && key == "data") *hasData = !isNull;
      if (isNull) continue;
      if (index == names.size()) {
        if (!Check(value)) return false;
        continue;
      }
      bool ok = false;
      std::size_t at = 0;
      auto read = [&](const char*, auto& target) {
        using Field = std::decay_t<decltype(target)>;
        if constexpr (!std::is_same_v<Field, DateTime>) {
          if (at == index) ok = Read(value, target);
        }
        ++at;
      };
      T::VisitFields(record, read);
      if (!ok) return false;
    }
    return true;
  }
};

}  // namespace

namespace {

// Reads the object of a whole text (of the text with its longest list in a
// placeholder, when `split` is given).
template <class T>
bool ReadObject(std::string_view text, T& out, bool& hasData, Split* split) {
  const simdjson::padded_string padded(text.data(), text.size());
  if (split != nullptr) split->placeholder = padded.data() + split->open;
  currentSplit = split;
  struct Reset {
    ~Reset() { currentSplit = nullptr; }
  } reset;
  od::parser parser;
  od::document document;
  if (parser.iterate(padded).get(document)) return false;
  od::object object;
  if (document.get_object().get(object)) return false;
  T record{};
  bool data = false;
  if (!Member::Fields(object, record, &data)) return false;
  // Anything after the object makes the text unreadable.
  const char* rest = nullptr;
  if (!document.current_location().get(rest)) return false;
  // The list must have been read where it was: a placeholder in an unknown
  // member would have hidden its elements from every check.
  if (split != nullptr && !split->consumed) return false;
  out = std::move(record);
  hasData = data;
  return true;
}

}  // namespace

template <class T>
bool StreamingReader::Read(std::string_view text, T& out, bool& hasData, std::size_t batchBytes) {
  if (text.size() > batchBytes) {
    if (std::optional<Split> split = LongestList(text); split && split->close - split->open > batchBytes) {
      CutIntoBatches(text, *split, batchBytes);
      split->source = text;
      std::string rest;
      rest.reserve(text.size() - (split->close - split->open) + 2);
      rest.append(text.substr(0, split->open)).append("[]").append(text.substr(split->close + 1));
      return ReadObject(rest, out, hasData, &*split);
    }
  }
  return ReadObject(text, out, hasData, nullptr);
}

#define VELMORA_READ(T) template bool StreamingReader::Read(std::string_view, T&, bool&, std::size_t);
VELMORA_READ(Response)
VELMORA_READ(ResponseApplication)
VELMORA_READ(ResponseLogin)
VELMORA_READ(ResponseUsers)
VELMORA_READ(ResponseVehicles)
VELMORA_READ(ResponseActivities)
VELMORA_READ(ResponseSites)
VELMORA_READ(ResponseAttachment)
VELMORA_READ(ResponseMessages)
#undef VELMORA_READ

}  // namespace Velmora::Models
