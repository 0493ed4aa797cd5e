#pragma once

#include <string>
#include <vector>

#include "scene/Node.h"

namespace Velmora::Scene::Testing {

// A node that writes its lifecycle hooks into a shared log as "name:hook".
class Probe : public Node {
 public:
  explicit Probe(std::vector<std::string>& log) : _log(log) {}

  int starts = 0;
  int updates = 0;
  double lastDt = -1;

 protected:
  void Start() override {
    ++starts;
    _log.push_back(Name() + ":start");
  }
  void OnEnable() override { _log.push_back(Name() + ":enable"); }
  void OnDisable() override { _log.push_back(Name() + ":disable"); }
  void Update(double dt) override {
    ++updates;
    lastDt = dt;
    _log.push_back(Name() + ":update");
  }

 private:
  std::vector<std::string>& _log;
};

}  // namespace Velmora::Scene::Testing
