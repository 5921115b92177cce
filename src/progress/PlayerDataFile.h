#pragma once
// The player record's file in the data directory: one line, the Base64 text of the record's
// JSON encrypted with the device's password (DesCode). A new player's file is the default record
// "Data/" + file name, written on first start. A stored file that cannot be used is kept beside
// as a dated copy, never overwritten; saving replaces the file only once the new one is complete.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class PlayerDataFile {
public:
    explicit PlayerDataFile(std::string fileName = "PlayerData") : fileName_(std::move(fileName)) {}

    /// The file's name in the data directory, also the default record's name under "Data/".
    const std::string& fileName() const { return fileName_; }

    /// The default record parsed, or an empty object (after logging) when the resource is
    /// missing or broken; the game's data check reports that long before a player sees it.
    nlohmann::json ReadDefault() const;

    /// The stored record when the file decrypts to a JSON object. Otherwise nothing: a new
    /// player's file, or one that cannot be used, then holds `defaults` (an unusable file that may
    /// hold anything is first set aside; one that cannot be set aside stays as it is). Without
    /// the device's password the file is left untouched.
    std::optional<nlohmann::json> Load(const nlohmann::json& defaults) const;

    /// Writes the record, encrypted; false (the old file kept) when it could not be encrypted or
    /// written.
    bool Write(const nlohmann::json& record) const;

private:
    std::string fileName_;
};
