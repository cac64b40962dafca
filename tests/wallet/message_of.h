#pragma once

#include <string>

namespace wallet::testing {

// The message of the Error that `call` throws; "nothing thrown" when it returns.
template <class Error, class Call>
std::string MessageOf(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "nothing thrown";
}

}  // namespace wallet::testing
