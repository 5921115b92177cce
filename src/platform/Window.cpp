/*
 * Runs the game's SDL window and its OpenGL context, and passes what happens to them on to the
 * engine. Window::Open builds in a fixed order: video system, GL attributes, window, context,
 * graphics device. PumpEvents then drains SDL's queue: key and pointer events go to
 * FeedInputEvent, gamepad events straight to Input, and window events set flags that decide at the
 * end whether the game is in the background. The other methods work on the window and context, so
 * Open has to succeed first.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/NativePlatform.h"
#include "platform/SdlInput.h"

namespace platform {

// Shows an error box only where the environment names a display, since the box waits for someone
// to close it. The text is made a sentence: "cannot open the window" becomes "Cannot open the
// window."
void ShowProblem(const std::string& title, const std::string& text) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return;
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return;
    // The reason reads as a sentence of its own here.
    std::string sentence = text;
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    if (!sentence.empty() && sentence.back() != '.') sentence += '.';
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), sentence.c_str(), nullptr);
}
namespace {

// On false, out is left unwritten, so callers may read it only after true.
bool MapPad(Uint8 b, engine::GamepadButton& out) {
    using engine::GamepadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

// SDL reads these attributes at the moment of creation and they stay set afterwards, so each try
// sets all three anew. Null means that no such context could be made.
SDL_GLContext TryContext(SDL_Window* w, int profile, int major, int minor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    return SDL_GL_CreateContext(w);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
    // The first two hints stop SDL from making up mouse events from touches and touches from the
    // mouse, which would count one press twice. The third delivers Android's back button as a key.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Errorf("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    // Not a reason to stop: keys, mouse and touch work without gamepads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warningf("no gamepad support: {}", SDL_GetError());
    }
    // SDL wants these before the window is made, as they help to choose its pixel format.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // From here on win holds the window and context, so an early return below closes them through
    // the destructor.
    std::unique_ptr<Window> win(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                    o.height, flags);
    if (!win->window_) {
        engine::Log::Errorf("cannot open the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(win->window_, 320, 180);
    win->fullscreen_ = o.fullscreen;
    SDL_GLContext ctx = nullptr;
    // The wished-for profile is tried first, then desktop OpenGL 3.3, then ES 3.0 for drivers
    // without it.
    if (o.preferGLES) ctx = TryContext(win->window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    if (!ctx) ctx = TryContext(win->window_, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    if (!ctx) ctx = TryContext(win->window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    if (!ctx) {
        engine::Log::Errorf("cannot create an OpenGL 3.3 or ES 3.0 context: {}", SDL_GetError());
        return nullptr;
    }
    win->context_ = ctx;
    // The wish is stored, not the profile obtained, so RecreateContext goes through the same order
    // again.
    win->gles_ = o.preferGLES;
    SDL_GL_MakeCurrent(win->window_, ctx);
    if (!engine::Graphics::Initialize()) {
        engine::Log::Error("the graphics device cannot run on this context");
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    win->SetVsync(true);
    win->UpdateScreenSize();
    engine::Screen::SetFullScreen(win->fullscreen_);
    engine::Application::isHeadless = false;
    return win;
}

// The graphics device is shut down while its context still exists, and the context goes before its
// window. The handles are tested because Open may have stopped before making them.
Window::~Window() {
    engine::Graphics::Shutdown();
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Replaces the context within the same window. Abandon runs before the old context is deleted, and
// ContextReplaced once the new one is current. False means that no context could be made or that
// the device did not take it.
bool Window::RecreateContext() {
    engine::GraphicsDevice::Abandon();
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // Cleared at once, so that if every try fails the destructor does not delete the old context a
    // second time.
    context_ = nullptr;
    SDL_GLContext ctx = nullptr;
    if (gles_) ctx = TryContext(window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    if (!ctx) ctx = TryContext(window_, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    if (!ctx) ctx = TryContext(window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    if (!ctx) {
        engine::Log::Errorf("cannot make the OpenGL context again: {}", SDL_GetError());
        return false;
    }
    context_ = ctx;
    SDL_GL_MakeCurrent(window_, ctx);
    return engine::Graphics::ContextReplaced();
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    int w = drawableWidth(), h = drawableHeight();
    // A drawable without area leaves the last size in force.
    if (w > 0 && h > 0) engine::Screen::SetSize(w, h);
    UpdateSafeArea();
}

void Window::UpdateSafeArea() {
    // The phone's layer reports its window insets (the desktop its simulated ones) from any
    // thread; they take effect with this frame's events.
    SafeAreaInsets in;
    if (NativeSafeArea::TakeChange(in)) engine::Screen::SetSafeArea({in.top, in.bottom, in.left, in.right});
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool on) {
    // Adaptive sync first (no stall when a frame is late), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when sync is turned off, or when the driver refuses the adaptive mode.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetFullscreen(bool on) {
    // The flag changes only if SDL agrees, so the engine is told the mode really in force.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    engine::Screen::SetFullScreen(fullscreen_);
    UpdateScreenSize();
}

bool Window::PumpEvents() {
    using engine::Input;
    bool open = true;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // A window 1280 points wide with 2560 pixels to draw on gives a scale of 2. The max keeps a
    // zero size from being divided by.
    const PointerScale scale{static_cast<float>(drawableWidth()) / std::max(1, winW),
                             static_cast<float>(drawableHeight()) / std::max(1, winH)};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on, so the rest of the queue is still handled before false is
                // returned.
                open = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine::Engine::NotifyApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine::Engine::NotifyApplicationPause(false);
                break;
            case SDL_RENDER_DEVICE_RESET:
                // The context was lost (a phone's app back from the background) and SDL made a
                // new one: everything goes up again on it.
                if (!engine::Graphics::ContextReplaced())
                    engine::Log::Error("the graphics device cannot run on the new context");
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // Only the flag is set here; the engine is told after the loop, once the
                        // whole batch is known.
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                // Alt+Enter stops here, so this Return press does not reach the game's input,
                // while F11 above goes on to it.
                if (!e.key.repeat && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                    SetFullscreen(!fullscreen_);
                    break;
                }
                FeedInputEvent(e, scale);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // One pad is used at a time; others plugged in while it is open are ignored.
                if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // On removal the event carries the joystick's instance id, not the device index it
                // has on adding, so ids are compared to close only the pad in use.
                if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                    static_cast<SDL_GameController*>(gamepad_))) == e.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                    gamepad_ = nullptr;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                engine::GamepadButton b;
                if (MapPad(e.cbutton.button, b))
                    Input::SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                auto* pad = static_cast<SDL_GameController*>(gamepad_);
                if (!pad) break;
                // Scales to -1..1 and mutes small drift: 6000 / 32767 is about 0.18 and gives 0,
                // while 16384 gives about 0.5. The clamp is for -32768, which comes out just below
                // -1.
                auto axis = [&](SDL_GameControllerAxis a) {
                    float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
                    return std::fabs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
                };
                // Both axes are read afresh, as the event tells of only one. SDL counts y
                // downwards, so it is negated to make up positive.
                Input::SetGamepadStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
                break;
            }
            default:
                FeedInputEvent(e, scale);
                break;
        }
    }
    UpdateSafeArea();
    // Minimised, hidden or another window in front: the game is in the background, as a phone's
    // app is when the player switches away (the record is saved then).
    const bool background = minimized_ || !focused_;
    // Only a change is passed on: losing focus pauses once, minimising afterwards adds nothing,
    // and the game resumes when the window is both focused and no longer minimised.
    if (background != background_) {
        background_ = background;
        engine::Engine::NotifyApplicationPause(background);
    }
    return open;
}

}  // namespace platform
