/*
 * Builds the nodes, sprites, labels and buttons of UI boxes, with the larger pieces made from the
 * smaller ones: Node carries Sprite and Label, and these make up buttons, panels, badges and bars.
 * The child names given here ("Label", "Count", "Title", "Text") are the link to later changes,
 * since SetBadge, SetPanelTitle and SetText look nodes up by name instead of keeping pointers.
 * RegisterBox ties a layout to its module and runs root, layout and layer pass in that order.
 * ContentSize measures a finished layout in the units FitScale takes. RegisterSprites draws
 * pictures under the names the builders ask for.
 */
#include "ui/UIKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/render/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/UILayers.h"
#include "ui/UIModuleTable.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace uikit {

GameObject* Node(Transform* parent, const std::string& name, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(Vector3(pos, 0.0f));
    return go;
}

engine::UISprite* Sprite(Transform* parent, const std::string& name, const std::string& sprite, Vector2 pos,
                         Vector2 size, bool sliced) {
    auto* s = Node(parent, name, pos)->AddComponent<engine::UISprite>(sprite);
    s->size = size;
    if (sliced) s->type = engine::UISprite::Type::Sliced;
    return s;
}

// The outline is chosen once, from the colour passed in: a channel sum above 1.5 counts as light.
// kTextGold sums to 2.16 and gets the dark outline, kTextDark sums to 0.49 and gets none. Setting
// another colour on the returned label later does not revise that choice.
engine::UILabel* Label(Transform* parent, const std::string& name, const std::string& text, float size,
                       Vector2 pos, Color color) {
    auto* l = Node(parent, name, pos)->AddComponent<engine::UILabel>(text, size);
    l->color = color;
    const bool lightText = color.r + color.g + color.b > 1.5f;
    l->outline = lightText;
    l->outlineColor = kOutlineDark;
    // The outline is 7% of the text size but at least 1.5, so small text keeps a visible edge:
    // size 40 gives 2.8, size 20 would give 1.4 and is raised to 1.5.
    l->outlineWidth = std::max(1.5f, size * 0.07f);
    return l;
}

engine::UILabel* TextBlock(Transform* parent, const std::string& name, const std::string& text, float size,
                           Vector2 pos, Vector2 area, Color color) {
    engine::UILabel* l = Label(parent, name, text, size, pos, color);
    l->overflow = engine::UILabel::Overflow::Shrink;
    l->size = area;
    return l;
}

namespace {

// Turns an existing node into a button, so the picture and the touch handling share one object. An
// empty handler is not added, because calling an empty std::function throws.
engine::UIButton* MakeButton(GameObject* go, std::function<void()> onClick) {
    go->AddComponent<engine::UITouchArea>();
    auto* b = go->AddComponent<engine::UIButton>();
    if (onClick) b->AddOnClick(std::move(onClick));
    return b;
}

}  // namespace

// The plate itself becomes the button and the text hangs under it as a child. An empty text makes
// no label at all, which PriceButton relies on to place its own children. The label box leaves 12
// units free at each side and 6 above and below: a 300 x 84 button gives its text 276 x 72, and
// longer text shrinks.
engine::UIButton* Button(Transform* parent, const std::string& name, const char* sprite, Vector2 pos,
                         Vector2 size, const std::string& text, float textSize,
                         std::function<void()> onClick) {
    engine::UISprite* plate = Sprite(parent, name, sprite, pos, size, true);
    if (!text.empty()) {
        engine::UILabel* l = Label(plate->transform(), "Label", text, textSize, {0, 2});
        l->overflow = engine::UILabel::Overflow::Shrink;
        l->size = {size.x - 24.0f, size.y - 12.0f};
    }
    return MakeButton(plate->gameObject(), std::move(onClick));
}

engine::UIButton* IconButton(Transform* parent, const std::string& name, const std::string& sprite,
                             Vector2 pos, float diameter, std::function<void()> onClick) {
    engine::UISprite* s = Sprite(parent, name, sprite, pos, {diameter, diameter});
    return MakeButton(s->gameObject(), std::move(onClick));
}

