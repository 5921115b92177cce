/*
 * Hands out an activity entry's cells by row id: the private constructor loads the table, and the
 * getters look cells up through the inherited GetProperty.
 */
#pragma once
// "Data/ActivityData": activity list entries.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class ActivityData : public IData, public SingletonBase<ActivityData> {
public:
    using SingletonBase<ActivityData>::Instance;

    const std::string& GetTitle(int id) const { return GetProperty("Title", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    // Comes back as plain text, with no conversion to a type.
    const std::string& GetSceneModuleType(int id) const { return GetProperty("SceneModuleType", id); }

private:
    friend class SingletonBase<ActivityData>;
    ActivityData() { InitData("Data/ActivityData"); }
};
