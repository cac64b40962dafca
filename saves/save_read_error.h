#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace saves {

// A save document that does not fit the model. `path` says where ("Wallet.accounts[0].amount"),
// empty for the whole document.
class SaveReadError : public std::runtime_error {
 public:
  SaveReadError(std::string path, std::string problem);

  // The same error seen from one level out: `step` is a member name or "[index]".
  SaveReadError Within(std::string_view step) const;

 private:
  std::string at;
  std::string problemText;
};

}  // namespace saves
