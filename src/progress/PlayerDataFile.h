#pragma once
// The player record's file in the data directory: one line, the Base64 text of the record's
// JSON encrypted with the device's password (DesCode). A new player's file is the default record
// "Data/" + file name, written on first start. A stored file that cannot be used is kept beside
// as a dated copy, never overwritten; saving replaces the file only once the new one is complete.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class PlayerDataFile {
public:
    explicit PlayerDataFile(std::string fileName = "PlayerData") : fileName_(std::move(fileName)) {}

    /// The file's name in the data directory, also the default record's name under "Data/".
    const std::string& fileName() const { return fileName_; }

    /// The default record parsed, or an empty object (after logging) when the resource is
    /// missing or broken; the game's data check reports that long before a player sees it.
    nlohmann::json ReadDefault() const;

    /// Records are a few KB; a file past this is not a record and is not read (it is set aside).
    static constexpr size_t kMaxRecordBytes = 4u << 20;

    /// The stored record when the file decrypts to a JSON object. Otherwise nothing: a new
    /// player's file, or one that cannot be used, then holds `defaults` (an unusable file that may
    /// hold anything, a directory or a file too large included, is first set aside). A file this
    /// user may not read, one that cannot be set aside, or any file when the device has no
    /// password, is left untouched, and nothing is written until the next start.
    std::optional<nlohmann::json> Load(const nlohmann::json& defaults);

    /// Writes the record, encrypted; false (the old file kept) when it could not be encrypted or
    /// written, or when the last Load left a stored record that must not be written over.
    bool Write(const nlohmann::json& record);
    /// Why the last Write failed, in words for the player; empty after one that succeeded.
    const std::string& writeProblem() const { return writeProblem_; }

    /// What the player should be told about the last Load, in words for the screen; empty when
    /// the record was read, or a new player's was made.
    const std::string& problem() const { return problem_; }
    /// Whether Write may replace the file.
    bool writable() const { return writable_; }

private:
    void Refuse(std::string_view problem);

    std::string fileName_;
    std::string problem_;
    std::string writeProblem_;
    bool writable_ = true;
};
