/*
 * Queues hidden screens by age; hiding one twice keeps its first time, showing it removes it.
 */
#include "qt/app/ScreenKeeper.h"

#include <algorithm>

namespace Velmora::App {

void ScreenKeeper::Hidden(std::uint64_t id, double now) {
  auto same = [id](const Screen& s) { return s.id == id; };
  if (std::any_of(_hidden.begin(), _hidden.end(), same)) return;
  _hidden.push_back({id, now});
}

void ScreenKeeper::Shown(std::uint64_t id) {
  std::erase_if(_hidden, [id](const Screen& s) { return s.id == id; });
}

std::vector<std::uint64_t> ScreenKeeper::TakeDue(double now) {
  std::vector<std::uint64_t> due;
  // With two kept and 5 seconds, three screens hidden at 0, 1 and 2 release only the first at 5.
  while (_hidden.size() > _kept && now - _hidden.front().hiddenAt >= _after) {
    due.push_back(_hidden.front().id);
    _hidden.erase(_hidden.begin());
  }
  return due;
}

}  // namespace Velmora::App
