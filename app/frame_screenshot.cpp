/*
 * Waits for one frame count, writes that frame's pixels to a PNG and quits the loop whether or not
 * the write worked.
 */
#include "app/frame_screenshot.h"

#include <utility>

#include "engine/render/png_file.h"

namespace vorpelquist {

FrameScreenshot::FrameScreenshot(engine::Loop& loop, std::filesystem::path file, int frame)
    : loop(loop), file(std::move(file)), frame(frame) {}

void FrameScreenshot::AfterDraw(engine::FrameRenderer& renderer, int widthPx, int heightPx) {
  // Either result ends the matter: a failed write is not tried again.
  if (done || whyNot || loop.time().frameCount() != frame) return;
  std::string failure;
  if (engine::WritePng(file, widthPx, heightPx, renderer.ReadPixels(widthPx, heightPx), failure))
    done = true;
  else
    whyNot = failure;
  loop.Quit();
}

}  // namespace vorpelquist
