#include "levels/character_provider.h"

#include <stdexcept>

namespace levels {

std::shared_ptr<const Player> CharacterProvider::CreatePlayer() {
  return std::make_shared<const Player>(userDataProvider->Name());
}

std::shared_ptr<const Character> CharacterProvider::CreateBot(int id) {
  return std::make_shared<const Character>(id, NextBotName());
}

std::string CharacterProvider::NextBotName() {
  const auto& names = config->Names;
  if (names.empty())
    throw std::logic_error("CharacterProvider: the configuration \"names\" holds no bot names; it needs at least one");
  // Unsigned, so a damaged negative count still names an entry and the count wraps when it overflows.
  const auto counter = static_cast<unsigned>(preferences->GetInt(kNameCounterKey));
  // Not flushed here: the preferences are written at quit or by whoever flushes them next.
  preferences->SetInt(kNameCounterKey, static_cast<int>(counter + 1));
  return names[counter % names.size()];
}

}  // namespace levels
