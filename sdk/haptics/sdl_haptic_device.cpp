/*
 * Finds a device that rumbles through SDL and wraps it as a HapticDevice. OpenSdlHapticDevice
 * starts the SDL subsystems, tries game controllers first and plain rumble motors second, and
 * returns null when neither is found. The returned object owns both its SDL handle and the started
 * subsystems, and gives them back in its destructor.
 */
#include "sdk/haptics/sdl_haptic_device.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/log/log.h"

namespace sdk {
namespace {

// SDL counts subsystem starts, so the same flags must be passed to the start and to the one
// matching quit.
constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

// Motor strengths (0..0xFFFF) and lengths of each feedback on a two-motor controller.
struct Rumble {
  Uint16 lowMotor;
  Uint16 highMotor;
  Uint32 milliseconds;
};

Rumble RumbleOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact: return {0, 0x5000, 25};
    // Full low motor and about half high motor for 60 ms; the light impact uses the high motor
    // alone.
    case HapticPattern::HeavyImpact: return {0xFFFF, 0x8000, 60};
    case HapticPattern::Success: return {0x6000, 0xC000, 120};
  }
  // A value outside the enumerators gets zero strength, which moves neither motor.
  return {0, 0, 0};
}

class ControllerRumble final : public HapticDevice {
 public:
  explicit ControllerRumble(SDL_GameController* controller) : controller(controller) {}
  ~ControllerRumble() override {
    // The handle is closed while its subsystem is still running; quitting first could leave it
    // invalid.
    SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(kSubsystems);
  }
  bool Play(HapticPattern pattern) override {
    const Rumble rumble = RumbleOf(pattern);
    // SDL returns 0 on success. A new rumble replaces the one still playing on this controller.
    return SDL_GameControllerRumble(controller, rumble.lowMotor, rumble.highMotor, rumble.milliseconds) == 0;
  }
  bool Vibrate(int milliseconds) override {
    return SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, static_cast<Uint32>(milliseconds)) == 0;
  }

 private:
  SDL_GameController* controller;
};

// A plain rumble motor: it cannot shape impacts, only vibrate.
class PlainRumble final : public HapticDevice {
 public:
  explicit PlainRumble(SDL_Haptic* haptic) : haptic(haptic) {}
  ~PlainRumble() override {
    SDL_HapticClose(haptic);
    SDL_QuitSubSystem(kSubsystems);
  }
  // False makes the caller choose its fallback: a heavy impact becomes a vibration, while the
  // other patterns go unfelt.
  bool Play(HapticPattern) override { return false; }
  bool Vibrate(int milliseconds) override {
    return SDL_HapticRumblePlay(haptic, 1.0f, static_cast<Uint32>(milliseconds)) == 0;
  }

 private:
  SDL_Haptic* haptic;
};

std::unique_ptr<HapticDevice> OpenController() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    // Ownership passes to the wrapper here; a controller without rumble is closed below and the
    // search goes on.
    if (SDL_GameControllerHasRumble(controller)) return std::make_unique<ControllerRumble>(controller);
    SDL_GameControllerClose(controller);
  }
  return nullptr;
}

std::unique_ptr<HapticDevice> OpenPlainRumble() {
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    // Rumble must be initialised before SDL_HapticRumblePlay can be used, so a motor that fails
    // this is passed over.
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
      return std::make_unique<PlainRumble>(haptic);
    SDL_HapticClose(haptic);
  }
  return nullptr;
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable that is set but empty counts as unset.
  return value != nullptr && *value != '\0';
}

}  // namespace

bool HasDisplaySession() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

std::unique_ptr<HapticDevice> OpenSdlHapticDevice() {
  if (!HasDisplaySession()) {
    engine::Log::Info("Haptics: no display session, so no device is opened");
    return nullptr;
  }
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    engine::Log::Warning("Haptics: SDL's haptic subsystem did not start: {0}", SDL_GetError());
    return nullptr;
  }
  // The device opened keeps the subsystems started until it closes.
  if (auto device = OpenController()) return device;
  // Tried second because a controller can shape all three patterns, a plain motor none.
  if (auto device = OpenPlainRumble()) return device;
  // No wrapper was made to do this, so the start above is undone here.
  SDL_QuitSubSystem(kSubsystems);
  engine::Log::Info("Haptics: no device here rumbles");
  return nullptr;
}

}  // namespace sdk
