/*
 * Feeds SDL events into Input and draws scenes through a fixed-size canvas texture that is then
 * stretched into the window. A frame is PumpEvents, which drains the queue through HandleEvent,
 * then Present, which builds a draw list, rasterizes it and shows it. Both directions share
 * letterbox_: input maps window positions back through it, and drawing uses a copy of it sized in
 * output pixels. If the canvas cannot be made, Present draws straight into the letterboxed area
 * with a scale instead.
 */
#include "engine/render/window_platform.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/offscreen.h"
#include "engine/render/particle_system.h"
#include "engine/render/rasterizer.h"

namespace engine {

namespace {

constexpr int kCanvasWidth = 1920, kCanvasHeight = 1080;

// Letters, digits and F keys are mapped by offset, which needs KeyCode to list each of these runs
// in the same order without gaps: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Keys with
// no match give None, which HandleEvent drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. An unknown
// button gives -1, and HandleEvent then sets no button.
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

WindowPlatform::WindowPlatform(const WindowOptions& options) {
  // Touches stay touches: no made-up mouse events from them, and no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before the canvas is made
  // for the canvas to scale smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A failed step from here to the renderer logs and returns with renderer_ still null, so ok() is
  // false, Present does nothing and SaveScreenshot returns false. The destructor frees whatever
  // was made by then.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
    return;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return;
  }
  // Without a display (the offscreen driver) there is no screen to sync to: draw in software.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool displayless = driver == "offscreen" || driver == "dummy";
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (displayless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL driver behind the window
  else renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  // Reached with no renderer either because the driver is displayless or because the accelerated
  // one failed. This one asks for no vsync, whatever the options say.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
    return;
  }
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
  // Without blending, the copy to the window overwrites what is there, so alpha left in the canvas
  // cannot let the black background through.
  if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);  // the frame is opaque
  else Log::Error(std::string("Window: no canvas texture, drawing straight to the window: ") + SDL_GetError());
  rasterizer_ = std::make_unique<Rasterizer>(renderer_);
  Screen::SetSize(kCanvasWidth, kCanvasHeight);  // the game always sees the reference canvas
  ParticleSystem::SetSimulation(true);
  startCounter_ = SDL_GetPerformanceCounter();
  UpdateLetterbox();
  // Comes after UpdateLetterbox so that the letterbox is already valid if the switch fails; a
  // successful switch updates it again.
  if (options.fullscreen) SetFullscreen(true);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name + " renderer");
}

WindowPlatform::~WindowPlatform() {
  // The rasterizer was given renderer_, so it goes first; as a member it would otherwise outlive
  // the renderer, being destroyed only after this body.
  rasterizer_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WindowPlatform::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Uses the window's size in window units, the ones mouse events come in, which on a high-DPI
// display can differ from output pixels.
void WindowPlatform::UpdateLetterbox() {
  int w = kCanvasWidth, h = kCanvasHeight;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  letterbox_.windowWidth = static_cast<float>(w);
  letterbox_.windowHeight = static_cast<float>(h);
  letterbox_.referenceWidth = kCanvasWidth;
  letterbox_.referenceHeight = kCanvasHeight;
}

Vector2 WindowPlatform::ToReference(float windowX, float windowY) const {
  return letterbox_.WindowToReference({windowX, windowY});
}

// fullscreen_ changes only when SDL accepts the switch, so the toggle in HandleEvent keeps
// matching the real window.
void WindowPlatform::SetFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("Window: cannot change full screen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateLetterbox();
}

void WindowPlatform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateLetterbox();
      // Releases that happen while another window has the focus do not arrive here, so a key held
      // at this moment would otherwise stay down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Reset();
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode k = e.key.keysym.sym;
      // Repeats are left out, or holding F11 would flip the mode back and forth. The shortcut does
      // not swallow the key: F11 or Return still goes on to Input below.
      if (down && !e.key.repeat) {
        bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
        if (k == SDLK_F11 || altEnter) SetFullscreen(!fullscreen_);
      }
      if (e.key.repeat) break;
      KeyCode code = MapKey(k);
      if (code != KeyCode::None) Input::SetKey(code, down);
      break;
    }
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from a touch carry this id; the finger cases already report
      // that touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::SetMousePosition(ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // The position goes in before the button, so a click counts where it happened even if no
      // motion event came first.
      Input::SetMousePosition(ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      int b = MapButton(e.button.button);
      if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      Input::AddScroll({e.wheel.preciseX, e.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as 0..1 of the window.
      Vector2 p = ToReference(e.tfinger.x * letterbox_.windowWidth, e.tfinger.y * letterbox_.windowHeight);
      int id = static_cast<int>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) Input::AddTouch(id, p);
      else if (e.type == SDL_FINGERMOTION) Input::MoveTouch(id, p);
      else Input::EndTouch(id);
      break;
    }
    default: break;
  }
}

// BeginFrame runs before any event of the new frame is applied. A quit does not cut the loop
// short, and quit_ is never set back, so every later call returns false too.
bool WindowPlatform::PumpEvents() {
  Input::BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !quit_;
}

void WindowPlatform::Present(const std::vector<Scene*>& scenes) {
  if (!renderer_) return;
  auto t0 = std::chrono::steady_clock::now();
  // Build fills frame_, and clearColor() is read only after it.
  builder_.Build(scenes, frame_);
  auto t1 = std::chrono::steady_clock::now();
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderSetScale(renderer_, 1, 1);
    rasterizer_->Draw(frame_, builder_.clearColor());
    SDL_SetRenderTarget(renderer_, nullptr);
    // Black shows wherever the canvas copy does not reach, which makes the bars.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // A copy, because letterbox_ must stay in window units for input. On a 2x display a 1280 x 720
    // window can have a 2560 x 1440 output, and the copy has to fill the latter.
    Letterbox out = letterbox_;
    out.windowWidth = static_cast<float>(ow);
    out.windowHeight = static_cast<float>(oh);
    Rect v = out.viewport();
    SDL_FRect dst{v.x, v.y, v.w, v.h};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &dst);
  } else {
    // No canvas texture: draw scaled into the letterboxed part of the window.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Letterbox out = letterbox_;
    out.windowWidth = static_cast<float>(ow);
    out.windowHeight = static_cast<float>(oh);
    Rect v = out.viewport();
    SDL_Rect vp{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.w), static_cast<int>(v.h)};
    // SDL multiplies a viewport by the current scale, so it is set while the scale is still 1.
    // Both are put back after drawing, which the next frame relies on.
    SDL_RenderSetViewport(renderer_, &vp);
    SDL_RenderSetScale(renderer_, out.scale(), out.scale());
    rasterizer_->Draw(frame_, builder_.clearColor());
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  // Taken before SDL_RenderPresent, so waiting for vsync does not count as raster time.
  auto t2 = std::chrono::steady_clock::now();
  SDL_RenderPresent(renderer_);
  buildSeconds_ = Seconds(t0, t1);
  rasterSeconds_ = Seconds(t1, t2);
}

bool WindowPlatform::SaveScreenshot(const std::filesystem::path& file) {
  if (!renderer_) return false;
  int w = kCanvasWidth, h = kCanvasHeight;
  // The canvas keeps the last frame after Present, so the shot has the reference size and no bars.
  // Without a canvas the window's output is read, at its own size.
  if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
  else SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  // Restored before the result is checked, so a failed read also leaves the window as the target.
  if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
  if (!ok) {
    Log::Error(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return false;
  }
  // The frame is opaque; the alpha read back may not be.
  SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
  ok = SaveSurfacePng(shot, file);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
