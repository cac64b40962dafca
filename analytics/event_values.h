#pragma once

#include "analytics/parameter_value.h"
#include "analytics/parameters.h"
#include "sdk/analytics/event_value.h"

namespace analytics {

// A parameter as the services' clients take it: int and long become a long; float, double and
// decimal a double; a text stays a text; any other object becomes its text form.
sdk::EventValue ToEventValue(const ParameterValue& value);
// Each parameter converted, in the map's order.
sdk::EventParameters ToEventParameters(const ParameterMap& parameters);

}  // namespace analytics
