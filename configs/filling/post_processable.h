#pragma once

namespace configs {

// A configuration object with a hook of its own, run once all its properties were filled and
// post-processed.
class IPostProcessable {
 public:
  virtual ~IPostProcessable() = default;
  virtual void PostProcess() = 0;
};

}  // namespace configs
