/*
 * Builds the menu button that opens the online services dialog, and the dialog itself. Pointers to
 * the dialog's parts are stored in HomeGUI, and the buttons call back into that same object
 * through a captured raw pointer. HomeGUI must therefore live as long as the buttons can be
 * pressed.
 */
#include "scenes/leaderboard_dialog.h"

#include "content/content.h"
#include "content/palette.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "scenes/front_end_pieces.h"
#include "scenes/ui_builder.h"
#include "ui/home_gui.h"

namespace lapswap {
namespace {
constexpr Vec2 kWideButton{640, 150};
constexpr float kButtonLabel = 50;
/// The title is long for one line beside the back button at the normal size.
constexpr float kLongTitle = 66;
constexpr float kNoteSize = 48;
}  // namespace

void BuildLeaderboardOpener(World& world, SceneObject* menu, HomeGUI* home, const Content& content) {
  // Mirrors the settings button in the opposite corner.
  ui::Button(world, "OpenLeaderboardDialog", menu, {{0, 1}, {30, -35}, {150, 150}}, content.iconLeaderboard, "",
             [home] { home->OpenLeaderboardDialog(); });
}

void BuildLeaderboardDialog(World& world, SceneObject* parent, Vec2 panelSize, HomeGUI* home, const Content& content) {
  Dialog d = BuildDialog(world, "LeaderboardDlg", parent, panelSize, "PLAY GAMES", content.dialogPanel,
                         content.acSlide);
  d.title->fontSize = kLongTitle;
  home->goLeaderboardDialog = d.root;
  UiButton* leaderboards = ui::Button(world, "LeaderboardBtn", d.panel, {{0.5f, 1}, {0, -240}, kWideButton},
                                      content.button, "LEADERBOARDS", [home] { home->LeaderboardBtn(); });
  // Keeps the button's object rather than the UiButton, since SetActive works on the object, as it
  // does for sign-out below.
  home->goLeaderboardBtn = &leaderboards->gameObject();
  // Placed 170 units below the previous button; at a height of 150 that leaves a gap of 20.
  UiButton* achievements = ui::Button(world, "AchievementsBtn", d.panel, {{0.5f, 1}, {0, -410}, kWideButton},
                                      content.button, "ACHIEVEMENTS", [home] { home->AchievementsBtn(); });
  home->goAchievementsBtn = &achievements->gameObject();
  // The label size is not part of the ui::Button call, so it is changed afterwards through the
  // label.
  ui::LabelOf(leaderboards)->fontSize = kButtonLabel;
  ui::LabelOf(achievements)->fontSize = kButtonLabel;
  // Created without text; home keeps the pointer through which the line can be filled.
  home->tmpLeaderboardNote = ui::Text(world, "Note", d.panel, {{0.5f, 1}, {0, -600}, {820, 220}}, "", kNoteSize,
                                      art::kInk, false);

  // Sign-in and sign-out share one place; opening the dialog shows one of them.
  UiButton* signIn = ui::Button(world, "SignInBtn", d.panel, {{0.5f, 1}, {0, -880}, kWideButton}, content.button,
                                "SIGN IN", [home] { home->SignInBtn(); });
  AddTouchTwin(world, signIn, "GPlusSignInBtn");
  home->goSignInBtn = &signIn->gameObject();
  UiButton* signOut = ui::Button(world, "SignOutBtn", d.panel, {{0.5f, 1}, {0, -880}, kWideButton}, content.button,
                                 "SIGN OUT", [home] { home->SignOutBtn(); });
  AddTouchTwin(world, signOut, "GPlusSignOutBtn");
  home->goSignOutBtn = &signOut->gameObject();
  // Without this, both buttons would be active in the same rectangle until the dialog's opening
  // picks one.
  signOut->gameObject().SetActive(false);

  DialogBackButton(world, d, "ExitLeaderboardDialog", content.iconBack, [home] { home->ExitLeaderboardDialog(); });
}

}  // namespace lapswap
