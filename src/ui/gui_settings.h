// The dialogs a scene may hold, by object name: their identifier, the local
// depth they are placed at, and whether the generic close step may close them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lapswap {

class GUISettings {
 public:
  enum class DialogId : int32_t { Loading = 0, Rate = 1, Credits = 2, Settings = 3 };

  struct Dialog {
    DialogId id = DialogId::Loading;
    std::string name;
    float z = 0;
    bool canClose = false;
  };

  /// The table, in lookup order.
  static const std::array<Dialog, 4>& Dialogs();

  /// The entry named `name` (exact, case-sensitive) into `dlg`; when none
  /// matches, the first entry (Loading) and false.
  static bool GetDialogInfo(const std::string& name, Dialog& dlg);
};

}  // namespace lapswap
