// The web and store addresses the game opens, read from assets/links.json.
// An empty address opens nothing. A missing or damaged file, or one with any
// value that is missing, not a string or not an openable address, is logged
// line by line and leaves every address empty.
#pragma once

#include <string>

#include "engine/result.h"

namespace lapswap {

class World;

struct Links {
  // Settings and credits dialogs.
  std::string MoreGames;  ///< the store's search page of the makers' games (market://)
  std::string RateGame;   ///< the game's store page (market://)
  std::string Facebook;
  std::string Twitter;
  std::string MusicProvider;  ///< the music provider's home page
  std::string MusicLoop;      ///< the provider's page of the game's music loop
  std::string MusicLicence;   ///< the Creative Commons Attribution 3.0 licence
  // Terms dialog of the loader.
  std::string TermsOfService;
  std::string PrivacyPolicy;

  /// Parses the JSON text; any problem fails it, the message naming every
  /// problem, one line each.
  static Result<Links> Parse(const std::string& text);
  /// Reads and parses the file; a missing or unreadable file gives empty links and a log line.
  static Links Load(const std::string& path);
  /// The links of the game in `world`, loaded from the asset folder on first
  /// use and kept beside the world.
  static const Links& Of(World& world);
  /// Replaces the links of the game in `world` (start-up with another file, tests).
  static void Set(World& world, Links links);
};

}  // namespace lapswap
