#pragma once

#include <memory>

namespace Velmora {

// A list is emptied when its fetch is sent. A fetch that fails puts back
// what it emptied, so the screens keep the last list the server sent (the
// day's report does not turn empty, the messages do not vanish) instead of
// showing nothing until the next good fetch; a good one replaces it.
template <class List>
class EmptiedList {
 public:
  explicit EmptiedList(List& list) : _kept(std::make_shared<List>()) { _kept->swap(list); }

  // A newer fetch may have filled the list meanwhile: that one stands.
  void PutBack(List& list) const {
    if (list.empty()) list = *_kept;
  }

 private:
  std::shared_ptr<List> _kept;
};

}  // namespace Velmora
