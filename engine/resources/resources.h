#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/resource_error.h"
#include "engine/scene/template.h"

namespace engine {

// The game's built-in data files, loaded by path from one root folder. A path names a file below
// the root with '/' between names and without its extension: "Configs/levels_order" is
// Configs/levels_order.txt, or .json, or any other extension. A path that could leave the root
// (absolute, "..", ".", empty names, backslashes) is logged as an error and treated as missing.
// Hidden files (names starting with '.') are not resources. Only the file system is read, so
// any thread may load. Templates are built in code and registered by path at start-up; they are
// read from the main thread.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root; }

  // The file `path` names. When several share the name: ".txt", then ".json", then the first
  // by file name.
  std::optional<std::filesystem::path> Find(std::string_view path) const;

  // The file's text; nullopt when missing, or when it cannot be read (logged as an error).
  std::optional<std::string> LoadText(std::string_view path) const;

  // The file's text as JSON; nullopt when missing. Throws ResourceError with the line and
  // column when the text is not JSON. Callers include <nlohmann/json.hpp> to use the result.
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;

  // The paths of the files directly inside `folder` ("" for the root), without extensions,
  // each once, in byte order of their names: "Levels/Generated/Area_1", ... Missing folder:
  // none.
  std::vector<std::string> List(std::string_view folder) const;

  // The texts of List(folder), in its order.
  std::vector<std::string> LoadAllTexts(std::string_view folder) const;

  // Code-built templates by path ("UI/HomeWindow", "Riders/Player").
  TemplateRegistry& templates() { return templateRegistry; }
  const Template* LoadTemplate(std::string_view path) const { return templateRegistry.Find(path); }
  // The templates directly inside `folder`, in byte order of their paths.
  std::vector<const Template*> LoadAllTemplates(std::string_view folder) const;

 private:
  std::filesystem::path root;
  TemplateRegistry templateRegistry;
};

}  // namespace engine
