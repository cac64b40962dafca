#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::testing {

// A fresh, empty folder under the system temp directory, removed with its contents at the end,
// for tests that work on real files.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vq-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("TempFolder cannot create a folder from " + pattern);
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path / relative;
  }

  // Writes `text` to the file at `relative`, creating its folders.
  void Write(const std::filesystem::path& relative, std::string_view text) const {
    const auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::string Read(const std::filesystem::path& relative) const {
    std::ifstream file(path / relative, std::ios::binary);
    if (!file) throw std::runtime_error("TempFolder cannot read " + (path / relative).string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // The names of the entries directly inside the folder at `relative`, sorted.
  std::vector<std::string> Names(const std::filesystem::path& relative = {}) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path / relative))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path;
};

}  // namespace engine::testing
