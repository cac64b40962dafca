#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/loop/loop.h"
#include "engine/render/gl/frame_renderer.h"

namespace vorpelquist {

// Writes one drawn frame to a PNG file and asks the loop to stop: FrameOutput's after-draw step
// for `--screenshot`.
class FrameScreenshot {
 public:
  // `frame`: the frame after this many have run.
  FrameScreenshot(engine::Loop& loop, std::filesystem::path file, int frame);

  void AfterDraw(engine::FrameRenderer& renderer, int widthPx, int heightPx);

  // Whether the screenshot was written; what went wrong when it was not.
  bool written() const { return done; }
  const std::optional<std::string>& failure() const { return whyNot; }

 private:
  engine::Loop& loop;
  std::filesystem::path file;
  int frame;
  bool done = false;
  std::optional<std::string> whyNot;
};

}  // namespace vorpelquist
