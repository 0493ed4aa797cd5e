#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora::App {

// Which hidden screens (the scene root's children) may lose their items: the
// last ones hidden keep them, so that going back is instant; any other one
// lets them go once it has been hidden a while. Screens are told by id; time
// is the scene's.
class ScreenKeeper {
 public:
  ScreenKeeper(std::size_t kept, double afterSeconds) : _kept(kept), _after(afterSeconds) {}

  void Hidden(std::uint64_t id, double now);
  void Shown(std::uint64_t id);
  void Forget(std::uint64_t id) { Shown(id); }
  // The screens to release now, the first hidden first; each is forgotten.
  std::vector<std::uint64_t> TakeDue(double now);

 private:
  struct Screen {
    std::uint64_t id;
    double hiddenAt;
  };

  std::size_t _kept;
  double _after;
  std::vector<Screen> _hidden;  // in the order they were hidden
};

}  // namespace Velmora::App