engine::UIButton* CloseButton(Transform* parent, Vector2 pos, std::function<void()> onClick) {
    return IconButton(parent, "CloseBtn", "kit_close", pos, 72.0f, std::move(onClick));
}

// Icon and price share the plate's width. For 200 x 100 the icon is 62 wide and centred at -51, so
// it spans -82 to -20; the price box is 94 wide and centred at 37, so it spans -10 to 84. That
// leaves 18 units before the icon, 10 between the two and 16 after the price. The width must
// exceed the icon plus 44, or no room is left for the price.
engine::UIButton* PriceButton(Transform* parent, const std::string& name, const char* sprite, Vector2 pos,
                              Vector2 size, const std::string& iconSprite, const std::string& price,
                              std::function<void()> onClick) {
    // The empty text suppresses the centred label, so the text size of 0 is never used.
    engine::UIButton* b = Button(parent, name, sprite, pos, size, "", 0.0f, std::move(onClick));
    Transform* t = b->transform();
    const float icon = size.y * 0.62f;
    Sprite(t, "Icon", iconSprite, {-size.x * 0.5f + 18.0f + icon * 0.5f, 2}, {icon, icon});
    engine::UILabel* l = Label(t, "Price", price, size.y * 0.42f, {icon * 0.5f + 6.0f, 2});
    l->overflow = engine::UILabel::Overflow::Shrink;
    l->size = {size.x - icon - 44.0f, size.y - 12.0f};
    return b;
}

// Plate, icon and count are siblings under a plain root, made from back to front, so the paths
// "Icon" and "Count" start at the returned object. At the size 96 the count's centre is at -44,
// just inside the plate's lower edge at -48, so the text straddles that edge.
GameObject* ItemIcon(Transform* parent, const std::string& name, Vector2 pos, const std::string& iconSprite,
                     const std::string& count, float size) {
    GameObject* root = Node(parent, name, pos);
    Sprite(root->transform(), "Plate", "kit_slot", {0, 0}, {size, size}, true);
    Sprite(root->transform(), "Icon", iconSprite, {0, 4}, {size * 0.72f, size * 0.72f});
    engine::UILabel* c = Label(root->transform(), "Count", count, size * 0.3f, {0, -size * 0.5f + 4.0f});
    c->color = kTextLight;
    // A long count ("X2,000") shrinks to the plate's width rather than run past it.
    c->overflow = engine::UILabel::Overflow::Shrink;
    c->size = {size, size * 0.4f};
    return root;
}

namespace {

/// Width of a panel's title ribbon for a title.
float RibbonWidth(float panelWidth, const std::string& title) {
    // Allows 28 units for each byte of the title plus 120 for the ends, at least 300, and then at
    // most 70% of the panel. On a 520 panel a 6-byte title asks for 288 and gets 300, while a
    // 12-byte one asks for 456 and gets 364. The cap is applied last, so a 400 panel gets a ribbon
    // of 280, below the usual minimum.
    return std::min(panelWidth * 0.7f, std::max(300.0f, 28.0f * static_cast<float>(title.size()) + 120.0f));
}

}  // namespace

// The label's order is one above the plate's, which keeps the number in front of the red disc. The
// label is made empty even though the badge starts inactive, so SetBadge only has to fill it in.
GameObject* Badge(Transform* parent, const std::string& name, Vector2 pos, float diameter) {
    engine::UISprite* s = Sprite(parent, name, "kit_badge", pos, {diameter, diameter});
    s->sortingOrder = 2;
    engine::UILabel* l = Label(s->transform(), "Count", "", diameter * 0.55f, {0, 1});
    l->sortingOrder = 3;
    l->overflow = engine::UILabel::Overflow::Shrink;
    l->size = {diameter * 0.8f, diameter * 0.7f};
    s->gameObject()->SetActive(false);
    return s->gameObject();
}

