#include "platform/KeyStore.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/DataDirectory.h"

namespace platform {
namespace {

// Only the owner may read or write the store.
constexpr unsigned kPrivateMode = 0600;

struct Store {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path file;
};

Store& S() {
    static Store s;
    return s;
}

bool Write() {
    auto& s = S();
    if (s.file.empty()) return true;
    if (engine::WriteFileAtomically(s.file, s.values.dump(), kPrivateMode)) return true;
    engine::Log::Errorf("the key store {} could not be written", s.file.string());
    return false;
}

}  // namespace

void KeyStore::Open(const std::filesystem::path& file) {
    auto& s = S();
    s.file = file;
    s.values = nlohmann::json::object();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;

    // A store left readable by others (copied in by hand, an old build) is closed up first.
    if (::chmod(file.c_str(), kPrivateMode) != 0) {
        engine::Log::Warningf("the key store {} could not be made private", file.string());
    }
    auto text = engine::Resources::ReadFile(file);
    nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool usable = parsed.is_object();
    if (usable) {
        for (const auto& [name, value] : parsed.items()) {
            if (!value.is_string()) usable = false;
        }
    }
    if (usable) {
        s.values = std::move(parsed);
    } else {
        // Keys that cannot be read are kept: without them the records they protect are lost.
        SetAsideUnreadableFile(file);
    }
}

void KeyStore::Close() {
    S() = Store{};
}

std::optional<std::string> KeyStore::GetString(std::string_view name) {
    const auto& values = S().values;
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->get<std::string>();
}

bool KeyStore::SetString(std::string_view name, std::string_view value) {
    S().values[std::string(name)] = std::string(value);
    return Write();
}

bool KeyStore::DeleteKey(std::string_view name) {
    if (S().values.erase(std::string(name)) == 0) return true;
    return Write();
}

}  // namespace platform
