#include "platform/KeyStore.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/FileUtil.h"
#include "engine/Log.h"

namespace platform {
namespace {

// Only the owner may read or write the store.
constexpr unsigned kPrivateMode = 0600;
// A store holds a few short texts; a file past this is not one.
constexpr size_t kMaxFileBytes = 1u << 20;

struct Store {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path file;
    /// False while a file that could not be read (and not be set aside) stands in the way.
    bool writable = true;
};

Store& S() {
    static Store s;
    return s;
}

bool Write() {
    auto& s = S();
    if (s.file.empty()) return true;
    if (!s.writable) return false;
    if (engine::WriteFileAtomically(
            s.file, s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kPrivateMode)) {
        return true;
    }
    engine::Log::Errorf("the key store {} could not be written", s.file.string());
    return false;
}

}  // namespace

void KeyStore::Open(const std::filesystem::path& file) {
    auto& s = S();
    s = Store{};
    s.file = file;
    engine::FileRead read = engine::ReadFileChecked(file, kMaxFileBytes);
    if (read.status == engine::FileStatus::Missing) return;
    if (read.status == engine::FileStatus::NoPermission) {
        // Keys this user may not read now are not lost: nothing is written over them.
        engine::Log::Errorf("the key store {} cannot be read ({}); keys stay in memory this time",
                            file.string(), read.error);
        s.writable = false;
        return;
    }

    bool usable = false;
    if (read.ok()) {
        // A store left readable by others (copied in by hand, an old build) is closed up first.
        if (::chmod(file.c_str(), kPrivateMode) != 0) {
            engine::Log::Warningf("the key store {} could not be made private", file.string());
        }
        nlohmann::json parsed = nlohmann::json::parse(read.text, nullptr, false);
        usable = parsed.is_object();
        if (usable) {
            for (const auto& [name, value] : parsed.items()) {
                if (!value.is_string()) usable = false;
            }
        }
        if (usable) s.values = std::move(parsed);
    } else {
        engine::Log::Errorf("the key store {} cannot be read: {}", file.string(), read.error);
    }
    // Keys that cannot be read are kept: without them the records they protect are lost.
    if (!usable && engine::SetAsideUnreadableFile(file).empty()) s.writable = false;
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
