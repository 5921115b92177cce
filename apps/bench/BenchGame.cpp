/*
 * Prepares process-wide state shared by the benchmarks: resource roots, registered scenes, one
 * window and a temporary player record. BenchRecord redirects the data path before it builds the
 * PlayerData singleton, and its destructor drops that singleton and closes the key store before
 * deleting the directory.
 */
#include "BenchGame.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "platform/Bootstrap.h"
#include "platform/KeyStore.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "scenes/Scenes.h"

void LoadGame(bool sounds) {
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    if (sounds) {
        if (auto generated = platform::FindGeneratedRoot({})) engine::Resources::AddRoot(*generated);
    }
    RegisterScenes();
}

platform::Window* BenchWindow() {
    // Made on the first call and kept until exit; a failed open is kept as null too, not retried.
    static std::unique_ptr<platform::Window> window = [] {
        // The final 0 keeps a driver already set in the environment.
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

BenchRecord::BenchRecord() {
    dir_ = (std::filesystem::temp_directory_path() / "kartrush-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the X's inside dir_ itself.
    if (!mkdtemp(dir_.data())) std::abort();
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    engine::Application::persistentDataPath = dir_ + "/";
    engine::SystemInfo::deviceUniqueIdentifier = "be9c4a0d5e6f7a8b";
    platform::KeyStore::Close();
    PlayerData::ResetInstance();
    PlayerData::Instance();
}

BenchRecord::~BenchRecord() {
    PlayerData::ResetInstance();
    platform::KeyStore::Close();
    engine::Application::persistentDataPath.clear();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}
