/*
 * Makes a post-processor by calling the kind's own `make`, after refusing a kind whose `make` is
 * empty.
 */
#include "configs/filling/post_processors_factory.h"

#include <stdexcept>

namespace configs {

std::unique_ptr<IConfigPostProcessor> PostProcessorsFactory::Create(PostProcessorKind postProcessorType) const {
  if (!postProcessorType.make) throw std::invalid_argument("Argument should be a subtype of IConfigPostProcessor");
  return postProcessorType.make();
}

}  // namespace configs
