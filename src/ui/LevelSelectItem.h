#pragma once
// One button of the level map ("LevelItem" in the pool "UIItemsPool"): the round button, the
// level's icon (or its grey form while locked), up to three stars and the level number. A locked
// level ignores taps.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

class LevelSelectItem : public engine::Component {
public:
    /// How a level stands for the player.
    enum class State { Cleared, Current, Locked };

    int levelId = 1;
    bool lockFlag = false;
    State state = State::Locked;
    /// The best stars of a cleared level.
    int stars = 0;

    engine::Ref<engine::UISprite> headImage, greyHeadImage, bgImage;
    engine::Ref<engine::Transform> starHolder;
    engine::Ref<engine::UILabel> levelText;
    engine::Ref<engine::GameObject> glow;

    /// Shows level `level` as the player stands to it: `challengeLevel` is the first level not
    /// cleared, `levelStars` the stars recorded for it (empty: none recorded).
    void Setup(int level, int challengeLevel, const std::vector<int>& levelStars, const std::string& icon);
    void LevelOnClick();
    /// "01" .. "09", then "10", "11", ...
    static std::string LevelText(int level);
};

/// Registers the template "LevelItem".
void RegisterLevelItemTemplate();
