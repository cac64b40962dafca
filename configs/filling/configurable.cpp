/*
 * Rejects a configurable without an object and reports a request for the wrong class.
 */
#include "configs/filling/configurable.h"

#include <stdexcept>

namespace configs {

Configurable::Configurable(std::shared_ptr<void> object, const ConfigClass& configClass, IPostProcessable* hook,
                           ProblemCheck problem)
    : object(std::move(object)), described(&configClass), hook(hook), problem(problem) {
  // Needs this->, since the parameter of the same name has been moved from and is empty by now.
  if (!this->object) throw std::invalid_argument("A configurable " + configClass.name() + " needs an object");
}

void Configurable::ThrowNotA(const std::string& typeName) const {
  throw std::logic_error("The configurable is a " + described->name() + ", not a " + typeName);
}

}  // namespace configs
