// The one game-wide object that outlives scenes: the state machine, the
// selected track, the laps of the current run, the stored preferences and the
// online-services client. One per world, kept among its companions and made on
// first use of Of(world); not a component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/game_states.h"
#include "core/run_recorder.h"
#include "data/game_prefs.h"
#include "data/save_file.h"
#include "engine/random.h"
#include "services/game_services_client.h"
#include "services/services_context.h"

namespace lapswap {

class GameManager;
class World;

/// The game state; every change is traced as a "state" event and heard by
/// the run's recorder.
class GameStateField {
 public:
  explicit GameStateField(GameManager& owner) : owner_(&owner) {}
  GameStateField& operator=(GameStates to);
  operator GameStates() const { return value_; }
  GameStates value() const { return value_; }

 private:
  GameManager* owner_;
  GameStates value_ = GameStates::Menu;
};

/// How a world's game manager is made; every field has its default.
struct GameManagerDef {
  /// Makes the services client the manager activates, from what a client
  /// may use of the game; unset: a client that never signs in.
  std::function<std::unique_ptr<GameServicesClient>(const ServicesContext&)> services;
};

class GameManager {
 public:
  /// The game manager of `world`, made on first use from the definition
  /// given to Configure (or the defaults); it lives as long as the world.
  static GameManager& Of(World& world);
  /// The game manager of `world`, or nullptr while none was made (for code
  /// that must not make it).
  static GameManager* Find(const World& world);
  /// How `world`'s game manager is to be made: given once at start-up,
  /// before its first use. Given after that, it is logged and ignored.
  static void Configure(World& world, GameManagerDef def);

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;
  ~GameManager();

  int32_t SelectedTrack = 1;
  bool mAuthenticating = false;
  std::unique_ptr<GamePrefs> gamePrefs;
  float playerT = 0;
  int32_t laps = 0;
  GameStateField gameState{*this};
  std::unique_ptr<GameServicesClient> platform;
  std::shared_ptr<LeaderboardQuery> track1, track2, track3, track4;
  /// Everything a run decides by chance (the opponents' waits between lane
  /// changes), apart from the menu's and the sounds' draws on the world's
  /// generator: the same seed and the same inputs give the same run.
  Random runRandom;
  RunRecorder runRecorder;

  /// The data directory followed by "/objH.dat".
  std::string GetFileName() const;
  void Load();
  /// Hands a snapshot of gamePrefs to the file writer, and has the services
  /// client keep what its reports changed; the frame goes on without waiting
  /// for the disk. A failed save is logged and leaves the old file as it was.
  void Save();
  /// Replaces gamePrefs with fresh defaults and writes them at once.
  void InitializeGamePrefs();
  bool IsAudioOn() const;
  /// Flips the music setting and starts or stops the "GameMusic" object's source.
  void ToggleMusic();

  /// At the play button, before the track resets: seeds the run's generator
  /// from a ticket of the services (or, without one, from the world's
  /// generator) and starts recording the run.
  void BeginRun();
  /// Seeds the run's generator and restarts the world's fixed steps, so a run
  /// played again from its seed and inputs steps exactly as it did.
  void StartRunClock(uint64_t seed);

  bool Authenticated() const;
  bool Authenticating() const { return mAuthenticating; }
  void Authenticate();
  void ReadLeaderboards();
  void SignOut();
  /// Reports the run and the bests, then has the client keep them at once.
  void SubmitScore();
  void ShowLeaderboard();
  void ShowAchievements();

 private:
  friend class GameStateField;
  GameManager(World& world, const GameManagerDef& def);

  World& world_;
  std::unique_ptr<SaveFile> saveFile_;
};

}  // namespace lapswap
