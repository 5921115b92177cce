#pragma once
// The race's coin icons and text banners, in the HUD's space. A coin the player collects sends
// an icon flying from the coin's screen point to the coin counter; banners (lap, last lap,
// elimination, colour egg) slide in from the left, pause and slide out to the right. Both come
// from "DropItemPool" and go back to it. Also the draw of a random item box.
#include <string>
#include <string_view>

#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SpawnPool;
class Camera;
class UILabel;
}  // namespace engine

class DropItemManage : public SceneSingletonBase<DropItemManage> {
public:
    engine::SpawnPool* dropItemPool = nullptr;
    /// The HUD's canvas node (the scene object "UICanvas", else this object).
    engine::Transform* uiCanva = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* mainCamera = nullptr;
    /// Where the flying coins land: the coin counter of the HUD (which hands it over), while it
    /// is shown.
    engine::Ref<engine::Transform> coinCounter;

    /// The last banner text, and banners and flying coins shown in this race.
    std::string lastBanner;
    int bannerCount = 0;
    int droppedCoinCount = 0;
    void Start() override;

    /// `count` coin icons fly from the screen point of `worldPos` to the coin counter.
    void DropCoin(const engine::Vector3& worldPos, int count);
    /// A world point in the HUD's space (the origin when the cameras are missing).
    engine::Vector3 GetUIPos(const engine::Vector3& worldPos) const;
    /// Elimination banner for the car of model `playerID`.
    void ShowWeedOut(int playerID);
    void ShowCircleCount(int count);
    void ShowCircleCount(std::string_view text);
    void ShowGetColorEgg();
    /// A random box's item: r uniform in 1..100, the first prop 14..25 whose running sum of
    /// rates x 100 (the player's or the opponents' column) reaches r; 14 when none does.
    static int GetRandomPropId(bool isPlayer);
    void Recycle(engine::GameObject* item);

private:
    void ShowBanner(std::string_view text);
    void FindScene();
};

/// A coin icon flying to the coin counter.
class DropCoinItem : public engine::Component {
public:
    /// HUD units: the coin counter (where a HUD without a counter would have it), the first hop's reach, and
    /// the seconds of each move.
    static inline const engine::Vector3 kBarPos{296.0f, 327.0f, 0.0f};
    static constexpr float kHop = 40.0f;
    static constexpr float kMoveSeconds = 0.6f;

    engine::UILabel* coutText = nullptr;

    /// Hides the count, hops out by a random 40..80 up and right, then flies to the counter.
    void ShowOneAndMoveToBar();
    void Update() override;

private:
    engine::Vector3 from_{0.0f}, to_{0.0f};
    float elapsed_ = 0.0f;
    int phase_ = 0;  // 0 idle, 1 hop, 2 to the counter
};

/// A text banner across the middle of the HUD.
class ShowLabel : public engine::Component {
public:
    /// HUD units from the centre where it enters and leaves; seconds in, held, out.
    static constexpr float kEdge = 600.0f;
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kHoldSeconds = 0.8f;

    engine::UILabel* coutText = nullptr;

    void Show(std::string_view text);
    void Update() override;

private:
    float elapsed_ = 0.0f;
    bool showing_ = false;
};
