// The application around the world: data directory, quitting, opening links.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lapswap {

class App {
 public:
  /// `--data-dir` when given, else $XDG_DATA_HOME/lapswap, else ~/.local/share/lapswap.
  static std::string ResolveDataDir(const std::string& flag);

  /// The persistent data directory (no trailing slash); empty when none is set.
  std::string dataDir;

  /// Asks the platform to end the application; a platform that cannot end
  /// it (a browser page) has set `canQuit` false, and then nothing happens.
  void Quit() { quitRequested_ = canQuit; }
  bool quitRequested() const { return quitRequested_; }
  bool canQuit = true;

  /// True for the schemes the game may open: http, https and market.
  static bool IsOpenableUrl(const std::string& url);
  /// Records the request and hands an openable address to the platform's
  /// opener (none in headless runs). Returns false for a refused address.
  bool OpenUrl(const std::string& url);
  /// Set by the platform (the desktop opener, a new browser tab); receives only validated addresses.
  std::function<void(const std::string&)> urlOpener;
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  /// Called with every validated address (the trace listens here).
  std::function<void(const std::string&)> onOpenUrl;

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace lapswap
