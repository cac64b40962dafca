#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_profile.h"

struct SDL_Window;

namespace engine {

// A desktop window with an OpenGL context current on the calling thread: OpenGL 3.3 core where
// the driver has it, else OpenGL ES 3.0. Starts SDL's video for as long as it lives; one window
// at a time. Main thread only.
class SdlGlWindow {
 public:
  struct Options {
    std::string title = "Vorpelquist";
    int widthPx = 540;   // in the desktop's units; a high-density display gives more drawable pixels
    int heightPx = 960;
    bool hidden = false;  // tests and screenshots draw without showing the window
    bool resizable = true;
    bool vsync = true;
  };

  // The window, or nullptr with `whyNot` set to SDL's reason (no display, no OpenGL).
  static std::unique_ptr<SdlGlWindow> Open(const Options& options, std::string& whyNot);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  SDL_Window* window() const { return sdlWindow; }
  GlProfile profile() const { return glProfile; }
  int DrawableWidth() const;   // pixels of the framebuffer
  int DrawableHeight() const;
  int WindowWidth() const;     // the window's size in the desktop's units (mouse positions are in them)
  int WindowHeight() const;
  // The dots per inch of the display the window is on, as SDL reports them; `fallback` where it
  // cannot tell (Xvfb, some drivers).
  float DisplayDpi(float fallback) const;

  // Fullscreen at the desktop's resolution, or back to the window; false with SDL's reason when
  // the switch failed.
  bool SetFullscreen(bool fullscreen, std::string& whyNot);
  bool IsFullscreen() const;
  void SwapBuffers();

 private:
  SdlGlWindow(SDL_Window* window, void* context, GlProfile profile);

  SDL_Window* sdlWindow;
  void* glContext;  // SDL_GLContext
  GlProfile glProfile;
};

}  // namespace engine