// A null badge is ignored. Zero and negative counts only hide the badge and leave the old text in
// place; the next positive count overwrites it.
void SetBadge(GameObject* badge, int count) {
    if (!badge) return;
    badge->SetActive(count > 0);
    if (count > 0) SetText(badge->transform(), "Count", std::to_string(count));
}

// The progress bar component sits on the track and drives the fill as its foreground. The fill is
// 4 units smaller each way and starts 2 units in from the left edge: on a 200 x 20 track it is 196
// x 16 and runs from -98 to 98, leaving an even rim of 2.
engine::UIProgressBar* Bar(Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                           const std::string& fillSprite) {
    engine::UISprite* track = Sprite(parent, name, "bar_bg", pos, size, true);
    engine::UISprite* fill = Sprite(track->transform(), "Fill", fillSprite, {-size.x * 0.5f + 2.0f, 0},
                                    {size.x - 4.0f, size.y - 4.0f}, true);
    // The pivot at the middle of the left edge belongs with the x offset above: with a centred
    // pivot the fill would lie half outside the track and would not grow from the left.
    fill->pivot = {0.0f, 0.5f};
    auto* bar = track->gameObject()->AddComponent<engine::UIProgressBar>();
    bar->foreground = fill;
    return bar;
}

Transform* Panel(Transform* parent, Vector2 size, const std::string& title, const std::string& name,
                 bool light) {
    engine::UISprite* plate = Sprite(parent, name, light ? "panel_light" : "kit_panel", {0, 0}, size, true);
    // The panel swallows touches, so a tap on it never falls through to what lies behind.
    plate->gameObject()->AddComponent<engine::UITouchArea>();
    if (!title.empty()) {
        const float w = RibbonWidth(size.x, title);
        // The ribbon is centred on the panel's top edge, so 39 of its 78 units stick out above the
        // panel and the same amount covers the panel's top.
        engine::UISprite* ribbon =
            Sprite(plate->transform(), "Title", "kit_title", {0, size.y * 0.5f}, {w, 78}, true);
        engine::UILabel* l = Label(ribbon->transform(), "Text", title, 40, {0, 4});
        l->overflow = engine::UILabel::Overflow::Shrink;
        l->size = {w - 60.0f, 64.0f};
    }
    return plate->transform();
}

// Works only on what Panel lays out: it needs the panel's own sprite for the width and the "Title"
// child for the ribbon. A null panel, or one made with an empty title, is left unchanged.
void SetPanelTitle(Transform* panel, const std::string& title) {
    Transform* ribbon = Find(panel, "Title");
    auto* plate = panel ? panel->gameObject()->GetComponent<engine::UISprite>() : nullptr;
    if (!ribbon || !plate) return;
    const float w = RibbonWidth(plate->size.x, title);
    if (auto* sprite = ribbon->gameObject()->GetComponent<engine::UISprite>()) sprite->size.x = w;
    if (engine::UILabel* l = FindLabel(ribbon, "Text")) {
        // The inset of 60 must stay equal to the one in Panel, so that a changed title gets the
        // same side margins as an initial one.
        l->size.x = w - 60.0f;
        l->SetText(title);
    }
}

// Sets the layer on the root alone; the children added afterwards get theirs from FinishBox, which
// must be given the same module. The draw order follows from that layer: a module on layer 11 gets
// order 30, between the dimming plates at 20 and 40.
GameObject* BoxRoot(const std::string& name, Transform* parent, UISceneModuleType module) {
    GameObject* root = GameObject::Create(name, parent);
    auto* panel = root->AddComponent<engine::UIPanel>();
    panel->sortingOrder = UILayers::SortingOrderOf(ModuleLayer(module));
    root->SetLayer(ModuleLayer(module));
    return root;
}

void FinishBox(GameObject* root, UISceneModuleType module) {
    root->SetLayerRecursively(ModuleLayer(module));
}

