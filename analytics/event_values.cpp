/*
 * Converts the hub's parameters into the value types the service clients take, choosing the
 * conversion by the type each parameter holds.
 */
#include "analytics/event_values.h"

#include <type_traits>

namespace analytics {

sdk::EventValue ToEventValue(const ParameterValue& value) {
  return std::visit(
      [](const auto& held) -> sdk::EventValue {
        using Held = std::decay_t<decltype(held)>;
        // The branches are settled at compile time for each type the variant can hold. A type not
        // named here needs a ToString(), or the code does not compile; texts have none and so need
        // their own branch. A decimal goes through double and may lose digits.
        if constexpr (std::is_integral_v<Held>)
          return static_cast<std::int64_t>(held);
        else if constexpr (std::is_floating_point_v<Held>)
          return static_cast<double>(held);
        else if constexpr (std::is_same_v<Held, Decimal>)
          return held.ToDouble();
        else if constexpr (std::is_same_v<Held, std::string>)
          return held;
        else
          return held.ToString();
      },
      value.get());
}

sdk::EventParameters ToEventParameters(const ParameterMap& parameters) {
  sdk::EventParameters converted;
  converted.reserve(parameters.size());
  for (const auto& [name, value] : parameters) converted.emplace_back(name, ToEventValue(value));
  return converted;
}

}  // namespace analytics
