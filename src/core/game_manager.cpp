#include "core/game_manager.h"

#include "core/game_consts.h"
#include "engine/audio_source.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/offline_game_services.h"
#include "services/service_ids.h"

namespace lapswap {
namespace {
std::function<std::unique_ptr<GameServicesClient>()>& ClientFactory() {
  static std::function<std::unique_ptr<GameServicesClient>()> factory;
  return factory;
}

AudioSource* MusicSource() {
  World* w = World::Current();
  SceneObject* music = w ? w->Find("GameMusic") : nullptr;
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

const std::string& TrackLeaderboard(int track) { return TrackLeaderboardId(track); }

/// Seeds of runs without a ticket stay within 2^53, as a ticket's do.
constexpr uint64_t kSeedMask = (uint64_t{1} << 53) - 1;
}  // namespace

GameStateField& GameStateField::operator=(GameStates to) {
  if (World* w = World::Current(); w && to != value_)
    w->trace.Emit("state", {{"from", GameStateName(value_)}, {"to", GameStateName(to)}});
  GameStates from = value_;
  value_ = to;
  if (GameManager::Exists() && from != to) GameManager::Instance().runRecorder.NoteState(from, to);
  return *this;
}

GameManager& GameManager::Instance() {
  if (!sInstance) {
    // Owned for the rest of the process (or until DestroyInstance).
    auto* gm = new GameManager();
    gm->Create();
  }
  return *sInstance;
}

void GameManager::SetClientFactory(std::function<std::unique_ptr<GameServicesClient>()> factory) {
  ClientFactory() = std::move(factory);
}

void GameManager::DestroyInstance() {
  delete sInstance;
  sInstance = nullptr;
}

GameManager::GameManager() = default;

void GameManager::Create() {
  SelectedTrack = 1;
  if (!platform) {
    platform = ClientFactory() ? ClientFactory()() : std::make_unique<OfflineGameServices>();
    platform->Activate();
  }
  gameState = GameStates::Menu;
  gamePrefs = std::make_unique<GamePrefs>();
  Load();
  if (gamePrefs->Settings->AutoSignIn()) Authenticate();
  sInstance = this;
}

std::string GameManager::GetFileName() const {
  World* w = World::Current();
  std::string dir = w ? w->app.dataDir : std::string();
  return (dir.empty() ? std::string(".") : dir) + GameConsts::Game::FileName;
}

void GameManager::Load() {
  std::string path = GetFileName();
  saveFile_ = std::make_unique<SaveFile>(path);
  LoadResult result = saveFile_->Load();
  if (result.damaged) Log("save file " + path + " is damaged (" + result.problem + "); completed with defaults");
  if (result.source == LoadSource::Defaults && !result.damaged) {
    // No file: the fresh record is completed in place; the first save point writes it.
    gamePrefs->InitializeData();
    return;
  }
  gamePrefs = std::move(result.prefs);
  SelectedTrack = gamePrefs->LastSelectedTrack;
}

void GameManager::Save() {
  if (!saveFile_) saveFile_ = std::make_unique<SaveFile>(GetFileName());
  std::string path = GetFileName();
  if (saveFile_->Path() != path) saveFile_ = std::make_unique<SaveFile>(path);
  EnsureDirectory(path.substr(0, path.rfind('/')));
  bool ok = saveFile_->SaveInBackground(*gamePrefs);
  if (World* w = World::Current()) w->trace.Emit("save", {{"path", path}, {"ok", ok}});
  if (platform) platform->Flush();
}

void GameManager::InitializeGamePrefs() {
  gamePrefs = std::make_unique<GamePrefs>();
  gamePrefs->InitializeData();
  Save();
}

bool GameManager::IsAudioOn() const { return gamePrefs && gamePrefs->Settings && gamePrefs->Settings->AudioOn(); }

void GameManager::ToggleMusic() {
  gamePrefs->Settings->ToggleMusic();
  AudioSource* source = MusicSource();
  if (!source) return;
  bool on = gamePrefs->Settings->MusicOn();
  if (on && !source->isPlaying()) source->Play();
  if (!on && source->isPlaying()) source->Stop();
}

void GameManager::BeginRun() {
  World* w = World::Current();
  if (!w) return;
  std::optional<RunTicket> ticket = platform ? platform->TakeRunTicket(SelectedTrack) : std::nullopt;
  uint64_t seed = ticket ? ticket->seed
                         : ((static_cast<uint64_t>(w->random.NextU32()) << 32) | w->random.NextU32()) & kSeedMask;
  StartRunClock(seed);
  runRecorder.Begin(*w, SelectedTrack, seed, std::move(ticket));
}

void GameManager::StartRunClock(uint64_t seed) {
  runRandom.Seed(seed);
  if (World* w = World::Current()) w->RestartFixedSteps();
}

bool GameManager::Authenticated() const { return platform && platform->IsSignedIn(); }

void GameManager::Authenticate() {
  if (Authenticated() || mAuthenticating) return;
  mAuthenticating = true;
  platform->SignIn([](bool success) {
    GameManager& gm = Instance();
    gm.mAuthenticating = false;
    gm.gamePrefs->Settings->SetAutoSignIn(success);
    if (success) gm.ReadLeaderboards();
  });
}

void GameManager::ReadLeaderboards() {
  std::shared_ptr<LeaderboardQuery>* fields[] = {&track1, &track2, &track3, &track4};
  for (int t = 1; t <= 4; ++t) {
    auto query = std::make_shared<LeaderboardQuery>();
    query->id = TrackLeaderboard(t);
    *fields[t - 1] = query;
    platform->LoadScores(query, [t](bool success) {
      if (!success) return;
      GameManager& gm = Instance();
      std::shared_ptr<LeaderboardQuery>* slots[] = {&gm.track1, &gm.track2, &gm.track3, &gm.track4};
      const auto& q = *slots[t - 1];
      if (q && q->localUserScore)
        gm.gamePrefs->Player->SetTrackScore(t - 1, static_cast<int32_t>(static_cast<uint32_t>(*q->localUserScore)));
    });
  }
}

void GameManager::SignOut() {
  platform->SignOut();
  gamePrefs->Settings->SetAutoSignIn(false);
}

void GameManager::SubmitScore() {
  if (!Authenticated()) return;
  auto ignore = [](bool) {};
  std::optional<RecordedRun> run = runRecorder.Finish(laps);
  if (laps >= 0 && SelectedTrack >= 1 && SelectedTrack <= 4) {
    // The run just played carries what proves its laps; a score set any
    // other way is reported bare.
    if (run && run->track == SelectedTrack)
      platform->ReportRun(*run, ignore);
    else
      platform->ReportScore(laps, TrackLeaderboard(SelectedTrack), ignore);
  }
  using namespace GameConsts::Achievements;
  const std::string* masters[] = {&ACH_TRACK_1_MASTER, &ACH_TRACK_2_MASTER, &ACH_TRACK_3_MASTER, &ACH_TRACK_4_MASTER};
  const std::string* ninjas[] = {&ACH_TRACK_1_NINJA, &ACH_TRACK_2_NINJA, &ACH_TRACK_3_NINJA, &ACH_TRACK_4_NINJA};
  PlayerData& player = *gamePrefs->Player;
  for (int i = 0; i < 4; ++i) {
    int b = player.GetTrackScore(i);
    if (b >= 20) {
      platform->ReportProgress(*masters[i], 100.0, ignore);
      if (b >= 30) platform->ReportProgress(*ninjas[i], 100.0, ignore);
    }
  }
  int total = player.TotalScore();
  platform->ReportScore(total, GameConsts::LeaderBoards::LeaderBoardId, ignore);
  const std::string* totals[] = {&achievement_10_laps, &achievement_20_laps, &achievement_30_laps, &achievement_40_laps,
                                 &achievement_50_laps};
  for (int k = 0; k < 5; ++k) {
    if (total < 10 * (k + 1)) break;
    platform->ReportProgress(*totals[k], 100.0, ignore);
  }
  platform->Flush();
}

void GameManager::ShowLeaderboard() {
  if (Authenticated()) platform->ShowLeaderboardUI();
}

void GameManager::ShowAchievements() {
  if (Authenticated()) platform->ShowAchievementsUI();
}

}  // namespace lapswap
