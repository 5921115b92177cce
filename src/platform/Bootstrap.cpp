#include "platform/Bootstrap.h"

#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "platform/DataDirectory.h"
#include "platform/DeviceId.h"
#include "platform/KeyStore.h"

namespace platform {

bool Start(const StartOptions& options) {
    std::filesystem::path assets = options.assetsDir.empty()
                                       ? engine::Resources::FindDefaultRoot(options.programPath)
                                       : std::filesystem::path(options.assetsDir);
    engine::Resources::SetRoots({assets});
    engine::Application::dataPath = assets.string();
    engine::Application::isHeadless = options.headless;

    std::filesystem::path data =
        options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (!std::filesystem::is_directory(data, ec)) {
        engine::Log::Errorf("cannot create the data directory {}", data.string());
        return false;
    }
    std::string root = std::filesystem::absolute(data, ec).string();
    if (root.empty() || root.back() != '/') root += '/';
    engine::Application::persistentDataPath = root;
    engine::PlayerPrefs::Open(data / "prefs.json");
    KeyStore::Open(data / "keystore.json");
    engine::SystemInfo::deviceUniqueIdentifier = DeviceUniqueIdentifier(options.machineIdFile);
    return true;
}

void Stop() {
    engine::PlayerPrefs::Save();
}

}  // namespace platform
