#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace saves::testing {

// A save the crash test can recognise and check: a tag, its sequence number, the body's length,
// a body derived from the number, and a checksum of everything before it. Lengths vary with the
// number so a save cut short or mixed with another never passes.
inline constexpr char kNumberedSaveTag[8] = {'V', 'Q', 'S', 'A', 'V', 'E', '0', '1'};

inline std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

inline void AppendWord(std::vector<std::uint8_t>& bytes, std::uint64_t word) {
  for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

inline std::uint64_t WordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t word = 0;
  for (int index = 7; index >= 0; --index) word = (word << 8) | bytes[offset + static_cast<std::size_t>(index)];
  return word;
}

inline std::vector<std::uint8_t> MakeNumberedSave(std::uint64_t sequence) {
  const std::size_t bodyLength = 8192 + (sequence % 16) * 1024;
  std::vector<std::uint8_t> bytes(std::begin(kNumberedSaveTag), std::end(kNumberedSaveTag));
  AppendWord(bytes, sequence);
  AppendWord(bytes, bodyLength);
  std::uint64_t state = sequence * 6364136223846793005ull + 1442695040888963407ull;
  for (std::size_t index = 0; index < bodyLength; ++index) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    bytes.push_back(static_cast<std::uint8_t>(state >> 56));
  }
  AppendWord(bytes, Fnv1a(bytes));
  return bytes;
}

// The sequence number of a complete, intact numbered save; nothing for anything else.
inline std::optional<std::uint64_t> ReadNumberedSave(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = sizeof(kNumberedSaveTag) + 16;
  if (bytes.size() < kHeader + 8 || std::memcmp(bytes.data(), kNumberedSaveTag, sizeof(kNumberedSaveTag)) != 0)
    return std::nullopt;
  const std::uint64_t bodyLength = WordAt(bytes, sizeof(kNumberedSaveTag) + 8);
  if (bytes.size() != kHeader + bodyLength + 8) return std::nullopt;
  const std::size_t checked = bytes.size() - 8;
  if (WordAt(bytes, checked) != Fnv1a(bytes.first(checked))) return std::nullopt;
  return WordAt(bytes, sizeof(kNumberedSaveTag));
}

}  // namespace saves::testing
