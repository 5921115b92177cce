/*
 * Draws four tinted bands between the window's border and the safe area, and four thin strips
 * along the safe area's own edges. Create builds them once on an object kept across scene loads,
 * and LateUpdate places them again from the current Screen values, so a resized window needs no
 * event of its own. Positions are in design units with the origin at the centre of the safe area.
 */
#include "SafeAreaGuide.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/LoadingPage.h"
#include "ui/UILayers.h"

using engine::Vector2;

namespace {
// Above the loading page and the about box on the topmost camera.
constexpr int kSortingOrder = 5000;
const engine::Color kBand(1.0f, 0.1f, 0.6f, 0.35f);
const engine::Color kEdge(0.3f, 1.0f, 0.4f, 0.9f);
// In window pixels: LateUpdate divides by the design scale, so at a scale of 2 the strips are 1
// design unit thick.
constexpr float kEdgePixels = 2.0f;

/// A plain sprite covering min..max (design units).
void Cover(engine::UISprite* s, Vector2 min, Vector2 max) {
    s->transform()->SetLocalPosition(engine::Vector3(min, 0.0f));
    // On a side without an inset min and max meet and the band has no extent; the clamp keeps
    // rounding from making a negative size.
    s->size = glm::max(max - min, Vector2(0.0f));
}
}  // namespace

SafeAreaGuide* SafeAreaGuide::Create() {
    engine::GameObject* go = engine::GameObject::Create("SafeAreaGuide");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* guide = go->AddComponent<SafeAreaGuide>();
    guide->Build();
    return guide;
}

void SafeAreaGuide::Build() {
    LoadingPage::OverlayCamera();
    gameObject()->AddComponent<engine::UIPanel>()->sortingOrder = kSortingOrder;
    auto make = [&](const char* name, const engine::Color& c) {
        engine::GameObject* go = engine::GameObject::Create(name, transform());
        auto* s = go->AddComponent<engine::UISprite>("white");
        // The lower left corner is the pivot because Cover places a sprite by its min corner.
        s->pivot = {0.0f, 0.0f};
        s->color = c;
        return s;
    };
    const char* sides[] = {"Top", "Bottom", "Left", "Right"};
    for (size_t i = 0; i < bands_.size(); ++i) {
        bands_[i] = make(sides[i], kBand);
        edges_[i] = make(sides[i], kEdge);
    }
    // Comes after the sprites are made, so that they get the layer too.
    gameObject()->SetLayerRecursively(UILayers::kLoading);
    LateUpdate();
}

void SafeAreaGuide::LateUpdate() {
    using engine::Screen;
    const Vector2 lo = Screen::windowMin(), hi = Screen::windowMax();
    const Vector2 half(Screen::designWidth() * 0.5f, Screen::kDesignHeight * 0.5f);
    const float e = kEdgePixels / Screen::designScale();
    // The top and bottom bands take the window's full width and the side bands only the height
    // between them, so the translucent tint never doubles in the corners.
    Cover(bands_[0], {lo.x, half.y}, hi);
    Cover(bands_[1], lo, {hi.x, -half.y});
    Cover(bands_[2], {lo.x, -half.y}, {-half.x, half.y});
    Cover(bands_[3], {half.x, -half.y}, {hi.x, half.y});
    // The strips lie inside the safe area, so they show even on a side without an inset.
    Cover(edges_[0], {-half.x, half.y - e}, half);
    Cover(edges_[1], -half, {half.x, -half.y + e});
    Cover(edges_[2], -half, {-half.x + e, half.y});
    Cover(edges_[3], {half.x - e, -half.y}, half);
}
