#include "platform/DeviceId.h"

#include <random>
#include <string_view>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "platform/KeyStore.h"

namespace platform {
namespace {

constexpr const char* kGeneratedIdKey = "DeviceId";
constexpr size_t kMinLength = 8;

/// A usable id: at least 8 visible ASCII characters.
bool IsUsable(std::string_view id) {
    if (id.size() < kMinLength) return false;
    for (char c : id) {
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

std::string ReadFirstLine(const std::filesystem::path& file) {
    // A machine id is one short line; anything that is not a small regular file is no id.
    engine::FileRead read = engine::ReadFileChecked(file, 4096);
    if (!read.ok()) return {};
    std::string line = read.text.substr(0, read.text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

/// 32 lower-case hex digits from the system's random source.
std::string MakeId() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = source();
        for (int j = 0; j < 8; ++j) {
            id += kHex[bits & 0xF];
            bits >>= 4;
        }
    }
    return id;
}

}  // namespace

std::string DeviceUniqueIdentifier(const std::filesystem::path& machineIdFile) {
    if (!machineIdFile.empty()) {
        std::string id = ReadFirstLine(machineIdFile);
        if (IsUsable(id)) return id;
    }
    if (auto kept = KeyStore::GetString(kGeneratedIdKey); kept && IsUsable(*kept)) return *kept;
    std::string id = MakeId();
    if (!KeyStore::SetString(kGeneratedIdKey, id)) {
        engine::Log::Warning("the device id could not be kept; records written now may not open next time");
    }
    return id;
}

}  // namespace platform