// Both sides are beyond kScreenWide, so ContentSize leaves this plate out and a dimmed box is
// still measured by its real content.
engine::UISprite* ScreenDim(Transform* parent) {
    // Wider and taller than any window the game runs on, whatever the box's scale.
    engine::UISprite* dim = Sprite(parent, "Dim", "white", {0, 0}, {8000, 4000});
    dim->color = engine::Color(0.0f, 0.0f, 0.0f, 0.55f);
    return dim;
}

float FitScale(Vector2 size, float margin) {
    const float w = engine::Screen::designWidth() - 2.0f * margin;
    const float h = engine::Screen::kDesignHeight - 2.0f * margin;
    // The tighter direction decides, and the leading 1 means content is never enlarged. With a
    // design height of 720 and a margin of 20, content 850 high gets 680 / 850 = 0.8. Sizes below
    // 1 count as 1, which avoids dividing by zero when ContentSize finds nothing to measure.
    return std::min({1.0f, w / std::max(size.x, 1.0f), h / std::max(size.y, 1.0f)});
}

namespace {

/// Widgets this wide or tall cover the screen (dimming plates): they do not count as content.
constexpr float kScreenWide = 1800.0f;

// Walks the tree and widens half, the farthest reach from the root's origin on each axis. toRoot
// maps the space of t into the root's space. It starts as the identity, so the root's own position
// and scale play no part, and a box already scaled to fit measures the same as before.
void Extent(const Transform* root, const Transform* t, const engine::Matrix4& toRoot, Vector2& half) {
    auto add = [&](Vector2 mn, Vector2 mx) {
        // All four corners are tested because under a rotation any of them can be the farthest.
        // Absolute values make the result symmetric about the centre: a widget from -100 to 300
        // gives a half width of 300.
        for (const Vector2 corner : {mn, mx, Vector2(mn.x, mx.y), Vector2(mx.x, mn.y)}) {
            const engine::Vector4 p = toRoot * engine::Vector4(corner, 0.0f, 1.0f);
            half.x = std::max(half.x, std::abs(p.x));
            half.y = std::max(half.y, std::abs(p.y));
        }
    };
    const GameObject* go = t->gameObject();
    // An anchored node is skipped with everything below it. The root is exempt, since otherwise an
    // anchored box would measure as empty.
    if (t != root && go->GetComponent<engine::UIAnchor>()) return;
    // The clip rectangle stands in for the whole subtree, and returning here keeps a long
    // scrolling list from inflating the size.
    if (const auto* panel = go->GetComponent<engine::UIPanel>(); panel && panel->clipping) {
        const Vector2 c = panel->clipOffset, h = panel->clipSize * 0.5f;
        add(c - h, c + h);
        return;
    }
    // A widget that reaches the limit in either direction is left out, but the walk still goes on
    // to its children, so content parented to a dimming plate is counted.
    if (const auto* w = go->GetComponent<engine::UIWidget>();
        w && w->size.x < kScreenWide && w->size.y < kScreenWide) {
        Vector2 mn, mx;
        w->LocalRect(mn, mx);
        add(mn, mx);
    }
    for (int i = 0; i < t->childCount(); ++i) {
        const Transform* c = t->GetChild(i);
        // Scale applies first, then rotation, then translation. Multiplying by toRoot on the left
        // carries the result up through the ancestors visited so far.
        const engine::Matrix4 local = glm::translate(engine::Matrix4(1.0f), c->localPosition()) *
                                      glm::mat4_cast(c->localRotation()) *
                                      glm::scale(engine::Matrix4(1.0f), c->localScale());
        Extent(root, c, toRoot * local, half);
    }
}

}  // namespace

Vector2 ContentSize(Transform* root) {
    Vector2 half(0.0f);
    if (root) Extent(root, root, engine::Matrix4(1.0f), half);
    return half * 2.0f;
}

