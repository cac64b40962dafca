#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <png.h>

namespace testing_support {

// A PNG file read back as RGBA8, top row first, through libpng's own reader, so a test checks
// what any viewer would show.
struct PngImage {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel at (x, y) counted from the top left: its four channels.
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * widthPx + x) * 4; }

  static std::optional<PngImage> Read(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    PngImage read;
    read.widthPx = static_cast<int>(image.width);
    read.heightPx = static_cast<int>(image.height);
    read.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, read.rgba.data(), 0, nullptr)) {
      png_image_free(&image);
      return std::nullopt;
    }
    return read;
  }
};

}  // namespace testing_support
