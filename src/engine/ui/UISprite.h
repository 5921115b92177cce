#pragma once
// A picture from the UI atlas, by sprite name: stretched, nine-sliced (corners keep their
// size), or filled (a share of it shown: bars, cool-down dials).
#include <string>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial360 };

    UISprite() = default;
    explicit UISprite(std::string spriteName) : spriteName_(std::move(spriteName)) {}

    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);
    /// The atlas entry (drawn on first use); nullptr when no sprite has this name.
    const Sprite* sprite() const;
    /// Size to the picture's own size.
    void MakePixelPerfect();

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    /// 0..1 of the picture shown when filled.
    float fillAmount = 1.0f;
    /// Fills from the right (or top, or counter-clockwise) instead.
    bool invertFill = false;
    bool flipHorizontally = false;
    bool flipVertically = false;

    void Fill(UIGeometry& out) override;
    bool HasContent() const override { return sprite() != nullptr; }

private:
    std::string spriteName_;
    mutable const Sprite* cached_ = nullptr;
    mutable int cachedGeneration_ = -1;
};

}  // namespace engine
