/*
 * Builds the dimming mask and fades it for the box being opened. Build creates the plate and the
 * picture in the hidden colour, and Init must then cache their sprites, since Show does nothing
 * without them. Show turns the module's table entry into a mask type, colour, layer and draw
 * order, which stay in the members for later calls, and hands the colour change to Fade.
 */
#include "ui/TranslucentUIMaskManager.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UISprite.h"

namespace {

constexpr float kFiveByThree = 1.6666666f;

struct Tier {
    int layer, order;
};

// Clear and Unchanged have no tier of their own; Show deals with both before it calls this.
Tier TierOf(MaskTier t) {
    switch (t) {
        case MaskTier::Tier1:
            return {11, 20};
        case MaskTier::Tier2:
            return {12, 40};
        case MaskTier::Tier3:
            return {13, 60};
        case MaskTier::Tier4:
            return {14, 80};
        default:
            return {-1, 0};
    }
}

}  // namespace

engine::GameObject* TranslucentUIMaskManager::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TranslucentUIMask", parent);
    root->SetLayer(5);
    auto* mask = root->AddComponent<TranslucentUIMaskManager>();
    engine::GameObject* plate = engine::GameObject::Create("BlackBg", root->transform());
    auto* ps = plate->AddComponent<engine::UISprite>(kPlateSprite);
    ps->type = engine::UISprite::Type::Sliced;
    // Wider and taller than any screen the game runs on.
    ps->size = {6000.0f, 3000.0f};
    engine::GameObject* picture = engine::GameObject::Create("ImgBG", root->transform());
    auto* is = picture->AddComponent<engine::UISprite>(kPictureSprite);
    is->size = {kPictureWidth, kPictureHeight};
    for (engine::GameObject* go : {plate, picture}) {
        go->SetLayer(5);
        go->GetComponent<engine::UISprite>()->color = mask->hideColor;
    }
    mask->blackBg = plate;
    mask->imgBG = picture;
    return root;
}

void TranslucentUIMaskManager::Init() {
    Instance = this;
    gameObject()->SetActive(true);
    blackBg->SetActive(false);
    imgBG->SetActive(false);
    blackRenderer = blackBg->GetComponent<engine::UISprite>();
    imgRenderer = imgBG->GetComponent<engine::UISprite>();
    transform()->SetLocalPosition({0, 0, 0});
    diffScreenScale = ScaleForScreen();
}

// The result is never below 1, because the larger aspect is always divided by the smaller. A 2000
// x 1000 window gives 2 / 1.667 = 1.2, and a 1000 x 2000 one gives 1.667 / 0.5, about 3.33. If the
// window reaches 750 units from the centre sideways, the width alone asks for 1500 / 1200 = 1.25,
// and the largest of the three values wins.
float TranslucentUIMaskManager::ScaleForScreen() {
    const float a = static_cast<float>(engine::Screen::width()) /
                    static_cast<float>(std::max(engine::Screen::height(), 1));
    const float byAspect = a >= kFiveByThree ? a / kFiveByThree : kFiveByThree / a;
    // That covers a window without insets; with them the window reaches further around the
    // design space's centre, where the picture sits.
    const engine::Vector2 half = glm::max(-engine::Screen::windowMin(), engine::Screen::windowMax());
    return std::max({byAspect, 2.0f * half.x / kPictureWidth, 2.0f * half.y / kPictureHeight});
}

void TranslucentUIMaskManager::OnDestroy() {
    // A newer mask may have taken over Instance in its Init; its reference must survive this one's
    // destruction.
    if (Instance.get() == this) Instance.reset();
}

void TranslucentUIMaskManager::Fade(engine::UISprite* sprite, const char* tag, float seconds) {
    // Stops the previous fade of this sprite first, or two tweens would write its colour at once.
    // The new one starts from the colour the sprite has now, so an interrupted fade goes on
    // without a jump.
    engine::Tweens::KillByTag(tag);
    engine::Tweens::ColorFrom([sprite] { return sprite->color; }, color, seconds,
                              [sprite](engine::Color c) { sprite->color = c; })
        .SetTag(tag)
        .SetTarget(sprite)
        .SetIgnorePauseAll(true);
}

void TranslucentUIMaskManager::Show(UISceneModuleType dialogType, float showTime) {
    if (!blackRenderer || !imgRenderer) return;
    const UIModuleInfo& info = ModuleInfo(dialogType);
    // An Unchanged module keeps the type, colour, layer and order of the last call, and these are
    // applied again below.
    if (info.maskTier != MaskTier::Unchanged) {
        maskType = info.maskType;
        // Clear leaves `layer` as it was; just the colour and the order are reset.
        if (info.maskTier == MaskTier::Clear) {
            color = hideColor;
            sortingOrder = 0;
        } else {
            const Tier t = TierOf(info.maskTier);
            color = showColor;
            layer = t.layer;
            sortingOrder = t.order;
        }
    }
    auto place = [&](engine::GameObject* go, engine::UISprite* sprite, const char* tag) {
        go->SetActive(true);
        sprite->sortingOrder = sortingOrder;
        Fade(sprite, tag, showTime);
        go->SetLayer(layer);
    };
    switch (maskType) {
        case MaskType::BlackBG:
            // The plate and the picture swap at once: the one not wanted is switched off without a
            // fade.
            imgBG->SetActive(false);
            place(blackBg.get(), blackRenderer, "BlackBgTween");
            break;
        case MaskType::ImageBG:
            blackBg->SetActive(false);
            place(imgBG.get(), imgRenderer, "ImageBgTween");
            break;
        case MaskType::Both:
            imgBG->SetActive(true);
            place(blackBg.get(), blackRenderer, "BlackBgTween");
            break;
    }
    // The window may have changed its shape since the mask was made: the picture covers it whole.
    diffScreenScale = ScaleForScreen();
    leftScale = {diffScreenScale, diffScreenScale, 0.0f};
    // A negative x scale flips the picture: at a scale of 1.2 the left version is (1.2, 1.2) and
    // the mirrored one (-1.2, 1.2).
    rightScale = {-leftScale.x, leftScale.y, leftScale.z};
    const bool mirrored =
        dialogType == UISceneModuleType::LevelInfo || dialogType == UISceneModuleType::CharacterDetail;
    imgBG->transform()->SetLocalScale(mirrored ? rightScale : leftScale);
}

void TranslucentUIMaskManager::SetLayer(int newLayer) {
    // Remembered as well as applied, so a later Show for an Unchanged or Clear module places its
    // background on this layer. The picture stays on its old layer until such a call.
    layer = newLayer;
    if (blackBg) blackBg->SetLayer(newLayer);
}
