#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace configs {

// A config property that could not be filled and keeps its value; the error that stopped it is
// kept as text for the log.
class PropertyFillError : public std::runtime_error {
 public:
  PropertyFillError(const std::string& message, std::string innerMessage)
      : std::runtime_error(message), inner(std::move(innerMessage)) {}

  const std::string& innerMessage() const { return inner; }

 private:
  std::string inner;
};

}  // namespace configs
