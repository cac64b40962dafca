#pragma once

namespace core {

// Flags: a module supports the build types whose bits it has.
enum class BuildType { Debug = 1, Release = 2, Any = 3 };

constexpr bool Supports(BuildType supported, BuildType build) {
  return (static_cast<int>(supported) & static_cast<int>(build)) != 0;
}

// The build the application runs as, bound in its context as a value: what behaves differently in
// the shipped build asks it.
struct CurrentBuild {
  BuildType type = BuildType::Release;
  bool IsRelease() const { return type == BuildType::Release; }
};

// Smaller installs first.
enum class Priority { Highest = 5, High = 10, Simple = 100, Low = 1000 };

}  // namespace core
