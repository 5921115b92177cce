#pragma once
// UI nodes. The UI lives in the design space: 720 units high, as wide as the screen's aspect
// makes it, origin at the centre, y up; a widget's transform places it in that space (the UI
// camera is orthographic over it). Widgets draw in the order of their panel's and their own
// sorting order, then in hierarchy order (later siblings on top).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Quads a widget draws, in its local space (design units).
class UIGeometry {
public:
    /// Corners in order around the quad: bottom left, top left, top right, bottom right.
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 Color32 c);
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 Color32 top, Color32 bottom);
    /// Any four corners (radial fills).
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color32 c);
    void Clear() { vertices.clear(); }
    std::vector<Vertex> vertices;  // four per quad
};

/// Groups widgets: an alpha for the whole group, a base sorting order, and optional clipping
/// to a rectangle centred on the panel (scroll areas clip their content this way).
class UIPanel : public Component {
public:
    float alpha = 1.0f;
    int sortingOrder = 0;
    bool clipping = false;
    Vector2 clipSize{400.0f, 300.0f};
    Vector2 clipOffset{0.0f};
};

class UIWidget : public Component {
public:
    /// Width and height in design units.
    Vector2 size{100.0f, 100.0f};
    /// Where the transform's position sits in the rectangle: (0, 0) bottom left, (0.5, 0.5)
    /// centre, (1, 1) top right.
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    /// Added to the panel's order; higher draws later (on top).
    int sortingOrder = 0;

    /// The rectangle in local space (min, max).
    void LocalRect(Vector2& min, Vector2& max) const;
    /// Transparency of this widget times its panels'.
    float FinalAlpha() const;
    /// A colour multiplier applied by interactive parts (buttons darken while pressed).
    Color stateTint = Color::White();

    /// Appends this widget's quads; the colour of `c` is already the final tint.
    virtual void Fill(UIGeometry& out) = 0;
    /// Visible quads to draw at all (an empty label or a sprite that is not found draws none).
    virtual bool HasContent() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    ~UIWidget() override;

    static const std::vector<UIWidget*>& Active();

private:
    void Unregister();
    int registryIndex_ = -1;
};

/// Colour times its alpha and a tint, in 8 bits.
Color32 UIColor(const Color& c, const Color& tint, float alpha);

}  // namespace engine