// The module and the builder are captured by value because the template runs after this call has
// returned. build must not be empty, and it has to add all its nodes before it returns, since the
// layer pass follows directly.
void RegisterBox(UISceneModuleType module, std::function<void(GameObject* root)> build) {
    engine::Templates::Register(ModuleName(module),
                                [module, build](std::string_view name, Transform* parent) {
                                    GameObject* root = BoxRoot(std::string(name), parent, module);
                                    build(root);
                                    FinishBox(root, module);
                                    return root;
                                });
}

// Accepts a null root and passes the null on, so the lookups below can be chained without checks
// between them.
Transform* Find(Transform* root, const std::string& path) {
    return root ? root->Find(path) : nullptr;
}

// Null means either that the path leads nowhere or that the node there has no label; callers
// cannot tell the two apart.
engine::UILabel* FindLabel(Transform* root, const std::string& path) {
    Transform* t = Find(root, path);
    return t ? t->gameObject()->GetComponent<engine::UILabel>() : nullptr;
}

engine::UIButton* FindButton(Transform* root, const std::string& path) {
    Transform* t = Find(root, path);
    return t ? t->gameObject()->GetComponent<engine::UIButton>() : nullptr;
}

void SetText(Transform* root, const std::string& path, const std::string& text) {
    if (engine::UILabel* l = FindLabel(root, path)) l->SetText(text);
}

