/*
 * Keeps two JSON objects: the shipped configuration in originalJsonData and the one in force in
 * jsonData. RefreshJsonData, run by the constructor, loads the shipped copy first, because
 * ReadStored falls back to it when the working copy gives nothing. UpdateJsonData checks an
 * update, merges it over a freshly read copy and only then replaces jsonData; SaveData encrypts
 * jsonData into the file. All of them depend on payVersionName, which names both the resource and
 * the file.
 */
#include "services/PayJsonData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "data/ConvertTool.h"
#include "data/FileTool.h"
#include "data/RewardData.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/DesCode.h"
#include "progress/PlayerData.h"

using json = nlohmann::json;

namespace {

/// A pay version names a resource and a file: only letters and digits are taken.
bool IsSafeName(std::string_view name) {
    // The name is appended to a path, so separators and dots are refused and the file stays
    // directly in the data directory. "LiBaoBai" passes; "a/b", an empty name and one of 65
    // characters do not.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

std::optional<json> ParseObject(std::string_view text) {
    // With exceptions switched off, bad text comes back as a discarded value, which has to be
    // tested before use. Valid JSON that is not an object, such as a list, is refused as well.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

}  // namespace

// ---- loading, updating, saving ----

std::optional<json> PayJsonData::ReadWorkingCopy(std::string_view text, std::string_view password) {
    text = ConvertTool::Trim(text);
    if (text.empty()) return std::nullopt;
    // Plain JSON is tried first, so an unencrypted working copy loads even when there is no
    // password. Only text that is not an object goes to the decryption, whose result must be an
    // object too.
    if (auto plain = ParseObject(text)) return plain;
    if (auto decrypted = DesCode::DecryptDES(text, password)) return ParseObject(*decrypted);
    return std::nullopt;
}

// Needs payVersionName and originalJsonData to be set already. Although const, it can change the
// disk: a damaged working copy is moved aside, which frees its name for a new one.
std::optional<json> PayJsonData::ReadStored(bool& fromWorkingCopy) const {
    fromWorkingCopy = false;
    const engine::FileRead read = FileTool::Read(payVersionName, false);
    if (read.status != engine::FileStatus::Missing) {
        const std::string password = DesCode::PassWord();
        if (read.ok()) {
            if (auto copy = ReadWorkingCopy(read.text, password)) {
                fromWorkingCopy = true;
                return copy;
            }
        }
        // Without a password, an encrypted copy cannot be told from a damaged one, so it counts as
        // closed and stays in place.
        if (read.status == engine::FileStatus::NoPermission || password.empty()) {
            // Not damaged, only closed to this user or this device: left as it is, never saved over.
            engine::Log::Errorf(
                "pay configuration {}: the working copy cannot be read ({}); it is left as it "
                "is and the shipped configuration serves",
                payVersionName, read.ok() ? "no password on this device" : read.error);
        } else {
            // Damaged (cut short, not JSON, a directory or a pipe under its name): kept beside, and
            // the shipped configuration takes its place.
            engine::Log::Errorf(
                "pay configuration {}: the working copy is {}; the shipped configuration "
                "takes its place",
                payVersionName, read.ok() ? "neither JSON nor encrypted JSON" : read.error);
            engine::SetAsideUnreadableFile(FileTool::RootPath() + payVersionName);
        }
    }
    if (originalJsonData.empty()) return std::nullopt;
    return originalJsonData;
}

bool PayJsonData::WorkingCopyLocked() const {
    return FileTool::Read(payVersionName, false).status == engine::FileStatus::NoPermission;
}

void PayJsonData::RefreshJsonData() {
    payVersionName = PlayerData::Instance().GetPayVersionType();
    // Both objects are emptied first, so an early return below leaves no offers of a previously
    // loaded distribution in force.
    jsonData = json::object();
    originalJsonData = json::object();
    if (!IsSafeName(payVersionName)) {
        engine::Log::Errorf("pay configuration: \"{}\" is not a distribution's name; every offer is absent",
                            payVersionName);
        return;
    }
    if (auto text = engine::Resources::LoadText(ResourcePath(payVersionName))) {
        if (auto shipped = ParseObject(*text)) {
            originalJsonData = std::move(*shipped);
        } else {
            engine::Log::Errorf("pay configuration: {} is not a JSON object", ResourcePath(payVersionName));
        }
    } else {
        engine::Log::Errorf("pay configuration: {} is missing", ResourcePath(payVersionName));
    }

    bool fromWorkingCopy = false;
    auto stored = ReadStored(fromWorkingCopy);
    if (!stored) return;  // neither a working copy nor a shipped one: every offer is absent
    jsonData = std::move(*stored);
    if (fromWorkingCopy) {
        // Only keys the working copy lacks are filled in, so values changed by earlier updates
        // survive a newer shipped copy.
        if (!originalJsonData.empty()) PlayerData::CompleteFromDefault(jsonData, originalJsonData);
    } else if (engine::StatFile(FileTool::RootPath() + payVersionName) == engine::FileStatus::Missing) {
        // First use, or a damaged copy was set aside: the shipped copy becomes the working copy.
        SaveData();
    }
}

// Stops at the first bad entry and names it. {"Version": "2", "A": {"x": 1}} passes; a numeric
// Version, a bare value under another key, or an object nested inside "A" is refused.
std::string PayJsonData::CheckUpdate(const json& update) {
    if (!update.is_object() || update.empty()) return "not a JSON object with entries";
    for (const auto& [key, value] : update.items()) {
        bool good = false;
        if (key == "Version") {
            good = value.is_string();
        } else if (value.is_object()) {
            good = true;
            for (const auto& [inner, v] : value.items())
                good = good && PayConfig::IsScalar(v);
        }
        if (!good) {
            engine::Log::Errorf("{}: malformed entry", key);
            return key + ": entry of the wrong form";
        }
    }
    if (!update.contains("Version")) {
        engine::Log::Error("no Version field");
        return "no \"Version\"";
    }
    return {};
}

bool PayJsonData::UpdateJsonData(std::string_view text) {
    if (ConvertTool::Trim(text).empty()) {
        engine::Log::Error("pay configuration update refused: it is empty");
        return false;
    }
    json update = json::parse(text, nullptr, false);
    if (update.is_discarded()) {
        engine::Log::Error("pay configuration update refused: it is not JSON");
        return false;
    }
    // The whole update is checked before anything is merged, so a refused one leaves jsonData as
    // it was.
    if (std::string why = CheckUpdate(update); !why.empty()) {
        engine::Log::Errorf("pay configuration update refused: {}", why);
        return false;
    }
    if (!IsSafeName(payVersionName)) {
        engine::Log::Error("pay configuration update refused: no distribution is in force");
        return false;
    }
    bool fromWorkingCopy = false;
    // The merge starts from the stored file, not from jsonData, and works on a local copy. With
    // neither a working nor a shipped copy it starts from an empty object.
    json stored = ReadStored(fromWorkingCopy).value_or(originalJsonData);
    if (!stored.is_object()) stored = json::object();
    if (!originalJsonData.empty()) PlayerData::CompleteFromDefault(stored, originalJsonData);
    int changed = 0;
    for (const auto& [key, value] : update.items()) {
        json& slot = stored[key];
        // Objects on both sides are merged value by value, and what the update omits stays. Stored
        // {"Version": "1", "A": {"x": 1, "y": 3, "z": 4}} updated with {"Version": "2", "A": {"x":
        // 1, "y": 2}} changes Version and y, so changed is 2 and z remains.
        if (value.is_object() && slot.is_object()) {
            for (const auto& [inner, v] : value.items()) {
                if (!slot.contains(inner) || slot[inner] != v) {
                    slot[inner] = v;
                    ++changed;
                }
            }
        } else if (slot != value) {
            // Reached for texts such as Version, for a new key, whose slot is null until now, and
            // when the two forms differ. The value is replaced whole and counts as one change,
            // however many values it holds.
            slot = value;
            ++changed;
        }
    }
    jsonData = std::move(stored);
    engine::Log::Infof("pay configuration {}: update to version {} changed {} values", payVersionName,
                       GetVersion(), changed);
    SaveData();
    return true;
}

bool PayJsonData::SaveData() const {
    if (!IsSafeName(payVersionName)) return false;
    // Checked on every save, since an update may be merged over the shipped copy while a closed
    // working copy still stands under the name.
    if (WorkingCopyLocked()) {
        engine::Log::Errorf("pay configuration {}: the working copy may not be read; it is not written over",
                            payVersionName);
        return false;
    }
    auto cipher = DesCode::EncryptDES(jsonData.dump(), DesCode::PassWord());
    // Encryption comes before the file is touched, so a failure here cannot cost the existing
    // copy.
    if (!cipher) {
        engine::Log::Errorf("pay configuration {}: cannot be encrypted; the working copy is kept",
                            payVersionName);
        return false;
    }
    try {
        FileTool::createORwriteFile(payVersionName, *cipher);
    } catch (const std::exception& e) {
        engine::Log::Errorf("pay configuration {}: cannot be saved: {}", payVersionName, e.what());
        return false;
    }
    return true;
}
