#pragma once
// The game's window and its OpenGL context (3.3 core, or ES 3.0 where that is what the system
// offers), and the translation of SDL's events into the engine's input. Works with
// SDL_VIDEODRIVER=offscreen, where the window is an off-screen surface.
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

/// A message box of the system's, for a problem that stops the game before its own window opens
/// (a player who started it from a menu sees no terminal). Shown only where a display is there to
/// show it on (not with SDL_VIDEODRIVER=offscreen or dummy); waits until the player closes it.
void ShowProblem(const std::string& title, const std::string& text);

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    std::string title = "Kart Rush";
    /// Asks for OpenGL ES 3.0 first (what phones run); otherwise OpenGL 3.3 core first.
    bool preferGLES = false;
};

class Window {
public:
    /// Opens the window and its GL context and brings up the renderer; nullptr (after logging
    /// why) when that fails.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds this frame's events to engine::Input and engine::Screen (its size and the safe area
    /// the native layer reported). Returns false once the player closed the window.
    bool PumpEvents();
    void Swap();
    /// Destroys the GL context and makes a new one, as a phone does with an app sent to the
    /// background: the renderer starts again on it (what SDL_RENDER_DEVICE_RESET also does).
    /// False when no new context could be made.
    bool RecreateContext();
    /// Waits for the display's refresh when swapping (off for uncapped runs).
    void SetVsync(bool on);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// The window is minimised or hidden: nothing to show, the loop may idle.
    bool minimized() const { return minimized_; }
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    void UpdateScreenSize();
    void UpdateSafeArea();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool gles_ = false;  // OpenGL ES asked for first
    bool minimized_ = false;
    bool focused_ = true;
    bool background_ = false;  // what the game was last told (minimised or without focus)
    void* gamepad_ = nullptr;
};

}  // namespace platform
