/*
 * Keeps path and problem apart, so each outer level can make a new error with a longer path and
 * the same problem.
 */
#include "saves/save_read_error.h"

namespace saves {
namespace {

std::string PathAndProblem(const std::string& path, const std::string& problem) {
  return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

SaveReadError::SaveReadError(std::string path, std::string problem)
    : std::runtime_error(PathAndProblem(path, problem)), at(std::move(path)), problemText(std::move(problem)) {}

SaveReadError SaveReadError::Within(std::string_view step) const {
  // "accounts" joined to "[0].amount" gives "accounts[0].amount"; "Wallet" joined to that needs
  // the dot.
  const bool joinsDirectly = at.empty() || at.starts_with('[');
  return SaveReadError(std::string(step) + (joinsDirectly ? "" : ".") + at, problemText);
}

}  // namespace saves
