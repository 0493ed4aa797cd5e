/*
 * Makes a weak tag from the hash of a body and looks for it in a client's list in one
 * left-to-right pass, so equal bodies get equal tags and no tag has to be stored.
 */
#include "EntityTag.h"

#include "Secrets.h"

namespace VelmoraDev {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The quoted part of a tag, without its weakness prefix.
std::string_view Opaque(std::string_view tag) { return tag.substr(0, 2) == "W/" ? tag.substr(2) : tag; }

}  // namespace

std::string EntityTag::Of(std::string_view body) { return "W/\"" + Secrets::Sha256Hex(body) + "\""; }

bool EntityTag::Matches(std::string_view list, std::string_view tag) {
  const std::string_view wanted = Opaque(tag);
  std::size_t at = 0;
  auto skip = [&](auto&& what) {
    while (at < list.size() && what(list[at])) ++at;
  };
  while (at < list.size()) {
    skip([](char c) { return IsSpace(c) || c == ','; });
    if (at == list.size()) break;
    if (list[at] == '*') return true;
    const std::size_t start = at;
    if (list.substr(at, 2) == "W/") at += 2;
    if (at >= list.size() || list[at] != '"') return false;
    // Looking for the closing quote keeps a comma inside a tag as part of that tag.
    const std::size_t close = list.find('"', at + 1);
    if (close == std::string_view::npos) return false;
    at = close + 1;
    // For the list "a", W/"b" and the tag W/"b", the first round compares "a" and goes on; the
    // second drops W/ and matches.
    if (Opaque(list.substr(start, at - start)) == wanted) return true;
    skip(IsSpace);
    if (at < list.size() && list[at] != ',') return false;
  }
  return false;
}

}  // namespace VelmoraDev
