#pragma once

// The page's side of the browser build (app/web/vorpelquist_library.js).
extern "C" {
// Has the data folder's files stored in the browser once they have changed; one store at a time,
// changes during one stored right after it.
void vq_data_sync();
// Calls `callback(argument)` once the data folder's changes so far are stored (at once when they
// are).
void vq_data_when_stored(void (*callback)(void*), void* argument);
// The page's safe-area insets at the top and bottom, in device pixels.
void vq_page_safe_area(int* topPx, int* bottomPx);
// A vibration of `count` milliseconds on, off, on ...; 1 when the browser took it.
int vq_vibrate(const int* pattern, int count);
// 1 where the browser can vibrate at all.
int vq_can_vibrate();
// Tells the page that the game has ended with `status`.
void vq_page_game_over(int status);
}
