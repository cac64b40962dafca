/*
 * Encodes a buffer of RGBA pixels into a PNG file through libpng, turning failures into a false
 * return and a message. Sizes are checked before the file is opened, so a bad call leaves an
 * existing file untouched. Closing counts as part of the write, since buffered bytes may only
 * reach the disk then.
 */
#include "engine/render/png_file.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include <png.h>

namespace engine {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports its errors through longjmp; the message is kept for the caller.
void OnPngError(png_structp png, png_const_charp message) {
  auto* whyNot = static_cast<std::string*>(png_get_error_ptr(png));
  *whyNot = message;
  // libpng requires an error handler not to return; this jumps back to the setjmp in Encode.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Everything libpng needs between setjmp and its longjmp lives outside the jumped-over frame, so
// no C++ object is skipped by the jump.
bool Encode(std::FILE* file, int widthPx, int heightPx, png_bytep* rows, std::string& whyNot) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &whyNot, OnPngError, OnPngWarning);
  if (png == nullptr) {
    whyNot = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // An error in any later libpng call resumes here with setjmp nonzero, so this branch frees both
  // structs. Neither pointer changes between setjmp and the jump, which keeps their values
  // defined.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    if (whyNot.empty()) whyNot = "out of memory";
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(widthPx), static_cast<png_uint_32>(heightPx), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int widthPx, int heightPx, std::span<const std::uint8_t> rgba,
              std::string& whyNot) {
  whyNot.clear();
  // The sign tests come first because a negative size would wrap when cast to size_t. A 2x3 image
  // needs 2 * 3 * 4 = 24 bytes.
  if (widthPx <= 0 || heightPx <= 0 ||
      rgba.size() != static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx) * 4) {
    whyNot = "cannot write " + path.string() + ": the image is not " + std::to_string(widthPx) + "x" +
             std::to_string(heightPx) + " RGBA pixels";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    whyNot = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(heightPx));
  // Rows point into the caller's pixels without copying; libpng's signature wants them non-const,
  // though writing only reads them.
  for (int row = 0; row < heightPx; ++row)
    rows[static_cast<std::size_t>(row)] =
        const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(widthPx) * 4);
  std::string reason;
  const bool encoded = Encode(file.get(), widthPx, heightPx, rows.data(), reason);
  // Releasing first keeps the deleter from closing the file a second time.
  const bool closed = std::fclose(file.release()) == 0;
  if (encoded && closed) return true;
  whyNot = "cannot write " + path.string() + ": " + (encoded ? std::string("the file could not be closed") : reason);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace engine
