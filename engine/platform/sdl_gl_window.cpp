/*
 * Opens an SDL window with an OpenGL context by trying the profiles in order and keeping the first
 * for which both can be made. A failed Open shuts the video subsystem down again; after a success
 * that duty passes to the returned object's destructor. Sizes, dpi and the fullscreen state are
 * asked of SDL at each call, so a resize or a move to another display needs no bookkeeping here.
 */
#include "engine/platform/sdl_gl_window.h"

#include <SDL.h>

namespace engine {
namespace {

// SDL applies these attributes to windows and contexts created afterwards, so this must run before
// SDL_CreateWindow.
void RequestProfile(GlProfile profile) {
  const bool es = profile == GlProfile::Es30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// One side of a size SDL reports through two out-parameters.
int Side(void (*size)(SDL_Window*, int*, int*), SDL_Window* window, bool width) {
  int w = 0, h = 0;
  size(window, &w, &h);
  return width ? w : h;
}

// A browser's WebGL 2 is OpenGL ES 3.0; a desktop's core profile is asked for first.
#ifdef __EMSCRIPTEN__
constexpr GlProfile kProfiles[] = {GlProfile::Es30};
#else
constexpr GlProfile kProfiles[] = {GlProfile::DesktopCore33, GlProfile::Es30};
#endif

}  // namespace

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const Options& options, std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // `whyNot` keeps the latest failure: if 3.3 core fails and ES 3.0 then succeeds, it is filled in
  // although a window is returned, so only the pointer tells success.
  for (const GlProfile profile : kProfiles) {
    RequestProfile(profile);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.widthPx, options.heightPx, flags);
    if (window == nullptr) {
      whyNot = SDL_GetError();
      continue;
    }
    // Creating the context also makes it current, which the swap interval call needs.
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      // Without vsync the front end's own pacing still caps the frame rate.
      SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
      return std::unique_ptr<SdlGlWindow>(new SdlGlWindow(window, context, profile));
    }
    whyNot = SDL_GetError();
    // This window was made for the rejected profile, so the next attempt starts with a fresh one.
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

SdlGlWindow::SdlGlWindow(SDL_Window* window, void* context, GlProfile profile)
    : sdlWindow(window), glContext(context), glProfile(profile) {}

SdlGlWindow::~SdlGlWindow() {
  // The context goes before its window, and the video subsystem last, as both depend on it.
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
  SDL_DestroyWindow(sdlWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlGlWindow::DrawableWidth() const { return Side(SDL_GL_GetDrawableSize, sdlWindow, true); }
int SdlGlWindow::DrawableHeight() const { return Side(SDL_GL_GetDrawableSize, sdlWindow, false); }
int SdlGlWindow::WindowWidth() const { return Side(SDL_GetWindowSize, sdlWindow, true); }
int SdlGlWindow::WindowHeight() const { return Side(SDL_GetWindowSize, sdlWindow, false); }

float SdlGlWindow::DisplayDpi(float fallback) const {
  const int display = SDL_GetWindowDisplayIndex(sdlWindow);
  float diagonal = 0;
  // A negative index is SDL's error value and must not reach the dpi query. The negated comparison
  // sends a zero or NaN reading to the fallback too.
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return fallback;
  return diagonal;
}

bool SdlGlWindow::SetFullscreen(bool fullscreen, std::string& whyNot) {
  if (SDL_SetWindowFullscreen(sdlWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  whyNot = SDL_GetError();
  return false;
}

bool SdlGlWindow::IsFullscreen() const {
  // SDL's desktop fullscreen value includes the plain fullscreen bit, so any overlap with the mask
  // means one of the two kinds.
  return (SDL_GetWindowFlags(sdlWindow) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlGlWindow::SwapBuffers() { SDL_GL_SwapWindow(sdlWindow); }

}  // namespace engine
