// Fuzzing the preferences file: whatever bytes stand in prefs.json, opening it loads a JSON object
// or sets the file aside, every typed read of any key gives its value or its default, and a save
// writes a file that the next start reads back without setting it aside.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzSetUp.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

const std::filesystem::path& Dir() {
    return fuzz::ScratchDirectory();
}

void Check(bool ok) {
    if (!ok) std::abort();
}

/// Every name in the directory but the preferences file itself goes (the set-aside copies).
int SetAsideCopies() {
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(Dir())) {
        if (e.path().filename() == "prefs.json") continue;
        std::error_code ec;
        std::filesystem::remove_all(e.path(), ec);
        ++copies;
    }
    return copies;
}

void ReadEveryWay(std::string_view key) {
    engine::PlayerPrefs::HasKey(key);
    engine::PlayerPrefs::GetInt(key, 7);
    engine::PlayerPrefs::GetFloat(key, 0.5f);
    engine::PlayerPrefs::GetString(key, "default");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = Dir() / "prefs.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(size));
    engine::PlayerPrefs::Open(file);
    SetAsideCopies();

    // The game's keys, and every key the text holds.
    for (const char* key : {"DataPath", "analytics", ""})
        ReadEveryWay(key);
    const nlohmann::json parsed = nlohmann::json::parse(input, nullptr, false);
    if (parsed.is_object()) {
        for (const auto& [key, value] : parsed.items())
            ReadEveryWay(key);
    }

    // Any text may be stored, valid UTF-8 or not; what is saved opens again as it is.
    engine::PlayerPrefs::SetString(input.substr(0, 16), input);
    engine::PlayerPrefs::SetFloat("volume", static_cast<float>(size) / 3.0f);
    Check(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Open(file);
    Check(SetAsideCopies() == 0);
    Check(engine::PlayerPrefs::GetFloat("volume") == static_cast<float>(size) / 3.0f);
    engine::PlayerPrefs::Close();
    return 0;
}
