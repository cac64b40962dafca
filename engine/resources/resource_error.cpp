/*
 * Composes the error message from path text alone: lexically_relative never touches the disk, so
 * the file need not exist.
 */
#include "engine/resources/resource_error.h"

#include <fmt/core.h>

namespace engine {

ResourceError::ResourceError(const std::filesystem::path& root, const std::filesystem::path& file,
                             std::string_view problem)
    : std::runtime_error(fmt::format("{}: {} (file {})",
                                     file.lexically_relative(root).generic_string(), problem,
                                     file.string())) {}

}  // namespace engine
