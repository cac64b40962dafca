/*
 * Builds and holds the riders of a race, replacing the whole roster on each preparation.
 */
#include "levels/character_manager.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace levels {

void CharacterManager::PrepareCharacters(int amount) {
  if (amount < 1)
    throw std::invalid_argument("CharacterManager::PrepareCharacters: a race needs at least the player, but " +
                                std::to_string(amount) + " riders were asked for");
  // Built aside, so a rider that cannot be made leaves the previous roster whole.
  auto newPlayer = characterProvider->CreatePlayer();
  CharacterList newBots;
  // The player takes one place, so an amount of 4 makes bots 0, 1 and 2, and an amount of 1 makes
  // none.
  for (int id = 0; id < amount - 1; ++id) newBots.push_back(characterProvider->CreateBot(id));
  CharacterList newCharacters{newPlayer};
  newCharacters.insert(newCharacters.end(), newBots.begin(), newBots.end());

  // Only an int assignment and moves remain, none of which can throw, so the four fields change
  // together.
  characterAmount = amount;
  player = std::move(newPlayer);
  bots = std::move(newBots);
  characters = std::move(newCharacters);
}

}  // namespace levels
