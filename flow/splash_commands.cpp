/*
 * Keeps the command alive inside the removal callback, which releases it.
 */
#include "flow/splash_commands.h"

namespace flow {

void RemoveSplashCommand::Execute() {
  Retain();
  Splash->Remove([self = shared_from_this()] { self->Release(); }, 0.9f);
}

}  // namespace flow