std::string Thousands(long long n) {
    // The negation is done in unsigned arithmetic because the lowest long long has no positive
    // counterpart: negating it as a signed value would overflow.
    const unsigned long long magnitude =
        n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three. For
        // 12345 that is at i = 2, with 3 left, giving 12,345. The test on i stops 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// ---- pictures ----

namespace {

// Blends each channel, alpha included. The bytes are promoted to int, so a falling channel works
// too: 22 towards 8 at 0.5 gives 15. t must stay within 0 to 1 to keep the result in a byte's
// range.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return Color32(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// The fill starts one pixel in from the image's edge, and the stroke's path is moved in by half
// its width so that a stroke centred on it stays within the fill.
SpriteImage Plate(int w, int h, float radius, Color32 top, Color32 bottom, Color32 border,
                  float borderWidth) {
    SpriteImage s;
    s.image = Image(w, h);
    s.image.FillRoundRectGradient(1, 1, w - 1.0f, h - 1.0f, radius, top, bottom);
    if (borderWidth > 0)
        s.image.StrokeRoundRect(1 + borderWidth * 0.5f, 1 + borderWidth * 0.5f, w - 1 - borderWidth * 0.5f,
                                h - 1 - borderWidth * 0.5f, radius, borderWidth, border);
    // The slice border covers the corner arc and the stroke with 2 pixels to spare, so stretching
    // leaves the corners round. The image must be larger than twice this value: kit_title has 30 +
    // 4 + 2 = 36, which leaves 8 of its 80 rows to stretch.
    const float b = radius + borderWidth + 2.0f;
    s.borderPixels = Vector4(b, b, b, b);
    return s;
}

}  // namespace

// The names are the contract with the builders above: Panel asks for kit_panel and kit_title,
// ItemIcon for kit_slot, CloseButton for kit_close and Badge for kit_badge. Renaming one means
// changing both places.
void RegisterSprites() {
    // The dimming plate: plain black, half transparent (the mask's tint darkens it further).
    SpriteAtlas::Register("mask_plate", [] {
        SpriteImage s;
        s.image = Image(8, 8, Color32(0, 0, 0, 150));
        s.pixelsPerUnit = 1.0f;
        s.borderPixels = Vector4(3.0f);
        return s;
    });
    // The background picture: deep blue with a light from the upper left and speed streaks, so
    // that its mirror image behind the briefing and the character screen reads as such.
    SpriteAtlas::Register("mask_picture", [] {
        SpriteImage s;
        const int w = 400, h = 240;
        s.image = Image(w, h);
        const Color32 top(22, 40, 92, 235), bottom(8, 14, 40, 235);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the last row reach the bottom colour exactly.
            const Color32 row = Mix(top, bottom, static_cast<float>(y) / (h - 1));
            for (int x = 0; x < w; ++x)
                s.image.Set(x, y, row);
        }
        s.image.FillRadialGlow(w * 0.18f, h * 0.15f, h * 0.9f, Color32(90, 150, 255, 120), 1.6f);
        for (int i = 0; i < 9; ++i) {
            const float y = h * (0.2f + 0.07f * i);
            // The two remainders vary start and length at different rhythms, so no two of the nine
            // streaks match in both. A streak ends at 0.93 of the width at the farthest, inside
            // the picture.
            const float x0 = w * (0.45f + 0.04f * (i % 3)), x1 = x0 + w * (0.25f + 0.05f * (i % 4));
            s.image.StrokeLine({x0, y}, {x1, y - 10.0f}, 2.5f, Color32(140, 190, 255, 40));
        }
        // At a third of a pixel per unit, the 400 x 240 image covers 1200 x 720 design units.
        s.pixelsPerUnit = w / 1200.0f;
        return s;
    });
    SpriteAtlas::Register("kit_panel", [] {
        return Plate(120, 120, 30, Color32(40, 52, 92, 242), Color32(20, 26, 52, 242),
                     Color32(120, 170, 255, 150), 4);
    });
    SpriteAtlas::Register("kit_slot", [] {
        return Plate(96, 96, 22, Color32(255, 255, 255, 46), Color32(255, 255, 255, 18),
                     Color32(255, 255, 255, 90), 3);
    });
    // The title ribbon: warm orange with a gold edge and a shine on its upper half.
    SpriteAtlas::Register("kit_title", [] {
        SpriteImage s = Plate(160, 80, 30, Color32(255, 167, 38, 255), Color32(230, 81, 0, 255),
                              Color32(255, 224, 130, 255), 4);
        // The shine's rounded ends finish 26 pixels in and its lower edge lies at 34, both within
        // the 36 pixel slice border, so a wide ribbon stretches only the straight middle of the
        // shine.
        s.image.FillRoundRect(12, 8, 148, 34, 14, Color32(255, 255, 255, 55));
        return s;
    });
    SpriteAtlas::Register("kit_close", [] {
        SpriteImage s;
        s.image = Image(96, 96);
        s.image.FillCircle(48, 48, 45, Color32(120, 20, 20, 255));
        s.image.FillCircle(48, 48, 40, Color32(229, 57, 53, 255));
        s.image.FillCircle(48, 40, 28, Color32(255, 255, 255, 40));
        s.image.StrokeLine({32, 32}, {64, 64}, 9, Color32(255, 255, 255, 255));
        s.image.StrokeLine({64, 32}, {32, 64}, 9, Color32(255, 255, 255, 255));
        return s;
    });
    // The key focus: a bright rounded frame with a soft outer glow, nine-sliced to any button.
    SpriteAtlas::Register("focus_frame", [] {
        SpriteImage s;
        const int n = 96;
        s.image = Image(n, n);
        // The glow is drawn first so that the white frame lies on top of it. Inset and radius add
        // up to 30 for both strokes, so their corner arcs share a centre, and the border of 34
        // keeps those arcs out of the stretched part.
        s.image.StrokeRoundRect(4, 4, n - 4.0f, n - 4.0f, 26, 8, Color32(255, 236, 120, 110));
        s.image.StrokeRoundRect(8, 8, n - 8.0f, n - 8.0f, 22, 5, Color32(255, 255, 255, 255));
        s.borderPixels = Vector4(34.0f);
        return s;
    });
    SpriteAtlas::Register("kit_badge", [] {
        SpriteImage s;
        s.image = Image(48, 48);
        s.image.FillCircle(24, 24, 22, Color32(255, 255, 255, 255));
        s.image.FillCircle(24, 24, 18, Color32(229, 57, 53, 255));
        return s;
    });
}

}  // namespace uikit
