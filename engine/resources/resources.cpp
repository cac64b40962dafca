#include "engine/resources/resources.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/read_file.h"
#include "engine/resources/json_position.h"

namespace engine {
namespace {

// True when every '/'-separated name is a plain file or folder name, so the path stays below
// the root.
bool StaysBelowRoot(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
      return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// `folder` without a trailing '/' ("" is the root), or nullopt when it could leave the root.
std::optional<std::string_view> FolderBelowRoot(std::string_view folder) {
  if (folder.ends_with('/')) folder.remove_suffix(1);
  if (folder.empty() || StaysBelowRoot(folder)) return folder;
  Log::Error("Resource folder \"{0}\" must be a path inside the resources folder", folder);
  return std::nullopt;
}

// The regular, visible files directly inside `folder`; none when it is missing.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code notAFile;  // a dangling link is simply not a resource
    if (!entry->path().filename().string().starts_with('.') && entry->is_regular_file(notAFile))
      files.push_back(entry->path());
  }
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    Log::Error("Cannot list resources in {0}: {1}", folder.string(), error.message());
  return files;
}

// The text of a found resource; nullopt when it cannot be read, logged.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string_view path) {
  try {
    return ReadFileIfPresent(file);
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Error("Cannot read resource \"{0}\": {1}", path, error.what());
    return std::nullopt;
  }
}

// Sort key among files sharing a name: ".txt", then ".json", then the rest by file name.
auto Preference(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  const int rank = extension == ".txt" ? 0 : extension == ".json" ? 1 : 2;
  return std::make_tuple(rank, file.filename().string());
}

}  // namespace

// Normal form without a trailing separator, so files below it are described relative to it.
Resources::Resources(std::filesystem::path folder) : root(folder.lexically_normal()) {
  if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) const {
  if (!StaysBelowRoot(path)) {
    Log::Error("Resource path \"{0}\" must name a file inside the resources folder", path);
    return std::nullopt;
  }
  const std::filesystem::path named = root / path;
  const std::string name = named.filename().string();
  std::optional<std::filesystem::path> best;
  for (const auto& file : FilesIn(named.parent_path()))
    if (file.stem().string() == name && (!best || Preference(file) < Preference(*best)))
      best = file;
  return best;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto file = Find(path);
  return file ? ReadText(*file, path) : std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  const auto file = Find(path);
  const auto text = file ? ReadText(*file, path) : std::nullopt;
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& error) {
    throw ResourceError(root, *file, DescribeJsonParseError(*text, error.byte, error.what()));
  }
}

std::vector<std::string> Resources::List(std::string_view folder) const {
  const auto below = FolderBelowRoot(folder);
  if (!below) return {};
  const std::string prefix = below->empty() ? "" : std::string(*below) + '/';
  std::set<std::string> names;  // std::string orders by unsigned bytes
  for (const auto& file : FilesIn(root / *below)) names.insert(prefix + file.stem().string());
  return {names.begin(), names.end()};
}

std::vector<std::string> Resources::LoadAllTexts(std::string_view folder) const {
  std::vector<std::string> texts;
  for (const auto& path : List(folder))
    if (auto text = LoadText(path)) texts.push_back(std::move(*text));
  return texts;
}

std::vector<const Template*> Resources::LoadAllTemplates(std::string_view folder) const {
  std::vector<const Template*> found;
  for (const auto& path : templateRegistry.List(folder)) found.push_back(templateRegistry.Find(path));
  return found;
}

}  // namespace engine
