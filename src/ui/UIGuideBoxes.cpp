/*
 * Builds the tutorial overlay's node tree and draws the pictures it uses. Registration hands the
 * sprite atlas three drawing functions by name and the UI kit one builder. The builder makes, for
 * each step that copies a button, an inactive group with a pressable copy in it, then one shared
 * hand and one shared bubble. A copy's click goes back to the controller component on the root
 * through a checked reference. Node names must match those the controller searches for in its
 * set-up, and sprite names those registered at the end.
 */
#include "ui/UIGuideBoxes.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Transform;
using engine::Vector2;
using G = UIGuideType;

namespace {

// ---- pictures ----

/// A gloved cartoon hand whose index finger points to the upper left corner (the fingertip near
/// (-0.38, 0.38) of the picture's size from its centre). Drawn upright, then turned 45 degrees.
SpriteImage Hand() {
    constexpr int kSize = 160;
    SpriteImage s;
    s.image = Image(kSize, kSize);
    const float c = kSize * 0.5f;
    const float k = 1.55f;  // upright units to pixels
    const float cs = std::cos(0.785398f), sn = std::sin(0.785398f);
    // Upright frame: origin in the palm, y up; the picture's y runs down.
    auto P = [&](float x, float y) {
        // Turns the point 45 degrees counterclockwise, then scales it and flips y for the picture.
        // The finger's end (0, 44) gives rx = -31.1 and ry = 31.1, so it lands near pixel (35.8,
        // 35.8), up and left of the centre at 80. The extra 4 pixels shift the whole hand right
        // and down.
        const float rx = x * cs - y * sn, ry = x * sn + y * cs;
        return Vector2(c + rx * k + 4.0f, c - ry * k + 4.0f);
    };
    struct Capsule {
        Vector2 a, b;
        float width;
    };
    struct Disc {
        Vector2 at;
        float r;
    };
    const std::vector<Capsule> capsules = {
        {{0, 4}, {0, 44}, 17},       // index finger
        {{-14, -8}, {-31, 8}, 13},   // thumb
        {{-4, -40}, {14, -40}, 22},  // cuff
    };
    const std::vector<Disc> discs = {
        {{3, -14}, 22},  // palm
        {{15, -1}, 10},  // folded fingers
        {{18, -14}, 9.5f},
        {{15, -27}, 9},
    };
    const Color32 outline(40, 34, 66, 255), glove(255, 253, 246, 255), shade(220, 214, 236, 255);
    const Color32 cuff(255, 193, 46, 255);
    // Outline of the whole silhouette first, then the fills, so shapes merge into one hand.
    for (const Capsule& cap : capsules)
        s.image.StrokeLine(P(cap.a.x, cap.a.y), P(cap.b.x, cap.b.y), (cap.width + 7) * k, outline);
    // Half of the 7 units added to a capsule's width falls on each side, so discs grow by 3.5 in
    // radius to get the same rim, about 5.4 pixels.
    for (const Disc& d : discs) {
        const Vector2 at = P(d.at.x, d.at.y);
        s.image.FillCircle(at.x, at.y, (d.r + 3.5f) * k, outline);
    }
    for (const Disc& d : discs) {
        const Vector2 at = P(d.at.x, d.at.y);
        s.image.FillCircle(at.x, at.y, d.r * k, glove);
    }
    // These two repeat the finger's and the thumb's entries in the capsule list; move one and its
    // outline must move too. The cuff is filled after the creases, so its colour lies over the
    // lower part of the palm.
    s.image.StrokeLine(P(0, 4), P(0, 44), 17 * k, glove);
    s.image.StrokeLine(P(-14, -8), P(-31, 8), 13 * k, glove);
    // The thumb's edge against the palm, the creases between the folded fingers, and the cuff.
    s.image.StrokeLine(P(-8, -2), P(-20, 8), 2.4f * k, outline);
    s.image.StrokeLine(P(8, -8), P(25, -8), 2.4f * k, outline);
    s.image.StrokeLine(P(8, -21), P(27, -21), 2.4f * k, outline);
    s.image.StrokeLine(P(4, 4), P(4, 30), 2.0f * k, shade);
    s.image.StrokeLine(P(-4, -40), P(14, -40), 22 * k, cuff);
    s.image.StrokeLine(P(-4, -35), P(14, -35), 3 * k, Color32(255, 230, 150, 255));
    return s;
}

/// The speech bubble's tail: a rounded wedge pointing down and to the left, in the bubble's
/// colours.
SpriteImage BubbleTail() {
    SpriteImage s;
    s.image = Image(96, 96);
    const Color32 border(40, 34, 66, 255), fill(255, 251, 236, 255);
    // Both wedges start at y = 0, so the top edge has no dark rim: it is the side that meets the
    // plate.
    s.image.FillPolygon({{30, 0}, {78, 0}, {10, 92}}, border);
    s.image.FillPolygon({{38, 0}, {70, 0}, {18, 78}}, fill);
    return s;
}

/// The bubble's plate: cream with a dark border (nine-sliced).
SpriteImage BubblePlate() {
    SpriteImage s;
    s.image = Image(96, 96);
    s.image.FillRoundRect(1, 1, 95, 95, 30, Color32(40, 34, 66, 255));
    s.image.FillRoundRect(6, 6, 90, 90, 25, Color32(255, 251, 236, 255));
    // The rounded corners must lie wholly in the fixed slices: the outer one ends at 1 + 30 = 31
    // pixels, within the 34 kept unstretched. A larger radius needs a larger border.
    s.borderPixels = {34, 34, 34, 34};
    return s;
}

// ---- layout (design units) ----

constexpr Vector2 kBubbleSize{480, 132};
constexpr Vector2 kTailSize{54, 54};
// With centred boxes the tail reaches up to -84 + 27 = -57, which is 9 units above the plate's
// lower edge at -66, so the two overlap and leave no gap.
constexpr Vector2 kTailPos{-150, -84};
constexpr Vector2 kTextArea{440, 104};
constexpr float kHandSize = 120;
/// The hand draws above the copies, the bubble above both.
constexpr int kHandOrder = 30;
constexpr int kBubbleOrder = 40;

void BuildGuide(GameObject* root) {
    auto* box = root->AddComponent<UIGuideControllor>();
    Transform* r = root->transform();
    for (int i = 1; i <= 14; ++i) {
        const G step = static_cast<G>(i);
        const std::string path = UIGuideControllor::CopyPath(step);
        // The text-only step has an empty path and gets no group.
        if (path.empty()) continue;
        // A path reads group/Place/copy: the group is the part before the first slash, the copy
        // the part after the last. The middle node is the one the controller moves onto the real
        // button.
        const std::string group = path.substr(0, path.find('/'));
        const std::string copy = path.substr(path.rfind('/') + 1);
        GameObject* g = uikit::Node(r, group);
        GameObject* place = uikit::Node(g->transform(), "Place");
        GameObject* c = uikit::Node(place->transform(), copy);
        c->AddComponent<engine::UITouchArea>();
        auto* button = c->AddComponent<engine::UIButton>();
        // The handler holds a checked reference, not the raw pointer, so a click after the
        // controller is gone does nothing.
        engine::Ref<UIGuideControllor> ref(box);
        button->AddOnClick([ref, step] {
            if (!ref) return;
            switch (step) {
                case G::LevelInfoGuide:
                    return ref->LevelInfoGuideBtnOnClick();
                case G::MainInterfaceUpgradeGuide:
                    return ref->MainInterfaceUpgradeGuideBtnOnClick();
                case G::MainInterfaceStartGameGuide:
                    return ref->MainInterfaceStartGameGuideBtnOnClick();
                case G::CharaterDetailGuide:
                    return ref->CharaterDetailGuideBtnOnClick();
                case G::GameRebornGuide:
                    return ref->GameRebornGuideBtnOnClick();
                case G::GameEndingScoreNextGuide:
                    return ref->GameEndingScoreNextGuideBtnOnClick();
                case G::GameEndingScoreCloseGuide:
                    return ref->GameEndingScoreCloseGuideBtnOnClick();
                case G::GamePlayerUILeftGuide:
                    return ref->GamePlayerUILeftGuideBtnOnClick();
                case G::GamePlayerUIRightGuide:
                    return ref->GamePlayerUIRightGuideBtnOnClick();
                case G::GamePlayerUIUseCurPropGuide:
                    return ref->GamePlayerUIUseCurPropGuideBtnOnClick();
                case G::GamePlayerUIUseFlyBmobGuide:
                    return ref->GamePlayerUIUseFlyBmobGuideBtnOnClick();
                case G::GamePlayerUIUseSpeedupGuide:
                    return ref->GamePlayerUIUseSpeedupGuideBtnOnClick();
                case G::LeftRoleGuide:
                    return ref->LeftRoleGuideBtnOnClick();
                // Not reached from this loop, as the text-only step was skipped above; it stands
                // here to complete the switch.
                case G::GamePlayerUIShowTextGuide:
                    return;
            }
        });
        g->SetActive(false);
    }
    engine::UISprite* hand = uikit::Sprite(r, "HandGO", "guide_hand", {0, 0}, {kHandSize, kHandSize});
    hand->sortingOrder = kHandOrder;
    hand->gameObject()->SetActive(false);
    GameObject* bubble = uikit::Node(r, "BubbleTran");
    Transform* b = bubble->transform();
    uikit::Sprite(b, "Tail", "guide_bubble_tail", kTailPos, kTailSize)->sortingOrder = kBubbleOrder;
    engine::UISprite* plate = uikit::Sprite(b, "Plate", "guide_bubble", {0, 0}, kBubbleSize, true);
    plate->sortingOrder = kBubbleOrder + 1;
    engine::UILabel* text = uikit::TextBlock(b, "TipText", "", 30, {0, 2}, kTextArea, uikit::kTextDark);
    text->sortingOrder = kBubbleOrder + 2;
    bubble->SetActive(false);
}

}  // namespace

void RegisterGuideBoxes() {
    SpriteAtlas::Register("guide_hand", Hand);
    SpriteAtlas::Register("guide_bubble", BubblePlate);
    SpriteAtlas::Register("guide_bubble_tail", BubbleTail);
    uikit::RegisterBox(UISceneModuleType::UIGuide, BuildGuide);
}
