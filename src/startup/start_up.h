// Sends any start of the application through the "Loader" scene first: the
// scene that opened first is remembered, and Continue() leaves the loader
// for it ("Home" by default). The state lives for the whole process.
#pragma once

#include <string>

#include "engine/component.h"

namespace lapswap {

class StartUp : public ComponentOf<StartUp> {
 public:
  void Awake() override;
  /// Leaves the loader for the remembered scene; only while "Loader" is active.
  void Continue();

  static bool loaderLoaded() { return sLoaderLoaded; }
  static const std::string& skeneName() { return sSkeneName; }
  /// Back to a fresh process (tests: each one starts the application anew).
  static void ResetForTesting();

 private:
  static inline bool sLoaderLoaded = false;
  static inline std::string sSkeneName;
};

}  // namespace lapswap
