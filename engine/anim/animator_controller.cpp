/*
 * Builds and validates the state machine that animators run. Names are hashed and checked as they
 * are added, and transitions are resolved at once from names to indices, so running animators need
 * no text lookups for them. States and parameters must therefore be added before the transitions
 * that mention them. Lists only grow at the end, which keeps stored indices valid, and a call that
 * fails its checks throws before it appends anything.
 */
#include "engine/anim/animator_controller.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/anim/animator.h"

namespace engine {
namespace {

std::string_view TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

std::string_view ModeName(AnimatorCondition::Mode mode) {
  switch (mode) {
    case AnimatorCondition::Mode::If: return "If";
    case AnimatorCondition::Mode::IfNot: return "IfNot";
    case AnimatorCondition::Mode::Greater: return "Greater";
    case AnimatorCondition::Mode::Less: return "Less";
  }
  return "?";
}

// A trigger can only be asked whether it is set, a bool can be asked both ways, and a float can
// only be compared with a threshold.
bool Suits(AnimatorCondition::Mode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorCondition::Mode::If: return type != AnimatorParameterType::Float;
    case AnimatorCondition::Mode::IfNot: return type == AnimatorParameterType::Bool;
    case AnimatorCondition::Mode::Greater:
    case AnimatorCondition::Mode::Less: return type == AnimatorParameterType::Float;
  }
  // Reached only by a value outside the enumerators, which then suits nothing.
  return false;
}

// Rejects an empty name and any hash already in the list. Lookups compare hashes alone, so two
// different names that hash alike could not be told apart; the message says which of the two cases
// it was. Parameters and states are checked against their own lists, so a state may share a
// parameter's name.
template <class Named>
void CheckNewName(const std::vector<Named>& existing, std::string_view name, int hash,
                  std::string_view what) {
  if (name.empty()) throw std::invalid_argument(fmt::format("AnimatorController: a {} needs a name", what));
  for (const Named& other : existing)
    if (other.hash == hash)
      throw std::invalid_argument(
          other.name == name ? fmt::format("AnimatorController: the {} '{}' is already there", what, name)
                             : fmt::format("AnimatorController: the {} names '{}' and '{}' hash alike", what,
                                           other.name, name));
}

}  // namespace

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
  // Hashed and checked while the name is still whole; the push below moves it away.
  const int hash = Animator::StringToHash(name);
  CheckNewName(parameterList, name, hash, "parameter");
  parameterList.push_back({std::move(name), hash, type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  // Animators keep every value as a float, so the default is held as 1 or 0, ready to copy.
  return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  // Starts unset, so no transition that needs it can be taken until SetTrigger.
  return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

AnimatorController& AnimatorController::AddState(std::string name) {
  const int hash = Animator::StringToHash(name);
  CheckNewName(stateList, name, hash, "state");
  stateList.push_back({std::move(name), hash});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float durationSeconds) {
  // An unknown source state throws here, before the target or the conditions are looked at.
  return AddTransitionFrom(StateIndex(from), to, conditions, durationSeconds);
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string_view to,
                                                              std::vector<AnimatorCondition> conditions,
                                                              float durationSeconds) {
  // kAnyState is -1, which StateIndex never returns, so it cannot be confused with a real source
  // state.
  return AddTransitionFrom(kAnyState, to, conditions, durationSeconds);
}

AnimatorController& AnimatorController::AddTransitionFrom(int from, std::string_view to,
                                                          const std::vector<AnimatorCondition>& conditions,
                                                          float durationSeconds) {
  // The negated test refuses NaN as well as negative lengths. 0 is allowed and means a switch
  // without a fade.
  if (!(durationSeconds >= 0))
    throw std::invalid_argument(
        fmt::format("AnimatorController: the transition to '{}' needs a duration of 0 s or more", to));
  Transition transition{from, StateIndex(to), durationSeconds, {}};
  // Each condition is resolved into the local transition first, so one bad condition throws with
  // the list untouched. An empty list is accepted and leaves the transition unconditional.
  for (const AnimatorCondition& condition : conditions) transition.conditions.push_back(Resolve(condition));
  // The position in this list is the priority: when several transitions hold in one frame, the
  // earliest added wins.
  transitionList.push_back(std::move(transition));
  return *this;
}

// A linear search that returns the first match; CheckNewName keeps hashes unique within the list,
// so there is no second one.
int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameterList.size(); ++i)
    if (parameterList[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < stateList.size(); ++i)
    if (stateList[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// The throwing form of FindState, for building. Animator calls FindState itself and turns -1 into
// a warning.
int AnimatorController::StateIndex(std::string_view name) const {
  const int index = FindState(Animator::StringToHash(name));
  if (index < 0) throw std::invalid_argument(fmt::format("AnimatorController: no state '{}'", name));
  return index;
}

// Turns a condition's parameter name into its index: with "speed" added first and "jump" second, a
// condition on "jump" stores 1. Animator indexes its values with this number without a range
// check, so the lookup must succeed here.
AnimatorController::Condition AnimatorController::Resolve(const AnimatorCondition& condition) const {
  const int index = FindParameter(Animator::StringToHash(condition.parameter));
  if (index < 0)
    throw std::invalid_argument(fmt::format("AnimatorController: no parameter '{}'", condition.parameter));
  const AnimatorParameterType type = parameterList[static_cast<size_t>(index)].type;
  // Checked while building because Animator's test looks only at the mode and the float, not at
  // the parameter's kind.
  if (!Suits(condition.mode, type))
    throw std::invalid_argument(
        fmt::format("AnimatorController: the {} parameter '{}' cannot be used with {}", TypeName(type),
                    condition.parameter, ModeName(condition.mode)));
  return {index, condition.mode, condition.threshold};
}

}  // namespace engine
