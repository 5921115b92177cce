#include "progress/PlayerDataFile.h"

#include <exception>

#include "data/FileTool.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/DataDirectory.h"
#include "progress/DesCode.h"
#include "progress/MiniJson.h"

namespace {

using json = nlohmann::json;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

json PlayerDataFile::ReadDefault() const {
    std::string path = "Data/" + fileName_;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Errorf("PlayerData: the default record {} is missing", path);
        return json::object();
    }
    auto parsed = MiniJson::Deserialize(*text);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Errorf("PlayerData: the default record {} is not a JSON object", path);
        return json::object();
    }
    return std::move(*parsed);
}

std::optional<json> PlayerDataFile::Load(const json& defaults) const {
    if (!FileTool::IsFileExists(fileName_)) {
        // A new player: the default record, written at once.
        Write(defaults);
        return std::nullopt;
    }

    std::string password = DesCode::PassWord();
    if (password.empty()) {
        // Without the device's password the stored record cannot be read, through no fault of its
        // own: play on the default and leave the file alone (saving cannot encrypt either).
        engine::Log::Error(
            "PlayerData: no record password on this device; the stored record is left untouched");
        return std::nullopt;
    }

    std::string line;
    bool readable = true;
    try {
        line = FileTool::ReadFile(fileName_, true);
    } catch (const std::exception& e) {
        engine::Log::Errorf("PlayerData: {}", e.what());
        readable = false;
    }
    std::optional<json> record;
    if (auto plain = DesCode::DecryptDES(line, password)) {
        record = MiniJson::Deserialize(*plain);
        if (record && !record->is_object()) record.reset();
    }

    bool blank = line.empty() || Lower(line) == "null";
    if (record && !blank) return record;

    // The stored record is unusable. Unless it holds nothing, it is kept beside the new one: it
    // may be a record of this player that only this device's lost password opens.
    if (!blank || !readable) {
        engine::Log::Errorf("PlayerData: the stored record cannot be read; starting from the default record");
        if (platform::SetAsideUnreadableFile(FileTool::RootPath() + fileName_).empty()) {
            engine::Log::Error(
                "PlayerData: the unreadable record stays in place; nothing is written over it");
            return std::nullopt;
        }
    }
    Write(defaults);
    return std::nullopt;
}

bool PlayerDataFile::Write(const json& record) const {
    auto cipher = DesCode::EncryptDES(MiniJson::Serialize(record), DesCode::PassWord());
    if (!cipher) {
        // An empty line would read back as no record at all: keep the old file instead.
        engine::Log::Error("PlayerData: the record could not be encrypted; the saved record is kept");
        return false;
    }
    try {
        FileTool::createORwriteFile(fileName_, *cipher);
    } catch (const std::exception& e) {
        engine::Log::Errorf("PlayerData: the record could not be saved: {}", e.what());
        return false;
    }
    return true;
}
