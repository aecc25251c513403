// The game's fixed values, in nested groups; the identifiers and names of the
// game services are in services/service_ids.h.
#pragma once

namespace lapswap::GameConsts {

inline constexpr const char* Version = "3.0.0";

namespace Game {
inline constexpr const char* FileName = "/objH.dat";
}

namespace Skenes {
inline constexpr const char* MainMenu = "Home";
inline constexpr const char* Loader = "Loader";
}  // namespace Skenes

namespace Dialogs {
inline constexpr const char* Settings = "SettingsDlg";
inline constexpr const char* Credits = "CreditsDlg";
}  // namespace Dialogs

}  // namespace lapswap::GameConsts
