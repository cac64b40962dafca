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
  const int counter = preferences->GetInt(kNameCounterKey);
  // Not flushed here: the preferences are written at quit or by whoever flushes them next. The
  // count wraps at the top rather than overflowing.
  preferences->SetInt(kNameCounterKey, static_cast<int>(static_cast<unsigned>(counter) + 1u));
  const auto poolSize = static_cast<int>(names.size());
  // A non-negative slot even for a damaged negative count, so the ring stays unbroken.
  const int slot = (counter % poolSize + poolSize) % poolSize;
  return names[slot];
}

}  // namespace levels
