#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

// What a transition asks of one parameter.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less };

  // A bool is true, or a trigger is set.
  static AnimatorCondition If(std::string parameter) { return {std::move(parameter), Mode::If, 0}; }
  // A bool is false.
  static AnimatorCondition IfNot(std::string parameter) { return {std::move(parameter), Mode::IfNot, 0}; }
  static AnimatorCondition Greater(std::string parameter, float threshold) {
    return {std::move(parameter), Mode::Greater, threshold};
  }
  static AnimatorCondition Less(std::string parameter, float threshold) {
    return {std::move(parameter), Mode::Less, threshold};
  }

  std::string parameter;
  Mode mode;
  float threshold;  // for Greater and Less
};

// The state machine behind animators, built in code by a template: parameters with their
// defaults, named states (the first added is the entry state) and transitions, each taken when
// all its conditions hold, cross-fading over its duration. Transitions are tried in the order
// added, at most one per frame; an any-state transition never goes to the state already
// current. Built once and shared, unchanged, by the animators that use it. A building mistake (a
// duplicate or unknown name, a condition that does not suit its parameter's kind) throws
// std::invalid_argument naming it.
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  struct Parameter {
    std::string name;
    int hash;
    AnimatorParameterType type;
    float defaultValue;  // bools and triggers: 0 or 1
  };
  struct State {
    std::string name;
    int hash;
  };
  struct Condition {
    int parameter;  // index into parameters()
    AnimatorCondition::Mode mode;
    float threshold;
  };
  struct Transition {
    int from;  // index into states(), or kAnyState
    int to;
    float durationSeconds;
    std::vector<Condition> conditions;
  };

  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddState(std::string name);
  AnimatorController& AddTransition(std::string_view from, std::string_view to,
                                    std::vector<AnimatorCondition> conditions, float durationSeconds = 0);
  AnimatorController& AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                            float durationSeconds = 0);

  const std::vector<Parameter>& parameters() const { return parameterList; }
  const std::vector<State>& states() const { return stateList; }
  const std::vector<Transition>& transitions() const { return transitionList; }
  int FindParameter(int hash) const;  // index, or -1
  int FindState(int hash) const;      // index, or -1

 private:
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue);
  int StateIndex(std::string_view name) const;
  Condition Resolve(const AnimatorCondition& condition) const;
  AnimatorController& AddTransitionFrom(int from, std::string_view to,
                                        const std::vector<AnimatorCondition>& conditions,
                                        float durationSeconds);

  std::vector<Parameter> parameterList;
  std::vector<State> stateList;
  std::vector<Transition> transitionList;
};

}  // namespace engine
