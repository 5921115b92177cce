#include "progress/PlayerDataFile.h"

#include <exception>
#include <filesystem>

#include "data/FileTool.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/DesCode.h"
#include "progress/MiniJson.h"

namespace {

using json = nlohmann::json;

// What the player is told (once, on the main menu) when the stored record could not be used.
constexpr const char* kNotPermitted =
    "Your saved progress could not be opened: this account may not read it. This game will not be saved.";
constexpr const char* kNoPassword =
    "Your saved progress cannot be opened on this device. This game will not be saved.";
constexpr const char* kNotSetAside =
    "Your saved progress could not be read and was left as it is. This game will not be saved.";
constexpr const char* kSetAside = "Your saved progress could not be read, so a new game was started.";
// A save that failed: the game plays on, and tries again at the next save.
constexpr const char* kNotSaved = "Your progress could not be saved: ";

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

std::optional<json> PlayerDataFile::Load(const json& defaults) {
    problem_.clear();
    writable_ = true;
    engine::FileRead read = FileTool::Read(fileName_, true, kMaxRecordBytes);
    if (read.status == engine::FileStatus::Missing) {
        // A new player: the default record, written at once.
        Write(defaults);
        return std::nullopt;
    }
    if (read.status == engine::FileStatus::NoPermission) {
        // Not broken, only closed to this user (a copy made by another account, a changed mode):
        // it stays as it is, and nothing is saved over it while the game plays on in memory.
        engine::Log::Errorf("PlayerData: the stored record may not be read ({}); this game is not saved",
                            read.error);
        Refuse(kNotPermitted);
        return std::nullopt;
    }

    std::string password = DesCode::PassWord();
    if (password.empty()) {
        // Without the device's password the stored record cannot be read, through no fault of its
        // own: play on the default and leave the file alone (saving cannot encrypt either).
        engine::Log::Error(
            "PlayerData: no record password on this device; the stored record is left untouched");
        Refuse(kNoPassword);
        return std::nullopt;
    }

    if (!read.ok()) engine::Log::Errorf("PlayerData: the stored record cannot be read: {}", read.error);
    const std::string& line = read.text;
    std::optional<json> record;
    if (read.ok()) {
        if (auto plain = DesCode::DecryptDES(line, password)) {
            record = MiniJson::Deserialize(*plain);
            if (record && !record->is_object()) record.reset();
        }
    }

    bool blank = read.ok() && (line.empty() || Lower(line) == "null");
    if (record && !blank) return record;

    // The stored record is unusable. Unless it holds nothing, it is kept beside the new one: it
    // may be a record of this player that only this device's lost password opens.
    if (!blank) {
        engine::Log::Errorf("PlayerData: the stored record cannot be read; starting from the default record");
        std::filesystem::path copy = engine::SetAsideUnreadableFile(FileTool::RootPath() + fileName_);
        if (copy.empty()) {
            engine::Log::Error(
                "PlayerData: the unreadable record stays in place; nothing is written over it");
            Refuse(kNotSetAside);
            return std::nullopt;
        }
        problem_ = std::string(kSetAside) + " It is kept as " + copy.filename().string() + ".";
    }
    Write(defaults);
    return std::nullopt;
}

void PlayerDataFile::Refuse(std::string_view problem) {
    problem_ = problem;
    writable_ = false;
}

bool PlayerDataFile::Write(const json& record) {
    writeProblem_.clear();
    if (!writable_) {
        writeProblem_ = problem_;
        return false;
    }
    auto cipher = DesCode::EncryptDES(MiniJson::Serialize(record), DesCode::PassWord());
    if (!cipher) {
        // An empty line would read back as no record at all: keep the old file instead.
        engine::Log::Error("PlayerData: the record could not be encrypted; the saved record is kept");
        writeProblem_ = std::string(kNotSaved) + "it could not be encrypted on this device.";
        return false;
    }
    std::string why;
    if (!FileTool::Write(fileName_, *cipher, why)) {
        engine::Log::Errorf("PlayerData: the record could not be saved to {}{}: {}", FileTool::RootPath(),
                            fileName_, why);
        writeProblem_ = std::string(kNotSaved) + why + " (" + FileTool::RootPath() + fileName_ + ").";
        return false;
    }
    return true;
}
