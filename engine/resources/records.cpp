/*
 * Rethrows a failed JSON conversion as a ResourceError; when the lookup finds no file, the error
 * names the extensionless path instead.
 */
#include "engine/resources/records.h"

#include <fmt/core.h>

namespace engine::detail {

void ThrowRecordError(const Resources& resources, std::string_view path,
                      const nlohmann::json::exception& error) {
  const auto file = resources.Find(path);
  throw ResourceError(resources.Root(), file.value_or(resources.Root() / path),
                      fmt::format("does not fit the record: {}", error.what()));
}

}  // namespace engine::detail
