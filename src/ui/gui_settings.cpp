/*
 * Holds one fixed table of dialogs and searches it by object name.
 */
#include "ui/gui_settings.h"

#include "core/game_consts.h"

namespace lapswap {

const std::array<GUISettings::Dialog, 4>& GUISettings::Dialogs() {
  // Built on the first call and shared by all later ones.
  static const std::array<Dialog, 4> table = {{
      {DialogId::Loading, "LoadingDlg", -7, false},
      {DialogId::Rate, "RateDlg", -6, true},
      {DialogId::Credits, GameConsts::Dialogs::Credits, -5, true},
      {DialogId::Settings, GameConsts::Dialogs::Settings, -4, true},
  }};
  return table;
}

bool GUISettings::GetDialogInfo(const std::string& name, Dialog& dlg) {
  for (const Dialog& d : Dialogs()) {
    if (d.name == name) {
      dlg = d;
      return true;
    }
  }
  // A miss overwrites `dlg` too, so callers must check the result before using it.
  dlg = Dialogs().front();
  return false;
}

}  // namespace lapswap
