#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A JSON value that does not fit the type it is read into. `path` says where: a member
// ("General.LevelToShowAd"), an element ("[2]"), a nesting of both ("Wallet.accounts[0].amount"),
// or empty for the whole value.
class JsonReadError : public std::runtime_error {
 public:
  JsonReadError(std::string path, std::string problem);

  // The same error seen from one level out: `step` is a member name or "[index]".
  JsonReadError Within(std::string_view step) const;

 private:
  std::string at;
  std::string problemText;
};

// "expected integer, found string \"three\"".
std::string WrongKind(std::string_view expected, const nlohmann::ordered_json& found);
[[noreturn]] void ThrowWrongKind(std::string_view expected, const nlohmann::ordered_json& found);

}  // namespace engine
