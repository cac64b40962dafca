#pragma once

#include "core/di/signal.h"
#include "ui/window_fwd.h"

namespace ui {

// The window concerned is alive for the whole dispatch; keep an engine::Ref to it beyond that.
struct WindowOpening : di::Signal<Window<>*> {};  // Show began, before the fade-in
struct WindowOpened : di::Signal<Window<>*> {};   // the fade-in ended
struct WindowClosing : di::Signal<Window<>*> {};  // Close began, before the fade-out
struct WindowClosed : di::Signal<Window<>*> {};   // the fade-out ended; the window goes at the frame's end

}  // namespace ui
