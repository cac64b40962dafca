#pragma once

#include <optional>

namespace saves {

// Data a save may carry so the conflict solver can weigh two saves against each other (for
// example progress that must never go backwards). No save of this game carries any, and the
// file never stores it; a build that needs it derives a class from SaveMetaOf<T>.
class SaveMeta {
 public:
  struct CompareResult {
    bool AreEqual = false;
    const SaveMeta* BestOne = nullptr;  // one of the two compared
  };

  virtual ~SaveMeta() = default;
  virtual bool IsEqualTo(const SaveMeta& meta) const = 0;
  // Nothing when the two cannot be compared.
  virtual std::optional<CompareResult> CompareTo(const SaveMeta& meta) const = 0;
};

// The base of concrete metas: two metas of different classes are never equal and cannot be
// compared; two of class T are weighed by T's own rules.
template <class T>
class SaveMetaOf : public SaveMeta {
 public:
  bool IsEqualTo(const SaveMeta& meta) const final {
    const auto* typed = dynamic_cast<const T*>(&meta);
    return typed && IsEqualToInternal(*typed);
  }
  std::optional<CompareResult> CompareTo(const SaveMeta& meta) const final {
    const auto* typed = dynamic_cast<const T*>(&meta);
    if (!typed) return std::nullopt;
    return CompareToInternal(*typed);
  }

 protected:
  virtual bool IsEqualToInternal(const T& meta) const = 0;
  virtual CompareResult CompareToInternal(const T& meta) const = 0;
};

}  // namespace saves
