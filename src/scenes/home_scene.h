// The "Home" scene: the menus and every run side by side.
//   "Main Camera", "SoundManager", "GameMusic" + "MusicManager" (menu track),
//   "StartUp", "Quendle" (the runner), "Track1" … "Track4" (one active),
//   "GameDisplay/GUI/Statistics" (moved to the track's slot) with
//     "GameMenu/LapCounter" (the in-run display) and "HelpTxt",
//   "Canvas/SafeArea" with "MainMenu" (SettingsButton, OpenLeaderboardDialog,
//     "InfoColumn/Results" the card, "PlayColumn" with PlayGameBtn and
//     ChangeTrack, version; the columns stand beside the track on a wide
//     screen), "StartCounter/Counter" (3-2-1-GO, in the track's infield),
//     and the dialogs "SelectTrackDlg", "SettingsDlg",
//     "CreditsDlg", "LeaderboardDlg",
//   "EventSystem", and "HomeGUI" (the controller's object, created last; the
//   controller itself is made first and filled while the pieces are built).
// UI controls are named after the operation they call; the touch buttons
// that double them carry the names the touch dispatch knows.
#pragma once

namespace lapswap {

class World;
struct HomeSceneDef;

/// Builds the scene with the default HomeSceneDef (register it under GameConsts::Skenes::MainMenu).
void BuildHomeScene(World& world);
/// Builds the scene from `def`.
void BuildHomeSceneFrom(World& world, const HomeSceneDef& def);

}  // namespace lapswap
