#pragma once
// The one dimming background of a scene, placed behind the current box: a plain dark plate, a
// background picture, or both, faded to the strength of the box's tier and moved to the tier's
// layer and draw order (above every lower tier, below the box). The picture is mirrored behind
// the level briefing and the character screen.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UIModuleTable.h"

namespace engine {
class UISprite;
}

class TranslucentUIMaskManager : public engine::Component {
public:
    static inline engine::Ref<TranslucentUIMaskManager> Instance;

    engine::Ref<engine::GameObject> blackBg;
    engine::Ref<engine::GameObject> imgBG;
    engine::UISprite* blackRenderer = nullptr;
    engine::UISprite* imgRenderer = nullptr;
    MaskType maskType = MaskType::ImageBG;
    int layer = 5;
    int sortingOrder = 0;
    /// Target colour of the running fade.
    engine::Color color = engine::Color(1, 1, 1, 0);
    engine::Color hideColor = engine::Color(1, 1, 1, 0);
    engine::Color showColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    engine::Vector3 leftScale{1, 1, 1};
    engine::Vector3 rightScale{-1, 1, 1};
    /// How much the picture grows to cover a screen of another shape than 5:3.
    float diffScreenScale = 1.0f;

    /// Sprite names and the picture's size at 5:3 (design units).
    static constexpr const char* kPlateSprite = "mask_plate";
    static constexpr const char* kPictureSprite = "mask_picture";
    static constexpr float kPictureWidth = 1200.0f, kPictureHeight = 720.0f;

    void Init();
    /// The picture's scale that covers the window as it is now (its aspect against 5:3).
    static float ScaleForScreen();
    /// Dims for this module, fading over `showTime` seconds.
    void Show(UISceneModuleType dialogType, float showTime);
    /// Moves the plain plate to a layer.
    void SetLayer(int newLayer);
    void OnDestroy() override;
    /// Builds the mask object (the "TranslucentUIMask" template).
    static engine::GameObject* Build(engine::Transform* parent);

private:
    void Fade(engine::UISprite* sprite, const char* tag, float seconds);
};
