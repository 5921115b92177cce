#pragma once
// The race's coin icons and text banners. For now it keeps what it was asked to show (the last
// banner text, how many banners and flying coins); the UI animation comes with the HUD.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

class DropItemManage : public engine::Component {
public:
    static inline DropItemManage* Instance = nullptr;

    std::string lastBanner;
    int bannerCount = 0;
    int droppedCoinCount = 0;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    /// `count` coin icons fly from the screen point of `worldPos` to the coin counter.
    void DropCoin(const engine::Vector3& /*worldPos*/, int count) { droppedCoinCount += count; }
    /// Elimination banner for the car of model `playerID`.
    void ShowWeedOut(int /*playerID*/) { ShowLabel("INVINCIBLE"); }
    void ShowCircleCount(int count) { ShowLabel(std::to_string(count)); }
    void ShowCircleCount(std::string_view text) { ShowLabel(text); }
    void ShowGetColorEgg() { ShowLabel("Egg treasure"); }

private:
    void ShowLabel(std::string_view text) {
        lastBanner = text;
        ++bannerCount;
    }
};
