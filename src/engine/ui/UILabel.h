#pragma once
// A text label: DejaVu Sans with colour pictograms, a font size in design units, colour and an
// optional vertical gradient, outline and drop shadow. Colour tags in the text ("[ff0000]red[-]")
// change the colour of the part they enclose.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
public:
    enum class Alignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };
    enum class Overflow {
        ResizeFreely,  // the widget takes the size of its text
        Wrap,          // lines break at the widget's width; the height follows the text
        Shrink,        // lines break at the width and the text shrinks until it fits the height
        Clamp,         // one line per line break, cut at neither edge (may overflow)
    };

    UILabel() = default;
    explicit UILabel(std::string text, float fontSize = 30.0f)
        : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontFace font() const { return font_; }
    void SetFont(FontFace face);

    Alignment alignment = Alignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    Overflow overflow = Overflow::ResizeFreely;
    /// Extra space between lines, design units.
    float lineSpacing = 0.0f;
    bool supportColorTags = true;

    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color(0.7f, 0.7f, 0.7f);
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2.0f;  // design units
    bool shadow = false;
    Color shadowColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 shadowOffset{2.0f, -2.0f};

    /// The size the text takes, design units (lays the text out if needed).
    Vector2 printedSize();
    void Fill(UIGeometry& out) override;
    bool HasContent() const override { return !text_.empty(); }
    /// Forces a new layout on the next draw (after outside changes to the style fields).
    void MarkChanged() { dirty_ = true; }

private:
    struct Line {
        size_t begin, end;  // code point range
        float width;        // pixels
    };
    struct GlyphQuad {
        Vector2 min, max, uv0, uv1;
        Color32 tag;
        bool color;
    };
    void Layout();
    void LayoutGlyphs(int px, float scale, int outlinePx, std::vector<GlyphQuad>& out, Vector2& printed,
                      bool measureOnly);

    std::string text_;
    float fontSize_ = 30.0f;
    FontFace font_ = FontFace::Bold;
    bool dirty_ = true;
    // What the cached layout was made for.
    int layoutPx_ = 0, layoutGeneration_ = -1, layoutOutline_ = -1;
    Vector2 layoutSize_{-1.0f};
    Alignment layoutAlign_ = Alignment::Center;
    VerticalAlignment layoutVAlign_ = VerticalAlignment::Middle;
    Overflow layoutOverflow_ = Overflow::ResizeFreely;
    float layoutLineSpacing_ = 0.0f;
    std::vector<GlyphQuad> fill_, outline_;
    Vector2 printed_{0.0f};
    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;    // reused by every layout
    std::vector<uint8_t> skip_;  // 1 for the code points of colour tags
    std::vector<Color32> tags_;  // colour from the enclosing tag, per code point
};

}  // namespace engine
