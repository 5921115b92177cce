#pragma once
// "Data/MissionData": the missions that levels name. In "Desc" every "N" stands for the target.
#include <string>

#include "data/IData.h"
#include "data/MissionType.h"
#include "data/SingletonBase.h"

class MissionData : public IData, public SingletonBase<MissionData> {
public:
    using SingletonBase<MissionData>::Instance;

    MissionType GetMissionType(int id) const { return ParseMissionType(GetProperty("MissionType", id)); }
    /// Description on the level briefing, "N" standing for the target.
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    /// Short description on the in-race mission board.
    const std::string& GetGameDes(int id) const { return GetProperty("GameDes", id); }
    const std::string& GetIcon(int id) const { return GetProperty("Icon", id); }

    /// `text` with every "N" replaced by `target`; a target of 1 takes the singular of the word that
    /// follows it ("Use 1 item", not "Use 1 items").
    static std::string WithTarget(std::string text, int target) {
        const std::string n = std::to_string(target);
        for (size_t p = text.find('N'); p != std::string::npos; p = text.find('N', p + n.size())) {
            text.replace(p, 1, n);
            if (target != 1 || p + n.size() >= text.size() || text[p + n.size()] != ' ') continue;
            const size_t word = p + n.size() + 1;
            size_t end = text.find(' ', word);
            if (end == std::string::npos) end = text.size();
            if (end - word > 1 && text[end - 1] == 's') text.erase(end - 1, 1);
        }
        return text;
    }

private:
    friend class SingletonBase<MissionData>;
    MissionData() { InitData("Data/MissionData"); }
};
