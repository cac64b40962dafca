#pragma once

#include "app/headless_run.h"

namespace vorpelquist {

// The game in a browser page: the canvas is its window (SDL's browser back end: WebGL 2, the
// page's touches and mouse), the data folder is /data on the browser's IndexedDB, stored after
// each save commit and preferences flush, and the page's animation frames run its frames. Returns
// at once, the game running on; a non-zero status when it cannot start (another tab has the game
// open, no WebGL 2), the reason printed. The page hears the end either way.
int StartInBrowser(const RunOptions& options);

}  // namespace vorpelquist
