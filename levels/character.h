#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace levels {

// One rider of a race: the player or a bot. Shared by pointer (the roster holds
// std::shared_ptr<const Character>), so a Player keeps its class wherever it goes.
class Character {
 public:
  Character(int id, std::string name, bool isPlayer = false)
      : id(id), name(std::move(name)), isPlayer(isPlayer) {}
  virtual ~Character() = default;

  int Id() const { return id; }
  const std::string& Name() const { return name; }
  bool IsPlayer() const { return isPlayer; }

  // The same rider: the id and whether it is the player; the name takes no part. Hash agrees
  // with it, for collections that key riders this way.
  bool Equals(const Character& other) const { return id == other.id && isPlayer == other.isPlayer; }
  // Id × 397, exclusive or 1 for the player, wrapping as a 32-bit integer.
  int Hash() const { return static_cast<int>(static_cast<std::uint32_t>(id) * 397u ^ (isPlayer ? 1u : 0u)); }

  // Equals, and both of the same class: a Player never equals a plain Character.
  friend bool operator==(const Character& a, const Character& b) { return typeid(a) == typeid(b) && a.Equals(b); }

 protected:
  // Copies only as part of a derived object, never sliced to a plain Character.
  Character(const Character&) = default;
  Character& operator=(const Character&) = default;

 private:
  int id;
  std::string name;
  bool isPlayer;
};

// The player's rider: id 0, named with the player's display name.
class Player final : public Character {
 public:
  explicit Player(std::string name) : Character(0, std::move(name), true) {}
};

}  // namespace levels

template <>
struct std::hash<levels::Character> {
  std::size_t operator()(const levels::Character& character) const noexcept {
    return static_cast<std::size_t>(character.Hash());
  }
};
