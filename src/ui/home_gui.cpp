/*
 * Runs the home scene, with `gm->gameState` deciding what a frame and a touch do. Awake fetches
 * `gm`, which the other methods use unchecked, so it has to run first. PlayGameBtn leads from the
 * menu into the countdown; the way back is indirect, as FrameStep calls ReturnToMenu when it finds
 * the menu state with the main menu hidden. Touches are handled in OnInput during play and
 * otherwise in FrameStep. SetGameEnd stores a run's laps, and UpdateResults shows them against the
 * best remembered in `lastHighScore_`.
 */
#include "ui/home_gui.h"

#include <algorithm>
#include <utility>

#include "audio/game_music_manager_script.h"
#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "lanes/spline.h"
#include "race/quendle_script.h"
#include "race/track_control.h"
#include "services/service_ids.h"
#include "ui/anim_deactive.h"
#include "ui/links.h"
#include "ui/run_result.h"
#include "ui/ui_sound.h"

namespace lapswap {
namespace {
// This helper and the ones below accept null, so a scene may leave out the objects they are used
// on.
bool IsActive(const SceneObject* o) { return o && o->activeSelf(); }
void SetActive(SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}
void SetText(UiText* t, const std::string& text) {
  if (t) t->text = text;
}
void SetInteractable(SceneObject* o, bool interactable) {
  if (UiButton* b = o ? o->GetComponent<UiButton>() : nullptr) b->interactable = interactable;
}
}  // namespace

using DialogId = GUISettings::DialogId;

// ---------------------------------------------------------------- lifecycle

void HomeGUI::Awake() {
  gm = &GameManager::Of(world());
  laneRunners.gm = gm;
  world().time.targetFrameRate = -1;
  tmRoundsCount = goRoundsCount ? goRoundsCount->GetComponent<TextMesh>() : nullptr;
  laneRunners.OnHomeCreated(Spline::Of(world()));
}

HomeGUI::~HomeGUI() {
  // The callback captures `this`, so it must not stay registered after destruction. A handle of 0
  // means there is no subscription.
  if (totalSubscription_.handle) PlayerData::OnTotalChanged.Remove(totalSubscription_.handle);
}

void HomeGUI::OnEnable() {
  totalSubscription_.handle = PlayerData::OnTotalChanged.Add([this] { UpdateTotalScore(); });
}

void HomeGUI::OnDisable() {
  PlayerData::OnTotalChanged.Remove(totalSubscription_.handle);
  // Marks the subscription as gone, so the destructor does not remove it a second time.
  totalSubscription_.handle = 0;
}

void HomeGUI::FirstRun() {
  PlayTrack(gm->SelectedTrack);
  // Read after PlayTrack, which may have clamped the selection. PlayTrack can also return early,
  // so the range is checked again here.
  int t = gm->SelectedTrack;
  if (imgCurrentTrack && t >= 1 && t <= static_cast<int>(sprTracks.size()))
    imgCurrentTrack->sprite = sprTracks[static_cast<size_t>(t - 1)];
  SetText(tmpVersion, kVersionText);
  laneRunners.OnHomeFirstRun();
  InitSceneDialogs();
  // The menu state and the visible main menu belong together: with the menu hidden, the next
  // FrameStep would take this for the end of a run.
  gm->gameState = GameStates::Menu;
  SetActive(goGameMenu, false);
  SetActive(goMainMenu, true);
  UpdateTotalScore();
  UpdateResults();
}

TrackControl* HomeGUI::SelectedControl() const {
  int t = gm->SelectedTrack;
  // Track numbers start at 1 and the list at 0, so track 3 is `trackControls[2]`. A number outside
  // the list gives nullptr, which callers must check.
  if (t < 1 || t > static_cast<int>(trackControls.size())) return nullptr;
  return trackControls[static_cast<size_t>(t - 1)];
}

void HomeGUI::ButtonSound() const { PlayUiSound(acButton); }

// ---------------------------------------------------------------- frame

void HomeGUI::ReturnToMenu() {
  if (IsActive(goStartCounter)) goStartCounter->SetActive(false);
  if (runResult) runResult->Hide();
  if (gameMusicManager) gameMusicManager->ChangeMusic(acMenu);
  // Showing the main menu also ends the condition that made FrameStep call this method, so it runs
  // once per return.
  SetActive(goMainMenu, true);
  SetActive(goHelpTxt, false);
  SetActive(goGameMenu, false);
  if (TrackControl* control = SelectedControl()) control->UpdateTrack();
  if (quendle) quendle->Reset();
  laneRunners.OnMenuReturn();
  InGameGos(true);
}

bool HomeGUI::HandleBackKey() {
  if (!world().input.backKeyUp) return false;
  // One press does one thing: an open dialog is closed before the key can quit the application or
  // abandon a run.
  if (IsActive(goCreditsDialog)) {
    CreditsExit();
  } else if (IsActive(goSettingsDialog)) {
    SettingsExit();
  } else if (IsActive(goSelectTrackDialog)) {
    ExitSelectTrack();
  } else if (IsActive(goLeaderboardDialog)) {
    ExitLeaderboardDialog();
  } else if (gm->gameState == GameStates::Menu) {
    world().app.Quit();
  } else {
    // An abandoned run: the menu return of the next frame follows; nothing is recorded.
    gm->gameState = GameStates::Menu;
  }
  return true;
}

void HomeGUI::OnInput() {
  // A back key this frame is the frame step's to handle, and it leaves the touches alone.
  touchesHandedOver_ = gm->gameState == GameStates::Play && !world().input.backKeyUp;
  if (touchesHandedOver_) HandleTouches();
}

void HomeGUI::FrameStep() {
  // Reads and clears the flag in one step, so a frame in which OnInput handed nothing over handles
  // its touches below.
  const bool touchesHandled = std::exchange(touchesHandedOver_, false);
  // Comes before the back key, so a run abandoned in this frame returns to the menu in the next
  // one.
  if (gm->gameState == GameStates::Menu && goMainMenu && !goMainMenu->activeSelf()) ReturnToMenu();
  laneRunners.OnHomeFrame();
  // A frame that used the back key handles neither the play key nor touches here.
  if (HandleBackKey()) return;
  // A desktop or controller player starts a run with Enter or Start, as with the play button.
  if (world().input.playKeyDown && gm->gameState == GameStates::Menu && CanStartGame()) {
    PlayGameBtn();
    return;
  }
  if (!touchesHandled) HandleTouches();
}

// ---------------------------------------------------------------- runs

void HomeGUI::PlayGameBtn() {
  TrackControl* control = SelectedControl();
  if (!control) {
    // No track chosen yet: the player picks one first.
    SetActive(goSelectTrackDialog, true);
    return;
  }
  if (gameMusicManager) gameMusicManager->ChangeMusic(acPlay);
  InGameGos(false);
  // The state must leave the menu in the same call that hides the main menu; otherwise the next
  // FrameStep would return to the menu at once.
  gm->gameState = GameStates::StartCounting;
  gm->BeginRun();
  control->ResetGame();
  SetActive(goHelpTxt, true);
  SetActive(goMainMenu, false);
  SetActive(goGameMenu, true);
  SetActive(goRoundsCount, true);
  // Until here the laps of the previous run were kept, and UpdateResults showed them as the last
  // score.
  gm->laps = 0;
  laneRunners.OnRunStart();
  SetActive(goStartCounter, true);
}

void HomeGUI::InGameGos(bool state) {
  for (SceneObject* o : goDisableInGame) SetActive(o, state);
}

void HomeGUI::UpdateLapCount(int) {
  // The argument is ignored: the count comes from `gm->laps`, and a negative one is shown as 0.
  if (tmRoundsCount) tmRoundsCount->text = gm->laps <= 0 ? "0" : std::to_string(gm->laps);
  if (TrackControl* control = SelectedControl()) control->ActionCheck();
}

void HomeGUI::SetGameEnd() {
  int track = gm->SelectedTrack;
  // Scores are indexed from 0, so track 1 is stored at index 0.
  bool newBest = gm->gamePrefs->Player->SetTrackScore(track - 1, gm->laps);
  if (newBest) {
    world().trace.Emit("best", {{"track", track}, {"laps", gm->laps}});
    // Saved here just for a new best; the score is submitted below either way.
    gm->Save();
  }
  gm->SubmitScore();
  // Must follow the storing of the score, because it reads the best back from the player data.
  UpdateResults();
  if (runResult) {
    // The result carries the laps now; the counter under it would only show through.
    SetActive(goRoundsCount, false);
    runResult->Show(gm->laps, gm->gamePrefs->Player->GetTrackScore(track - 1), newBest);
  }
}

// ---------------------------------------------------------------- tracks and results

void HomeGUI::PlayTrack(int trackNum) {
  // Without sprites, or with fewer controls than sprites, nothing is selected. This keeps the
  // indexing below within both lists.
  if (sprTracks.empty() || trackControls.size() < sprTracks.size()) return;
  // With three sprites, 0 becomes track 1 and 7 becomes track 3.
  int t = std::clamp(trackNum, 1, static_cast<int>(sprTracks.size()));
  gm->SelectedTrack = t;
  lastHighScore_ = gm->gamePrefs->Player->GetTrackScore(t - 1);
  UpdateResults();
  // Choosing the same track again causes no save.
  if (gm->gamePrefs->LastSelectedTrack != t) {
    gm->gamePrefs->LastSelectedTrack = t;
    gm->Save();
  }
  if (imgCurrentTrack) imgCurrentTrack->sprite = sprTracks[static_cast<size_t>(t - 1)];
  TrackControl* chosen = trackControls[static_cast<size_t>(t - 1)];
  // When the chosen track is already active, no object is switched. Otherwise the active ones go
  // off first, so the old and the new track are not active together.
  if (chosen && !chosen->gameObject().activeSelf()) {
    for (TrackControl* c : trackControls)
      if (c && c->gameObject().activeSelf()) c->gameObject().SetActive(false);
    chosen->gameObject().SetActive(true);
  }
  // Does nothing while the selection dialog is closed, so the call from FirstRun makes no click.
  ExitSelectTrack();
}

void HomeGUI::ChangeTrack() {
  ButtonSound();
  // All lights go off first, so the one of an earlier selection does not stay lit.
  for (SceneObject* light : goTrackSelectLights) SetActive(light, false);
  int t = gm->SelectedTrack;
  if (t >= 1 && t <= static_cast<int>(goTrackSelectLights.size()))
    SetActive(goTrackSelectLights[static_cast<size_t>(t - 1)], true);
  for (size_t i = 0; i < tmpTrackBests.size(); ++i) {
    // The position in the list is the score index; a best below 1 is shown as a dash.
    int b = gm->gamePrefs->Player->GetTrackScore(static_cast<int>(i));
    SetText(tmpTrackBests[i], "YOUR BEST: " + (b >= 1 ? std::to_string(b) : std::string("-")));
  }
  SetActive(goSelectTrackDialog, true);
}

void HomeGUI::UpdateResults() {
  const PlayerData& player = *gm->gamePrefs->Player;
  int best = player.GetTrackScore(gm->SelectedTrack - 1);
  SetText(tmpCurrentTrack, "TRACK #" + std::to_string(gm->SelectedTrack));
  // Shows the laps of the last run, or the best when there are none.
  SetText(tmpLastScore, std::to_string(gm->laps > 0 ? gm->laps : best));
  // Compares with the best from before this call, so the field is updated afterwards. With an old
  // best of 7 and a run of 9 laps, 9 > 7 shows the mark; the field then becomes 9, and a repeated
  // call hides it again.
  SetActive(goNewHighScore, gm->laps > lastHighScore_);
  lastHighScore_ = best;
  SetText(tmpYourBest, "YOUR BEST: " + std::to_string(best));
  UpdateTotalScore();
}

void HomeGUI::UpdateTotalScore() { SetText(tmpTotalCount, std::to_string(gm->gamePrefs->Player->TotalScore())); }

// ---------------------------------------------------------------- dialogs

void HomeGUI::CloseThroughAnimation(SceneObject* dialog) const {
  if (!dialog) return;
  // This just starts the animation. The dialog stays active until its clip ends, and until then
  // CanStartGame still returns false. A dialog without the component stays open.
  if (auto* closer = dialog->GetComponent<AnimDeactive>()) closer->CloseDialog();
}

void HomeGUI::ExitSelectTrack() {
  // Unlike the other exits, this one checks first, because PlayTrack also calls it when the dialog
  // is not open.
  if (!IsActive(goSelectTrackDialog)) return;
  ButtonSound();
  CloseThroughAnimation(goSelectTrackDialog);
}

void HomeGUI::CreditsExit() {
  ButtonSound();
  CloseThroughAnimation(goCreditsDialog);
}

void HomeGUI::SettingsExit() {
  ButtonSound();
  CloseThroughAnimation(goSettingsDialog);
}

void HomeGUI::ExitLeaderboardDialog() {
  ButtonSound();
  CloseThroughAnimation(goLeaderboardDialog);
}

void HomeGUI::OpenLeaderboardDialog() {
  // The sign-in state is read once per opening. SignInBtn and SignOutBtn close the dialog, so the
  // next opening shows the new state.
  bool signedIn = gm->Authenticated();
  SetInteractable(goAchievementsBtn, signedIn);
  SetInteractable(goLeaderboardBtn, signedIn);
  // Without a platform service the general name stands in.
  const std::string service = gm->platform ? gm->platform->DisplayName() : GameConsts::Services::OnlineName;
  SetText(tmpLeaderboardNote, signedIn ? SignedInNote(service) : SignedOutNote(service));
  SetActive(goSignOutBtn, signedIn);
  SetActive(goSignInBtn, !signedIn);
  ButtonSound();
  SetActive(goLeaderboardDialog, true);
}

void HomeGUI::LeaderboardBtn() {
  ButtonSound();
  gm->ShowLeaderboard();
}

void HomeGUI::AchievementsBtn() {
  ButtonSound();
  gm->ShowAchievements();
}

void HomeGUI::SignInBtn() {
  ButtonSound();
  gm->Authenticate();
  CloseThroughAnimation(goLeaderboardDialog);
}

void HomeGUI::SignOutBtn() {
  ButtonSound();
  gm->SignOut();
  CloseThroughAnimation(goLeaderboardDialog);
}

bool HomeGUI::CanStartGame() const {
  // FrameStep asks this before a key press starts a run; PlayGameBtn itself does not check it.
  return !_insideSettingsBtn && !IsActive(goCreditsDialog) && !IsActive(goSettingsDialog) &&
         !IsActive(goSelectTrackDialog) && !IsActive(goLeaderboardDialog);
}

// ---------------------------------------------------------------- settings, credits, links

void HomeGUI::SettingsButton() {
  ButtonSound();
  // The texts are brought up to date before the dialog becomes visible.
  SetMusicText();
  SetAudioText();
  SetActive(goSettingsDialog, true);
}

void HomeGUI::MusicToggle() {
  ButtonSound();
  gm->ToggleMusic();
  SetMusicText();
}

void HomeGUI::AudioToggle() {
  // The click comes first: switching audio off is heard, switching it on is not.
  ButtonSound();
  gm->gamePrefs->Settings->ToggleAudio();
  SetAudioText();
}

void HomeGUI::Credits() {
  ButtonSound();
  SetActive(goCreditsDialog, true);
}

void HomeGUI::Rate() {
  ButtonSound();
  RateApp(Links::Of(world()).RateGame);
}

void HomeGUI::RateApp(const std::string& link) { OpenLink(link); }

void HomeGUI::MoreGames() {
  ButtonSound();
  OpenLink(Links::Of(world()).MoreGames);
}

void HomeGUI::FacebookLink() {
  ButtonSound();
  OpenLink(Links::Of(world()).Facebook);
}

void HomeGUI::TwitterLink() {
  ButtonSound();
  OpenLink(Links::Of(world()).Twitter);
}

void HomeGUI::CreditsLink(const std::string& twinName) {
  ButtonSound();
  // Takes the same route as a touch button of that name, so both share one table of links:
  // "FBLinkBtn" opens the Facebook link.
  OnButtonPressed(twinName);
}

// ---------------------------------------------------------------- touches

bool HomeGUI::CheckButtonDown(Vec3 pos) {
  switch (gm->gameState.value()) {
    case GameStates::Menu:
      return true;  // in the menu only the UI controls react
    case GameStates::Play:
      // During play a touch anywhere is a lane change, with no hit test. The runner and the lane
      // bookkeeping are both told, so that they stay in step.
      PlayUiSound(acSwap);
      if (quendle) quendle->SwapTrack();
      laneRunners.FlipPlayerLane();
      return false;
    default:
      // In the remaining states, such as the countdown, the tagged touch buttons work as in the
      // base class.
      return GUIBase::CheckButtonDown(pos);
  }
}

void HomeGUI::OnButtonPressed(const std::string& name) {
  if (name == "PlayButton") {
    PlayGameBtn();
  } else if (name == "SettingsBtn") {
    // Pauses just a run in play; the base class's "SettingsExitBtn" turns this state back into
    // play.
    if (gm->gameState == GameStates::Play) gm->gameState = GameStates::PauseMenu;
    OpenDialog(DialogId::Settings);
    SetMusicText();
    SetAudioText();
    // The rating entry appears from a score of 5: 4 hides it, 5 shows it.
    if (goRate) goRate->SetActive(gm->gamePrefs->Player->Score() >= 5);
  } else if (name == "RateBtn") {
    RateApp(Links::Of(world()).RateGame);
  } else if (name == "GPlusSignInBtn") {
    gm->Authenticate();
  } else if (name == "GPlusSignOutBtn") {
    gm->SignOut();
  } else if (name == "LeaderboardBtn") {
    gm->ShowLeaderboard();
  } else if (name == "AchievementsBtn") {
    gm->ShowAchievements();
  } else {
    // Names not handled above, such as the exit buttons and links, go to the base class.
    GUIBase::OnButtonPressed(name);
  }
}

}  // namespace lapswap
