#pragma once

#include <cstdint>
#include <vector>

namespace vorpelquist {

// The game's icon, drawn here rather than shipped as art: a road running up into a sky under a
// rider's orange helmet, on a rounded square. RGBA8, top row first, sizePx a side.
std::vector<std::uint8_t> DrawIcon(int sizePx);

}  // namespace vorpelquist
