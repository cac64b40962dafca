/*
 * Reads a whole file into a string, keeping a missing file apart from one that cannot be read.
 */
#include "engine/platform/read_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // Tested before `error`, which may be set for a missing path too.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (!error && status.type() == std::filesystem::file_type::directory)
    error = std::make_error_code(std::errc::is_a_directory);
  if (error) throw std::filesystem::filesystem_error("cannot read", file, error);

  std::ifstream stream(file, std::ios::binary);
  std::string contents{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  // A file that disappears after the status check fails to open and throws here rather than giving
  // nullopt.
  if (!stream.is_open() || stream.bad())
    throw std::filesystem::filesystem_error("cannot read", file,
                                            std::error_code(errno, std::generic_category()));
  return contents;
}

}  // namespace engine
