// The local service's own screens: a full-screen list drawn over the game
// that takes every tap and the back key while it is shown; any of them closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace lapswap {

class World;

class ServiceOverlay : public ComponentOf<ServiceOverlay> {
 public:
  /// Shows `title` and its `lines` over the game (replacing an open overlay).
  static ServiceOverlay* Show(World& world, const std::string& title, const std::vector<std::string>& lines);
  static constexpr const char* kObjectName = "ServiceOverlay";

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Close();
  bool closing_ = false;
};

}  // namespace lapswap
