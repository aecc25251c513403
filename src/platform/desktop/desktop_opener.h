// Opening a link on a desktop: the system's opener (xdg-open), started
// without a shell.
#pragma once

#include <string>

namespace lapswap {

/// Starts the desktop opener (xdg-open) for `url` without a shell.
void LaunchDesktopOpener(const std::string& url);

}  // namespace lapswap
