#include "platform/Bootstrap.h"

#include <system_error>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderLock.h"
#include "platform/DeviceId.h"
#include "platform/KeyStore.h"

namespace platform {

bool Start(const StartOptions& options, std::string* why) {
    std::filesystem::path assets = options.assetsDir.empty() ? FindShippedData(options.programPath)
                                                             : std::filesystem::path(options.assetsDir);
    engine::Resources::SetRoots({assets});
    // An installed game has its sound bank among the shipped data; a build tree makes it apart.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assets / "Audio" / "SoundBank.txt", ec)) {
        if (auto generated = FindGeneratedRoot(options.programPath)) engine::Resources::AddRoot(*generated);
    }
    engine::Application::dataPath = assets.string();
    engine::Application::isHeadless = options.headless;

    std::filesystem::path data =
        options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    std::filesystem::create_directories(data, ec);
    if (!std::filesystem::is_directory(data, ec)) {
        engine::Log::Errorf("cannot create the data directory {}", data.string());
        if (why) *why = "cannot create the data folder " + data.string();
        return false;
    }
    std::string root = std::filesystem::absolute(data, ec).string();
    if (root.empty() || root.back() != '/') root += '/';
    // Before any file of the folder is read or written: two games on one record would each save
    // over what the other earned.
    std::string locked;
    if (!DataFolderLock::Take(std::filesystem::path(root), locked)) {
        engine::Log::Error(locked);
        if (why) *why = locked;
        return false;
    }
    engine::Application::persistentDataPath = root;
    // A game that died while saving leaves its temporary file behind; one of a save in flight in
    // another running game is younger than a minute and stays.
    if (int stale = engine::RemoveStaleTemporaryFiles(data))
        engine::Log::Infof("removed {} temporary file{} of an interrupted save", stale,
                           stale == 1 ? "" : "s");
    engine::PlayerPrefs::Open(data / "prefs.json");
    KeyStore::Open(data / "keystore.json");
    engine::SystemInfo::deviceUniqueIdentifier = DeviceUniqueIdentifier(options.machineIdFile);
    return true;
}

void OpenSoundDevice() {
    if (!engine::Application::isHeadless) engine::Audio::InitDevice();
}

void Stop() {
    engine::Audio::ShutdownDevice();
    engine::PlayerPrefs::Save();
    DataFolderLock::Release();
}

std::optional<std::filesystem::path> FindGeneratedRoot(const std::filesystem::path& programPath) {
    std::error_code ec;
    if (!programPath.empty()) {
        // Links are followed, so a linked program is looked up beside its real file.
        std::filesystem::path exe = std::filesystem::weakly_canonical(programPath, ec);
        if (ec) exe = programPath;
        std::filesystem::path dir = exe.parent_path();
        // Two rounds: for /opt/game/bin/kart they try /opt/game/bin/generated, then
        // /opt/game/generated.
        for (int up = 0; up < 2 && !dir.empty(); ++up) {
            if (std::filesystem::is_directory(dir / "generated", ec)) return dir / "generated";
            dir = dir.parent_path();
        }
    }
#ifdef KR_GENERATED_ASSETS
    if (std::filesystem::is_directory(KR_GENERATED_ASSETS, ec))
        return std::filesystem::path(KR_GENERATED_ASSETS);
#endif
    return std::nullopt;
}

}  // namespace platform
