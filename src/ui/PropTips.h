#pragma once
// The floating item notices of the race: which item the player hit a car with, which item hit
// the player, and which item a racer used. Each pops up (grows to twice its size and settles),
// stays a second and shrinks away. It follows the player's car's hit events.
#include <string>
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Component.h"
#include "items/PropType.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

class PropTips : public SceneSingletonBase<PropTips> {
public:
    /// Seconds of the pop, the settle, the stay and the shrink.
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kStaySeconds = 1.0f;
    static constexpr float kShrinkSeconds = 0.2f;

    /// One notice: its panel, icon and text (made by the layout on waking).
    struct Panel {
        engine::GameObject* go = nullptr;
        engine::UISprite* icon = nullptr;
        engine::UILabel* text = nullptr;
    };
    Panel typeUseGO, typeBeHit, typeHit;

    PropType lastHit = PropType::None;
    PropType lastBeHit = PropType::None;
    int hitCount = 0;
    int beHitCount = 0;
    /// A notice is on show.
    bool isShowing = false;
    engine::Transform* curTransform = nullptr;

    void Awake() override;
    /// Follows the player's car of the scene (there from the scene's start).
    void Start() override;
    /// The player's weapon of this kind hit a car.
    void ShowHit(PropType type);
    /// A weapon of this kind hit the player.
    void ShowBeHit(PropType type);
    /// The racer of model `carId` used the item `propId`.
    void ShowUse(int carId, int propId);
    /// Every notice away.
    void Recycle();

private:
    void Pop(Panel& panel, const std::string& icon);
    int showing_ = 0;
    std::vector<engine::Subscription> hits_;
};
