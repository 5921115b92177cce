#pragma once
// --show-safe-area: the bands of the window outside the safe area tinted and the safe area
// outlined, over everything the game draws, so that a picture of the screen shows where the
// phone's cut-out and home bar would be and that the HUD and the boxes keep clear of them.
#include <array>

#include "engine/Component.h"

namespace engine {
class UISprite;
}

class SafeAreaGuide final : public engine::Component {
public:
    /// Creates the object (kept across scene loads).
    static SafeAreaGuide* Create();
    void LateUpdate() override;

private:
    void Build();
    std::array<engine::UISprite*, 4> bands_{};  // top, bottom, left, right
    std::array<engine::UISprite*, 4> edges_{};  // the safe area's outline, in the same order
};
