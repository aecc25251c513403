// Pictures of the screen-space UI: backdrop, panels, buttons, icons and the
// countdown. Sizes are canvas units (reference pixels of the 1080x1920
// canvas); each is drawn at kUiScale pixels per unit for high-DPI screens,
// except the smooth backdrop and panels, drawn coarser (their sprites say so).
// Panels and buttons carry content insets: where labels and controls may go.
#pragma once

#include "engine/sprite.h"

namespace lapswap::art {

inline constexpr float kUiScale = 1.5f;

enum class ButtonLook { kNormal, kPressed, kDisabled };
enum class Icon { kLeaderboard, kAchievements, kSettings, kCredits, kBack };

/// 1080 x 1920 gradient with soft dots, drawn at half resolution (it has no edges).
SpritePtr DrawBackground();
/// 960 x 600 card of the menu with a coloured title strip 150 high and a drop shadow.
SpritePtr DrawMenuCard();
/// 960 x 1280 rounded panel with a coloured title strip 190 high and a drop shadow.
SpritePtr DrawDialogPanel();
/// The run result's panel, 760 x 470, with a title strip 110 high.
SpritePtr DrawResultPanel();
/// 560 x 160 pill button; pressed sinks onto its base, disabled is grey; a
/// label keeps within its straight part.
SpritePtr DrawButton(ButtonLook look);
/// 360 x 360 round play button.
SpritePtr DrawPlayButton();
/// 160 x 160 round button with a pictogram.
SpritePtr DrawIcon(Icon icon);
/// 120 x 160 arrow pointing right or left.
SpritePtr DrawArrow(bool right);
/// 40 x 40 dot, lit or unlit.
SpritePtr DrawLight(bool on);
/// 200 x 200 finger over ripples.
SpritePtr DrawTapHint();
/// 400 x 400 countdown picture: `step` 0, 1, 2 give 3, 2, 1 and 3 gives GO.
SpritePtr DrawCountdown(int step);
/// Burst behind "NEW BEST!", 720 x 720: golden rays and confetti around an empty middle.
SpritePtr DrawNewBestBurst();

}  // namespace lapswap::art
