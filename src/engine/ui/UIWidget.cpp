/*
 * Builds quads for widgets to draw and keeps the list of enabled widgets that Active() exposes.
 * Enabling a widget adds it to one shared list, and disabling or destroying it takes it out again.
 * Each widget remembers its own slot there, so removal needs no search but does not keep the
 * list's order.
 */
#include "engine/ui/UIWidget.h"

#include "engine/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
std::vector<UIWidget*>& Registry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<UIWidget*>();
    return *list;
}
}  // namespace

void UIGeometry::AddQuad(const Vector2& mn, const Vector2& mx, const Vector2& uvMin, const Vector2& uvMax,
                         Color32 c) {
    AddQuad(mn, mx, uvMin, uvMax, c, c);
}

void UIGeometry::AddQuad(const Vector2& mn, const Vector2& mx, const Vector2& uvMin, const Vector2& uvMax,
                         Color32 top, Color32 bottom) {
    // uvMin is the texel at the top left of the picture, uvMax at the bottom right.
    Vertex v;
    // Texture v runs downwards while y runs up, so the bottom corners take uvMax.y and the top
    // ones uvMin.y.
    v.position = Vector3(mn.x, mn.y, 0);
    v.uv = Vector2(uvMin.x, uvMax.y);
    v.color = bottom;
    vertices.push_back(v);
    v.position = Vector3(mn.x, mx.y, 0);
    v.uv = Vector2(uvMin.x, uvMin.y);
    v.color = top;
    vertices.push_back(v);
    v.position = Vector3(mx.x, mx.y, 0);
    v.uv = Vector2(uvMax.x, uvMin.y);
    // The colour is still `top`, set for the corner before.
    vertices.push_back(v);
    v.position = Vector3(mx.x, mn.y, 0);
    v.uv = Vector2(uvMax.x, uvMax.y);
    v.color = bottom;
    vertices.push_back(v);
}

void UIGeometry::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color32 c) {
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.position = Vector3(pos[i], 0.0f);
        v.uv = uv[i];
        v.color = c;
        vertices.push_back(v);
    }
}

Color32 UIColor(const Color& c, const Color& tint, float alpha) {
    return Color32::From(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha));
}

// With size (100, 100) and pivot (0.5, 0.5) this gives (-50, -50) to (50, 50).
void UIWidget::LocalRect(Vector2& mn, Vector2& mx) const {
    mn = -pivot * size;
    mx = mn + size;
}

float UIWidget::FinalAlpha() const {
    float a = 1.0f;
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) a *= p->alpha;
    }
    return a;
}

const std::vector<UIWidget*>& UIWidget::Active() {
    return Registry();
}

void UIWidget::OnEnable() {
    UISystem::EnsureStarted();
    // Enabling twice must not list the widget twice.
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void UIWidget::OnDisable() {
    Unregister();
}
UIWidget::~UIWidget() {
    Unregister();
}

// Moves the last widget into the freed slot: removing A from [A, B, C] leaves [C, B]. A second
// call does nothing, so OnDisable and the destructor can both run.
void UIWidget::Unregister() {
    if (registryIndex_ < 0) return;
    auto& list = Registry();
    UIWidget* last = list.back();
    list[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    list.pop_back();
    // Must come after the slot is passed on, because `last` may be this widget itself.
    registryIndex_ = -1;
}

}  // namespace engine
