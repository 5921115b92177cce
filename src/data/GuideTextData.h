#pragma once
// "Data/GuideTextData": the tutorial's speech bubbles, one row per bubble id. "Text" is what the
// bubble says; "Position" places it in the overlay as four numbers joined by "*" (the first is not
// read; then x, y and z in design units); "XScale" is the horizontal scale of the bubble and of
// its text (-1 turns the bubble's tail to the other side and keeps the text readable); "IsShow"
// is not read.
#include <optional>
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"
#include "engine/Math.h"

class GuideTextData : public IData, public SingletonBase<GuideTextData> {
public:
    using SingletonBase<GuideTextData>::Instance;

    const std::string& GetText(int id) const { return GetProperty("Text", id); }
    /// The bubble's local position; nothing when the cell does not hold four numbers.
    std::optional<engine::Vector3> GetPosition(int id) const {
        const auto parts = GetList<float>("Position", id, '*');
        if (!parts || parts->size() < 4) return std::nullopt;
        return engine::Vector3((*parts)[1], (*parts)[2], (*parts)[3]);
    }
    float GetXScale(int id) const { return GetFloat("XScale", id); }

private:
    friend class SingletonBase<GuideTextData>;
    GuideTextData() { InitData("Data/GuideTextData"); }
};
