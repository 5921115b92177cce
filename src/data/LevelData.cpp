/*
 * Reads a level's star gifts in three steps: GetLevelAwardStar fetches the raw cell,
 * GetLevelAwardList parses it into pairs of reward id and count, and GetLevelAwardStarStr joins
 * those pairs with details from RewardData.
 */
#include "data/LevelData.h"

#include "data/ItemType.h"
#include "data/RewardData.h"

const std::string& LevelData::GetLevelAwardStar(int starNum, int id) const {
    // A starNum of 3 reads "LevelAward3Star"; a number without such a column gives empty text,
    // hence an empty list.
    std::string column = "LevelAward" + std::to_string(starNum) + "Star";
    return GetProperty(column, id);
}

std::vector<std::pair<int, int>> LevelData::GetLevelAwardList(int starNum, int id) const {
    std::vector<std::pair<int, int>> out;
    const std::string& text = GetLevelAwardStar(starNum, id);
    if (text.empty()) return out;
    // "12=1|30=5" becomes (12, 1) and (30, 5), in text order.
    ConvertTool::ForEachPiece(text, '|', [&](std::string_view entry) {
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos) {
            throw FormatError(FileName + ": star gift entry \"" + std::string(entry) + "\" of level " +
                              std::to_string(id) + " lacks \"=\"");
        }
        out.emplace_back(ConvertTool::ParseInt(entry.substr(0, eq)),
                         ConvertTool::ParseInt(entry.substr(eq + 1)));
    });
    return out;
}

std::string LevelData::GetLevelAwardStarStr(int starNum, int id) const {
    std::string out;
    const RewardData& rewards = RewardData::Instance();
    for (const auto& [rewardId, count] : GetLevelAwardList(starNum, id)) {
        // Gifts are separated by "|", and each is written as name=type=icon=count.
        if (!out.empty()) out += '|';
        out += rewards.GetName(rewardId);
        out += '=';
        out += ItemTypeName(rewards.GetItemType(rewardId));
        out += '=';
        out += rewards.GetIconName(rewardId);
        out += '=';
        out += std::to_string(count);
    }
    return out;
}
