/*
 * Keeps one manager per world among the world's companions, made by the first call of Of from
 * whatever Configure stored before it. Making it sets up the services client, then the
 * preferences, then perhaps a sign-in. A run goes from BeginRun, which seeds it and starts the
 * recorder, through state changes that GameStateField passes to that recorder, to SubmitScore,
 * which takes the recording out and reports it. Sign-in and score loading finish later through
 * callbacks that write into the preferences.
 */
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
/// Where a world keeps its game manager, and how that is to be made.
struct GameManagerHome {
  GameManagerDef def;
  std::unique_ptr<GameManager> manager;
};

AudioSource* MusicSource(const World& world) {
  SceneObject* music = world.Find("GameMusic");
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

const std::string& TrackLeaderboard(int track) { return TrackLeaderboardId(track); }

/// Seeds of runs without a ticket stay within 2^53, as a ticket's do.
constexpr uint64_t kSeedMask = (uint64_t{1} << 53) - 1;
}  // namespace

GameStateField& GameStateField::operator=(GameStates to) {
  GameStates from = value_;
  // Setting the state it already has is silent: no trace event, and the recorder hears nothing.
  if (to == from) return *this;
  owner_->world_.trace.Emit("state", {{"from", GameStateName(from)}, {"to", GameStateName(to)}});
  value_ = to;
  owner_->runRecorder.NoteState(from, to);
  return *this;
}

GameManager& GameManager::Of(World& world) {
  // Plain `new` is used below because the constructor is private and std::make_unique could not
  // reach it.
  auto& home = world.companions.Get<GameManagerHome>();
  // Kept only once made: what the making does sees no manager yet.
  if (!home.manager) home.manager.reset(new GameManager(world, home.def));
  return *home.manager;
}

GameManager* GameManager::Find(const World& world) {
  const auto* home = world.companions.Find<GameManagerHome>();
  // The home can exist without a manager when only Configure has run, so both cases give nullptr.
  return home ? home->manager.get() : nullptr;
}

void GameManager::Configure(World& world, GameManagerDef def) {
  auto& home = world.companions.Get<GameManagerHome>();
  if (home.manager) {
    Log("game manager: configured after it was made; the new definition is ignored (configure it at start-up)");
    return;
  }
  home.def = std::move(def);
}

GameManager::GameManager(World& world, const GameManagerDef& def) : world_(world) {
  ServicesContext services{world};
  platform = def.services ? def.services(services) : std::make_unique<OfflineGameServices>(services);
  platform->Activate();
  // Load completes this record in place when there is no save file, so it must exist first; Load
  // in turn must come before the auto sign-in setting is read.
  gamePrefs = std::make_unique<GamePrefs>();
  Load();
  if (gamePrefs->Settings->AutoSignIn()) Authenticate();
}

GameManager::~GameManager() = default;

std::string GameManager::GetFileName() const {
  const std::string& dir = world_.app.dataDir;
  // An empty data directory means the working directory, giving "./objH.dat".
  return (dir.empty() ? std::string(".") : dir) + GameConsts::Game::FileName;
}

void GameManager::Load() {
  std::string path = GetFileName();
  saveFile_ = std::make_unique<SaveFile>(path);
  LoadResult result = saveFile_->Load();
  if (result.damaged) Log("save file " + path + " is damaged (" + result.problem + "); completed with defaults");
  // A damaged file does not take this branch even if it ended in defaults: its completed record
  // arrives in result.prefs and is adopted below.
  if (result.source == LoadSource::Defaults && !result.damaged) {
    // No file: the fresh record is completed in place; the first save point writes it.
    gamePrefs->InitializeData();
    return;
  }
  // This destroys the previous GamePrefs, so no pointer to that object may be kept across a Load.
  gamePrefs = std::move(result.prefs);
  SelectedTrack = gamePrefs->LastSelectedTrack;
}

