// The C++ end of the browser page's own script (web/page.js, web/pre.js):
// calls out to it through functions it defines on Module, and the functions
// it calls in (the test hooks, the back gesture). Only this file and its
// source know the page's names.
#pragma once

#include <string>

#include "engine/math.h"

namespace lapswap {

class SdlApp;

namespace page {

/// Whether the program runs in a page (a document exists) rather than under node.
bool InDocument();
/// Opens `url` in a new tab, with no way back to this page (noopener).
void OpenInNewTab(const std::string& url);
/// Copies the data folder to the browser's lasting storage (IndexedDB);
/// calls while a copy runs are folded into one more copy after it.
void SyncStorage();
/// The canvas's insets (left, top, right, bottom) in canvas pixels from the
/// page's env(safe-area-inset-*); zero outside a page.
void SafeInsets(float insets[4]);

/// The app whose world the page's hooks report on (nullptr: none yet).
void SetHookedApp(SdlApp* app);

}  // namespace page
}  // namespace lapswap
