#pragma once

#include <memory>
#include <type_traits>

namespace configs {

class Configurable;
class ConfigPropertyInfo;

// Runs on one property of a filled configuration object.
class IConfigPostProcessor {
 public:
  virtual ~IConfigPostProcessor() = default;
  // Called after every property of `container` was filled, properties in priority order.
  virtual void Process(const Configurable& container, const ConfigPropertyInfo& propertyInfo) = 0;
};

// The post-processor of every property that names none.
class EmptyPostProcessor final : public IConfigPostProcessor {
 public:
  void Process(const Configurable&, const ConfigPropertyInfo&) override {}
  // It has no state, so any two are equal.
  bool operator==(const EmptyPostProcessor&) const { return true; }
};

// The type a property names as its post-processor. Any type may be named; PostProcessorsFactory
// makes only IConfigPostProcessor subclasses, with their parameterless constructors.
class PostProcessorKind {
 public:
  template <class T>
  static constexpr PostProcessorKind Of() {
    if constexpr (std::is_base_of_v<IConfigPostProcessor, T>)
      return PostProcessorKind(&Make<T>);
    else
      return PostProcessorKind(nullptr);
  }

 private:
  friend class PostProcessorsFactory;
  using Maker = std::unique_ptr<IConfigPostProcessor> (*)();

  constexpr explicit PostProcessorKind(Maker make) : make(make) {}
  template <class T>
  static std::unique_ptr<IConfigPostProcessor> Make() {
    return std::make_unique<T>();
  }

  Maker make;  // nullptr: not a post-processor
};

}  // namespace configs
