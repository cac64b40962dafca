#pragma once

#include <memory>

#include "configs/filling/config_post_processor.h"

namespace configs {

class PostProcessorsFactory {
 public:
  // A new post-processor of the kind for every call. Throws std::invalid_argument "Argument
  // should be a subtype of IConfigPostProcessor" for a kind that is not one.
  std::unique_ptr<IConfigPostProcessor> Create(PostProcessorKind postProcessorType) const;
};

}  // namespace configs
