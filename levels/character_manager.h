#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/di/injectable.h"
#include "levels/character.h"
#include "levels/character_provider.h"

namespace levels {

using CharacterList = std::vector<std::shared_ptr<const Character>>;

// The roster of the current race. Empty until the first PrepareCharacters.
class ICharacterManager {
 public:
  virtual ~ICharacterManager() = default;
  virtual const std::shared_ptr<const levels::Player>& Player() const = 0;
  virtual const CharacterList& Bots() const = 0;
  // The player first, then the bots, unless replaced by SetCharacters.
  virtual const CharacterList& Characters() const = 0;
  virtual void SetCharacters(CharacterList characters) = 0;
  virtual int CharacterAmount() const = 0;  // riders in the race, the player included
  // Replaces the roster with new riders: the player and characterAmount - 1 bots with ids 0, 1, ...
  // Throws std::invalid_argument when characterAmount is below 1.
  virtual void PrepareCharacters(int characterAmount) = 0;
};

class CharacterManager : public ICharacterManager, public di::Injectable {
 public:
  const std::shared_ptr<const levels::Player>& Player() const override { return player; }
  const CharacterList& Bots() const override { return bots; }
  const CharacterList& Characters() const override { return characters; }
  void SetCharacters(CharacterList newCharacters) override { characters = std::move(newCharacters); }
  int CharacterAmount() const override { return characterAmount; }
  void PrepareCharacters(int characterAmount) override;

 private:
  di::Inject<ICharacterProvider> characterProvider{this};
  std::shared_ptr<const levels::Player> player;
  CharacterList bots;
  CharacterList characters;
  int characterAmount = 0;
};

}  // namespace levels
