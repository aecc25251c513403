// The home scene's way into the online services: the menu button that opens
// the leaderboard dialog, and the dialog itself ("LeaderboardDlg") with the
// note line, the buttons of the service's two screens, sign-in and sign-out
// (one of them shown), and its close button.
//   UI controls: OpenLeaderboardDialog, LeaderboardBtn, AchievementsBtn,
//   SignInBtn, SignOutBtn, ExitLeaderboardDialog; the sign-in and sign-out
//   controls carry the touch buttons "GPlusSignInBtn" and "GPlusSignOutBtn".
#pragma once

#include "engine/math.h"

namespace lapswap {

class Content;
class HomeGUI;
class SceneObject;
class World;

/// The round "OpenLeaderboardDialog" button in the menu's top-left corner; it calls `home`.
void BuildLeaderboardOpener(World& world, SceneObject* menu, HomeGUI* home, const Content& content);

/// The inactive dialog under `parent`, with a panel of `panelSize`; its
/// controls call `home`, whose dialog fields it fills.
void BuildLeaderboardDialog(World& world, SceneObject* parent, Vec2 panelSize, HomeGUI* home, const Content& content);

}  // namespace lapswap
