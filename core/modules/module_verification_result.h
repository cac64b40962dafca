#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core {

// What a module's self-check found. `Errors` is absent when the module verified.
struct ModuleVerificationResult {
  bool Vefified = true;
  std::optional<std::vector<std::string>> Errors;

  static ModuleVerificationResult Verified() { return {}; }
  static ModuleVerificationResult HasErrors(std::vector<std::string> errors) { return {false, std::move(errors)}; }
  static ModuleVerificationResult HasError(std::string error) { return HasErrors({std::move(error)}); }
};

}  // namespace core
