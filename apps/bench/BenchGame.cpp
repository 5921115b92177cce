#include "BenchGame.h"

#include <cstdlib>
#include <memory>

#include "engine/Resources.h"
#include "platform/Bootstrap.h"
#include "platform/Window.h"
#include "scenes/Scenes.h"

void LoadGame(bool sounds) {
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    if (sounds) {
        if (auto generated = platform::FindGeneratedRoot({})) engine::Resources::AddRoot(*generated);
    }
    RegisterScenes();
}

platform::Window* BenchWindow() {
    static std::unique_ptr<platform::Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Resources::SetRoots({KR_SOURCE_ASSETS});
        platform::WindowOptions o;
        o.width = 1280;
        o.height = 720;
        return platform::Window::Open(o);
    }();
    return window.get();
}
