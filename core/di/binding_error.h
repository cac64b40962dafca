#pragma once

#include <stdexcept>
#include <string>

namespace di {

// A binding asked for that the context cannot give: the message names the key type and name, and
// for one nobody bound, where to bind it.
class BindingError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace di
