// The two link buttons of the terms dialog: the terms-of-service page and
// the privacy-policy page, opened in the browser (nothing when empty).
#pragma once

#include "engine/component.h"

namespace lapswap {

class TOS : public ComponentOf<TOS> {
 public:
  void OpenTos();
  void OpenPrivacy();
};

}  // namespace lapswap
