#pragma once
// "Data/SignInData": the gifts of the seven days of the sign-in cycle; the row id is the day (1 to
// 7). A day's "RewardId" lists its rewards joined by "|", each a reward entry: one reward
// id of RewardData ("5", granting "RewardCount" of that reward's item kind), or a racer as
// "model^fallback" (the racer's model id, and the reward id granted instead when a racer of that
// kind is already owned). "RewardCount" holds the amount of each reward, same order.
#include <optional>
#include <string>
#include <vector>

#include "data/IData.h"
#include "data/SingletonBase.h"

class SignInData : public IData, public SingletonBase<SignInData> {
public:
    using SingletonBase<SignInData>::Instance;

    /// Days of the cycle.
    static constexpr int kDays = 7;
    /// Gifts a day may hold (the rows of its tile).
    static constexpr int kGiftsPerDay = 3;

    /// The day's reward entries; nothing when the cell is empty.
    std::optional<std::vector<std::string>> GetRewardIdArr(int id) const {
        return GetList<std::string>("RewardId", id, '|');
    }
    std::optional<std::vector<int>> GetRewardCountArr(int id) const {
        return GetList<int>("RewardCount", id, '|');
    }
    const std::string& GetTitle(int id) const { return GetProperty("Title", id); }

private:
    friend class SingletonBase<SignInData>;
    SignInData() { InitData("Data/SignInData"); }
};
