#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace engine {

// Runs an AnimatorController for the renderer: holds the parameter values (bool, float and
// trigger) and the current state, and once a frame, in Update on the frame's game time, takes the
// first transition whose conditions hold. A transition cross-fades: until it ends the renderer
// blends the previous state's pose by 1 - transitionWeight() with the current one's by
// transitionWeight(). A trigger stays set until a transition that asks for it is taken, or
// ResetTrigger. Values set in LateUpdate count from the next frame; values set in another
// component's Update may count this frame or the next, as the update order falls.
//
// Parameters are named by text or by the id StringToHash gives, which saves hashing every frame.
// An unknown parameter, or one of another kind, is content gone wrong: a warning the first time
// for each id, then Get returns false or 0 and Set does nothing.
class Animator : public Component {
 public:
  // FNV-1a of the name's bytes; stable across runs, so ids can be compile-time constants.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash);
  }

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Parameters back to their defaults, the entry state current.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return machine.get(); }

  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  // A trigger reads as a bool: whether it is set.
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;

  // The pose state; empty name and 0 without a controller.
  const std::string& currentStateName() const;
  int currentStateHash() const;
  const std::string& previousStateName() const;  // the state fading out; empty when no fade runs
  bool isInTransition() const { return fadeSeconds > 0; }
  float transitionWeight() const;                        // 0..1, the current state's share of the pose
  float stateSeconds() const { return inStateSeconds; }  // game seconds since the current state began

  // Code-driven changes of state: at once, or cross-fading over `durationSeconds`. An unknown
  // state is content gone wrong: a warning, and the state stays.
  void Play(std::string_view state) { CrossFade(state, 0); }
  void CrossFade(std::string_view state, float durationSeconds);

  void Update() override;

 private:
  void SetValue(int id, AnimatorParameterType type, float value, std::string_view name);
  float GetValue(int id, AnimatorParameterType type, std::string_view name) const;
  // The slot of parameter `id` if it is of `type` (a trigger also serves a bool read), else warns.
  int Slot(int id, AnimatorParameterType type, std::string_view name, bool reading) const;
  bool Holds(const AnimatorController::Condition& condition) const;
  void Enter(int state, float durationSeconds);
  void Advance(float deltaSeconds);

  std::shared_ptr<const AnimatorController> machine;
  std::vector<float> values;  // by the controller's parameter index
  int current = -1;
  int previous = -1;
  float inStateSeconds = 0;
  float fadeSeconds = 0;  // the running cross-fade's length; 0 when none runs
  float fadeElapsed = 0;
  mutable std::vector<int> reported;  // ids already warned about
};

}  // namespace engine
