#pragma once

#include <string_view>

#include "core/di/signal.h"
#include "saves/pipeline/save_data.h"

namespace saves {

enum class SaveBehaviour { SaveDisabled = 0, SaveEnabled = 1 };

// Why writing is suspended. Initial holds from the start until the start-up has applied the save.
enum class SaveBlockingContext { Initial = 0, Tutorial = 1, Reloading = 2 };

constexpr std::string_view NameOf(SaveBlockingContext context) {
  switch (context) {
    case SaveBlockingContext::Initial: return "Initial";
    case SaveBlockingContext::Tutorial: return "Tutorial";
    case SaveBlockingContext::Reloading: return "Reloading";
  }
  return "?";
}

// An owner's state changed: save at the end of this frame.
struct SaveRequested : di::Signal<> {};
// Suspends (SaveDisabled) or resumes (SaveEnabled) writing for one context.
struct ChangeSaveBehaviour : di::Signal<SaveBehaviour, SaveBlockingContext> {};
// A save was made and is to be written.
struct SaveReady : di::Signal<SaveData> {};

}  // namespace saves
