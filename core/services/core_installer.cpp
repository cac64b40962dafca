/*
 * Binds the user id storage interface to its preferences-backed implementation as a singleton.
 */
#include "core/services/core_installer.h"

#include "core/services/universal_user_id_storage.h"

namespace core {

void CoreInstaller::ExecuteAfterBind() {
  injectionBinder().Bind<IUniversalUserIdStorage>().To<PreferencesUniversalUserIdStorage>().ToSingleton();
}

}  // namespace core
