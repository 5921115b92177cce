/*
 * Checks two tables and gathers what is wrong in a list instead of stopping at the first fault.
 * Load reads a table afresh; if that fails it records one fault for the whole file and returns
 * null, which ends the check. Inside a row, a failure that later tests depend on skips the rest of
 * that row or gift, while independent faults add up. Conversions run in try blocks so that one
 * unreadable cell does not hide the faults after it.
 */
#include "data/FirstDaysDataCheck.h"

#include <cmath>
#include <exception>
#include <string>

#include "data/ConvertTool.h"
#include "data/GuideTextData.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/RewardData.h"
#include "data/SignInData.h"

namespace {

struct Faults {
    std::vector<DataCheck::Fault> list;
    // Row 0 stands for the whole table and becomes "", while row 3 becomes "3".
    void Add(const std::string& file, int row, const std::string& column, const std::string& what) {
        list.push_back({file, row > 0 ? std::to_string(row) : "", column, what});
    }
};

/// The table, or a fault for the whole file when it cannot be read.
template <typename T>
const T* Load(Faults& f, const char* path) {
    // Dropping the instance first makes Instance() load the table again. The returned pointer
    // refers to the shared instance, not to a copy, so the table must not be reset while a check
    // still uses it.
    T::ResetInstance();
    try {
        return &T::Instance();
    } catch (const std::exception& e) {
        f.Add(path, 0, "", e.what());
        return nullptr;
    }
}

bool HasReward(int id) {
    const RewardData& rewards = RewardData::Instance();
    // Loading stores a cell for each column of a row, even an empty one, so one column is enough
    // to prove that the row exists. HasCell also logs nothing on a miss, unlike GetProperty.
    return rewards.HasCell("ItemType", std::to_string(id));
}

/// The bubbles the tutorial opens: its steps with a bubble, and the HUD's item hint.
constexpr int kBubbleIds[] = {1, 2, 3, 4, 8, 9, 10, 11, 12, 15};

}  // namespace

std::vector<DataCheck::Fault> CheckSignInData() {
    Faults f;
    const SignInData* table = Load<SignInData>(f, "Data/SignInData");
    if (!table) return f.list;
    const std::string& file = table->FileName;
    try {
        // Tried here because HasReward uses this table below outside a try block, where a load
        // error would escape the whole check.
        RewardData::Instance();
    } catch (const std::exception&) {
        return f.list;  // the main check reports the reward table
    }
    // The count and the ids are tested separately. Eight rows with ids 1 to 8 fail only here;
    // seven rows with 8 in place of 7 pass here and fail in the loop at day 7.
    if (table->DataRow != SignInData::kDays)
        f.Add(file, 0, "", "must have a row per day of the cycle, 7, has " + std::to_string(table->DataRow));
    for (int day = 1; day <= SignInData::kDays; ++day) {
        if (!table->HasCell("RewardId", std::to_string(day))) {
            f.Add(file, day, "Id", "the days must run from 1 to 7");
            continue;
        }
        if (table->GetTitle(day).empty()) f.Add(file, day, "Title", "a day needs its caption");
        std::optional<std::vector<std::string>> entries;
        std::optional<std::vector<int>> counts;
        try {
            entries = table->GetRewardIdArr(day);
            counts = table->GetRewardCountArr(day);
        } catch (const std::exception& e) {
            f.Add(file, day, "RewardCount", e.what());
            continue;
        }
        if (!entries || entries->empty()) {
            f.Add(file, day, "RewardId", "a day without a gift");
            continue;
        }
        // The loop goes on after this fault, so the surplus gifts are still checked one by one.
        if (static_cast<int>(entries->size()) > SignInData::kGiftsPerDay)
            f.Add(file, day, "RewardId",
                  "more gifts than a day tile shows (" + std::to_string(SignInData::kGiftsPerDay) + ")");
        // Equal sizes are also what keeps (*counts)[i] in range in the loop below.
        if (!counts || counts->size() != entries->size()) {
            f.Add(file, day, "RewardCount", "needs one amount per gift");
            continue;
        }
        for (size_t i = 0; i < entries->size(); ++i) {
            const std::string& entry = (*entries)[i];
            std::optional<std::vector<int>> ids;
            try {
                // "5" gives {5}, a reward alone; "1203^5" gives {1203, 5}, racer 1203 and reward
                // 5. An entry that does not convert leaves ids empty and gets the same fault as
                // "1^2^3", which has three parts.
                ids = ConvertTool::StringToAnyTypeArray<int>(entry, '^');
            } catch (const std::exception&) {
            }
            if (!ids || ids->empty() || ids->size() > 2) {
                f.Add(file, day, "RewardId",
                      "\"" + entry + "\" is neither a reward id nor a racer and a reward joined by \"^\"");
                continue;
            }
            if ((*counts)[i] <= 0) f.Add(file, day, "RewardCount", "amounts must be above 0");
            // The reward is the last number in both forms, so back() serves with or without a
            // racer.
            if (!HasReward(ids->back()))
                f.Add(file, day, "RewardId", "no reward " + std::to_string(ids->back()));
            if (ids->size() == 2) {
                const int model = ids->front();
                bool known = false;
                try {
                    // The level is tested first: 1200 % 100 is 0, so 1200 is refused without
                    // asking ModelData, while 1203 gives 3 and then needs a name. An exception
                    // leaves known false and is reported as a missing racer.
                    known =
                        IDTool::GetModelLevel(model) >= 1 && !ModelData::Instance().GetName(model).empty();
                } catch (const std::exception&) {
                }
                if (!known) f.Add(file, day, "RewardId", "no racer " + std::to_string(model) + " to give");
            }
        }
    }
    return f.list;
}

// Starts from the ids in kBubbleIds, not from the rows of the table, so rows with other ids are
// not examined. Words, position and scale are tested independently, and one bubble can yield three
// faults.
std::vector<DataCheck::Fault> CheckGuideTextData() {
    Faults f;
    const GuideTextData* table = Load<GuideTextData>(f, "Data/GuideTextData");
    if (!table) return f.list;
    const std::string& file = table->FileName;
    for (int id : kBubbleIds) {
        if (!table->HasCell("Text", std::to_string(id))) {
            f.Add(file, id, "Id", "the tutorial opens this bubble");
            continue;
        }
        if (table->GetText(id).empty()) f.Add(file, id, "Text", "a bubble needs its words");
        std::optional<engine::Vector3> at;
        try {
            // An unreadable number throws and too few numbers give nothing; both leave at empty
            // and end in the same fault.
            at = table->GetPosition(id);
        } catch (const std::exception&) {
        }
        // The limits are half of 1280 and 720, measured both ways from the centre. An x of 640 or
        // -640 still passes, 641 does not; z is not tested.
        if (!at) {
            f.Add(file, id, "Position", "must be four numbers joined by \"*\"");
        } else if (std::abs(at->x) > 640.0f || std::abs(at->y) > 360.0f) {
            f.Add(file, id, "Position", "lies off the 1280 x 720 screen");
        }
        try {
            // The absolute value lets a mirrored bubble with scale -1 pass, while 0.05 and -0.05
            // fail.
            if (std::abs(table->GetXScale(id)) < 0.1f) f.Add(file, id, "XScale", "a bubble of no width");
        } catch (const std::exception& e) {
            f.Add(file, id, "XScale", e.what());
        }
    }
    return f.list;
}