void GameManager::Save() {
  if (!saveFile_) saveFile_ = std::make_unique<SaveFile>(GetFileName());
  std::string path = GetFileName();
  // The path is worked out anew at each save, and the writer is replaced if the data directory has
  // changed since.
  if (saveFile_->Path() != path) saveFile_ = std::make_unique<SaveFile>(path);
  // The file name starts with a slash, so rfind always finds one and the part before it is the
  // directory.
  EnsureDirectory(path.substr(0, path.rfind('/')));
  bool ok = saveFile_->SaveInBackground(*gamePrefs);
  world_.trace.Emit("save", {{"path", path}, {"ok", ok}});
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
  AudioSource* source = MusicSource(world_);
  // Without a music object the setting has still been flipped; there is just nothing to start or
  // stop.
  if (!source) return;
  bool on = gamePrefs->Settings->MusicOn();
  // Acting only when the source disagrees with the setting avoids restarting music that already
  // plays.
  if (on && !source->isPlaying()) source->Play();
  if (!on && source->isPlaying()) source->Stop();
}

void GameManager::BeginRun() {
  std::optional<RunTicket> ticket = platform ? platform->TakeRunTicket(SelectedTrack) : std::nullopt;
  Random& random = world_.random;
  // Without a ticket, two 32-bit draws are joined to 64 bits and cut to the low 53, the whole
  // numbers a double holds exactly.
  uint64_t seed = ticket ? ticket->seed
                         : ((static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32()) & kSeedMask;
  StartRunClock(seed);
  // The ticket is moved away here, so its seed has to be read before this call.
  runRecorder.Begin(world_, SelectedTrack, seed, std::move(ticket));
}

void GameManager::StartRunClock(uint64_t seed) {
  runRandom.Seed(seed);
  world_.RestartFixedSteps();
}

bool GameManager::Authenticated() const { return platform && platform->IsSignedIn(); }

void GameManager::Authenticate() {
  // A request made while another is pending is dropped, so one sign-in runs at a time.
  if (Authenticated() || mAuthenticating) return;
  mAuthenticating = true;
  // Completions come on a frame of the world, which this manager lives as long as.
  platform->SignIn([this](bool success) {
    // Cleared on failure too, or no later attempt would get past the check above. A failure also
    // turns auto sign-in off.
    mAuthenticating = false;
    gamePrefs->Settings->SetAutoSignIn(success);
    if (success) ReadLeaderboards();
  });
}

void GameManager::ReadLeaderboards() {
  std::shared_ptr<LeaderboardQuery>* fields[] = {&track1, &track2, &track3, &track4};
  for (int t = 1; t <= 4; ++t) {
    // The query is stored in its track's field before loading starts, so the callback finds it
    // there however soon it comes. The callback looks the field up again, so after a second read
    // it sees the newer query.
    auto query = std::make_shared<LeaderboardQuery>();
    query->id = TrackLeaderboard(t);
    *fields[t - 1] = query;
    platform->LoadScores(query, [this, t](bool success) {
      if (!success) return;
      std::shared_ptr<LeaderboardQuery>* slots[] = {&track1, &track2, &track3, &track4};
      const auto& q = *slots[t - 1];
      // Without a score of the local user the stored one stays. Tracks count from 1 here but from
      // 0 in the player data, so track 1 goes to index 0.
      if (q && q->localUserScore)
        gamePrefs->Player->SetTrackScore(t - 1, static_cast<int32_t>(static_cast<uint32_t>(*q->localUserScore)));
    });
  }
}

void GameManager::SignOut() {
  platform->SignOut();
  gamePrefs->Settings->SetAutoSignIn(false);
}

void GameManager::SubmitScore() {
  // Leaves before Finish, so the recording is not used up while signed out.
  if (!Authenticated()) return;
  auto ignore = [](bool) {};
  // Finish empties the recorder, so a second call for the same run gets no recording and reports
  // the bare score.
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
  // These go by the stored bests, not by this run's laps, and are reported again at each submit. A
  // best of 25 reports the master only, 30 or more reports both.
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
    // The steps are 10, 20, 30, 40 and 50 laps in rising order, so the first one missed ends the
    // loop: a total of 34 reports three.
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
