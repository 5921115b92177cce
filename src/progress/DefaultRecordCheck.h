#pragma once
// The release check of the default player record "Data/PlayerData", the record every new player
// starts from: a JSON object holding every key the game reads, each of its kind, with the values
// a new player needs (an owned character that is selected, the first level open, the tutorial
// ahead, no negative counts). `kartrush-sim --check-data` runs it beside the tables' check.
#include <string>
#include <vector>

class DefaultRecordCheck {
public:
    /// One line per fault ("Data/PlayerData, key Item/Coin: ..."); empty when the record is sound.
    static std::vector<std::string> Run();
    /// The same for a record text as if it were the default record.
    static std::vector<std::string> Check(const std::string& text);
};
