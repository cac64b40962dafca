#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

// A parameter's value as the analytics services take it.
using EventValue = std::variant<std::int64_t, double, std::string>;

// Parameters in the order given.
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

}  // namespace sdk
