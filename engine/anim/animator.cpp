/*
 * Plays a shared, read-only controller with state of its own: one float per parameter, the current
 * and previous state indices, and the clocks of the state and its fade. Setters and getters all go
 * through Slot, which turns an id into an index and checks the kind. Update first advances the
 * clocks, then takes at most one transition; that and CrossFade both change state through Enter.
 * SetController must have supplied a controller with states before Update does anything.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/loop/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

using Type = AnimatorParameterType;

// The name getters return references, so the empty answer needs an object that outlives the call.
const std::string kNoName;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  machine = std::move(controller);
  values.clear();
  // One value for each parameter in the controller's order, so an index into parameters() is also
  // an index into values.
  if (machine)
    for (const auto& parameter : machine->parameters()) values.push_back(parameter.defaultValue);
  // A current of 0 or more implies a controller with states; Update and the state getters rely on
  // this instead of testing machine again.
  current = machine && !machine->states().empty() ? 0 : -1;
  previous = -1;
  inStateSeconds = fadeSeconds = fadeElapsed = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  // The bool is stored as 1 or 0, since values of all kinds share one float vector.
  SetValue(StringToHash(name), Type::Bool, value, name);
}
void Animator::SetBool(int id, bool value) { SetValue(id, Type::Bool, value, {}); }
void Animator::SetFloat(std::string_view name, float value) {
  SetValue(StringToHash(name), Type::Float, value, name);
}
void Animator::SetFloat(int id, float value) { SetValue(id, Type::Float, value, {}); }
void Animator::SetTrigger(std::string_view name) { SetValue(StringToHash(name), Type::Trigger, 1, name); }
void Animator::SetTrigger(int id) { SetValue(id, Type::Trigger, 1, {}); }
void Animator::ResetTrigger(std::string_view name) { SetValue(StringToHash(name), Type::Trigger, 0, name); }
void Animator::ResetTrigger(int id) { SetValue(id, Type::Trigger, 0, {}); }
bool Animator::GetBool(std::string_view name) const {
  return GetValue(StringToHash(name), Type::Bool, name) != 0;
}
bool Animator::GetBool(int id) const { return GetValue(id, Type::Bool, {}) != 0; }
float Animator::GetFloat(std::string_view name) const {
  return GetValue(StringToHash(name), Type::Float, name);
}
float Animator::GetFloat(int id) const { return GetValue(id, Type::Float, {}); }

void Animator::SetValue(int id, AnimatorParameterType type, float value, std::string_view name) {
  if (const int slot = Slot(id, type, name, false); slot >= 0) values[static_cast<size_t>(slot)] = value;
}

float Animator::GetValue(int id, AnimatorParameterType type, std::string_view name) const {
  const int slot = Slot(id, type, name, true);
  return slot >= 0 ? values[static_cast<size_t>(slot)] : 0;
}

int Animator::Slot(int id, AnimatorParameterType type, std::string_view name, bool reading) const {
  const int slot = machine ? machine->FindParameter(id) : -1;
  if (slot >= 0) {
    const Type held = machine->parameters()[static_cast<size_t>(slot)].type;
    // Only a read may treat a trigger as a bool; SetBool on a trigger is refused and warns.
    if (held == type || (reading && type == Type::Bool && held == Type::Trigger)) return slot;
  }
  // Keeps a call repeated every frame from flooding the log. The list is not cleared by
  // SetController, so an id already reported stays silent under the next controller.
  if (std::find(reported.begin(), reported.end(), id) == reported.end()) {
    reported.push_back(id);
    const std::string_view kind = type == Type::Float ? "float" : type == Type::Bool ? "bool" : "trigger";
    // Names the parameter by the caller's text, else by the name found in a slot of another kind,
    // else by the bare id.
    const std::string parameter =
        !name.empty() ? fmt::format("'{}'", name)
        : slot >= 0   ? fmt::format("'{}'", machine->parameters()[static_cast<size_t>(slot)].name)
                      : fmt::format("with id {}", id);
    Log::Warning("Animator on '{0}' has no {1} parameter {2}", gameObject().name(), kind, parameter);
  }
  return -1;
}

const std::string& Animator::currentStateName() const {
  return current >= 0 ? machine->states()[static_cast<size_t>(current)].name : kNoName;
}

int Animator::currentStateHash() const {
  return current >= 0 ? machine->states()[static_cast<size_t>(current)].hash : 0;
}

const std::string& Animator::previousStateName() const {
  return isInTransition() ? machine->states()[static_cast<size_t>(previous)].name : kNoName;
}

float Animator::transitionWeight() const {
  // Outside a fade the length is 0, so the test also avoids dividing by it. A fade of 0.2 s that
  // is 0.05 s in gives 0.25.
  return isInTransition() ? Mathf::Clamp01(fadeElapsed / fadeSeconds) : 1;
}

// Ignores the controller's transitions and conditions and leaves triggers set. Naming the current
// state restarts it.
void Animator::CrossFade(std::string_view state, float durationSeconds) {
  const int index = machine ? machine->FindState(StringToHash(state)) : -1;
  if (index < 0) {
    Log::Warning("Animator on '{0}' has no state '{1}'", gameObject().name(), state);
    return;
  }
  Enter(index, std::max(durationSeconds, 0.0f));
}

void Animator::Update() {
  if (current < 0) return;
  // Runs before the transitions are tried, so a state entered below starts at 0 s and gets its
  // first time next frame.
  Advance(time().deltaTime());
  for (const auto& transition : machine->transitions()) {
    // A transition listed from a state to itself may restart it. The any-state kind excludes its
    // own target, otherwise a bool left true would restart that state every frame.
    const bool from = transition.from == current ||
                      (transition.from == AnimatorController::kAnyState && transition.to != current);
    // With no conditions all_of is true, so such a transition is taken at the first Update that
    // finds its source state current, unless an earlier one wins.
    if (!from || !std::all_of(transition.conditions.begin(), transition.conditions.end(),
                              [this](const auto& condition) { return Holds(condition); }))
      continue;
    // Only the triggers named by the transition taken are used up; others stay set for later
    // frames.
    for (const auto& condition : transition.conditions)
      if (machine->parameters()[static_cast<size_t>(condition.parameter)].type == Type::Trigger)
        values[static_cast<size_t>(condition.parameter)] = 0;
    Enter(transition.to, transition.durationSeconds);
    return;
  }
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const float value = values[static_cast<size_t>(condition.parameter)];
  switch (condition.mode) {
    case AnimatorCondition::Mode::If: return value != 0;
    case AnimatorCondition::Mode::IfNot: return value == 0;
    // Both comparisons are strict: a value of 0.5 against a threshold of 0.5 satisfies neither
    // Greater nor Less.
    case AnimatorCondition::Mode::Greater: return value > condition.threshold;
    case AnimatorCondition::Mode::Less: return value < condition.threshold;
  }
  return false;
}

// If a fade is still running it is replaced: the state that was fading in becomes the one fading
// out, and the older one is dropped. A duration of 0 leaves isInTransition() false, so the change
// is immediate.
void Animator::Enter(int state, float durationSeconds) {
  previous = current;
  current = state;
  inStateSeconds = 0;
  fadeSeconds = durationSeconds;
  fadeElapsed = 0;
}

void Animator::Advance(float deltaSeconds) {
  inStateSeconds += deltaSeconds;
  if (!isInTransition()) return;
  fadeElapsed += deltaSeconds;
  // Zeroing the length is what ends the fade: at 0.15 of 0.2 s, a 0.1 s step reaches 0.25 and
  // clears both. The previous index stays but is no longer read.
  if (fadeElapsed >= fadeSeconds) fadeSeconds = fadeElapsed = 0;
}

}  // namespace engine
