// The one game-wide object that outlives scenes: the state machine, the
// selected track, the laps of the current run, the stored preferences and the
// online-services client. Created on first use of Instance(); not a component.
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

namespace lapswap {

/// The game state; every change is traced as a "state" event.
class GameStateField {
 public:
  GameStateField& operator=(GameStates to);
  operator GameStates() const { return value_; }
  GameStates value() const { return value_; }

 private:
  GameStates value_ = GameStates::Menu;
};

class GameManager {
 public:
  /// The single instance, created on first use.
  static GameManager& Instance();
  /// True once the instance exists (for code that must not create it).
  static bool Exists() { return sInstance != nullptr; }

  /// Which services client the next creation activates (the default is a
  /// client that never signs in). Set by the command line and by tests.
  static void SetClientFactory(std::function<std::unique_ptr<GameServicesClient>()> factory);
  /// Ends the instance so the next Instance() creates a fresh one (tests, and
  /// the tools that load a save file on their own).
  static void DestroyInstance();

  int32_t SelectedTrack = 1;
  bool mAuthenticating = false;
  std::unique_ptr<GamePrefs> gamePrefs;
  float playerT = 0;
  int32_t laps = 0;
  GameStateField gameState;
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
  GameManager();
  void Create();

  static inline thread_local GameManager* sInstance = nullptr;
  std::unique_ptr<SaveFile> saveFile_;
};

}  // namespace lapswap
