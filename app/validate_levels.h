#pragma once

#include <filesystem>
#include <iosfwd>

namespace vorpelquist {

// Checks the level configurations of the local config texts under `resourcesDir` against its area
// files: writes the levels validator's report to `out` and returns 0, or 1 when the report has an
// error line. A config text or area file that cannot be read is a failure too, told on `problems`,
// and so is a folder that does not exist or holds no level configurations or no areas.
int ValidateLevels(const std::filesystem::path& resourcesDir, std::ostream& out, std::ostream& problems);

}  // namespace vorpelquist
