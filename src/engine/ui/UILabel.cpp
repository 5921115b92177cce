/*
 * Turns a label's text into textured quads. Fill first calls Layout, which keeps its earlier
 * result unless the text, a compared setting, the pixel size or the atlas generation has changed.
 * A new layout decodes the text, marks colour tags, picks the glyph size and lets LayoutGlyphs
 * break lines and place glyphs, once for the plain glyphs and once more for outlined ones. The
 * quads hold atlas coordinates, so they are good only for the generation they were laid out in.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
namespace {

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

/// "[rrggbb]" or "[-]" at position i: returns the tag's length (0 if none) and the colour.
size_t ParseTag(const std::vector<char32_t>& cps, size_t i, bool& pop, Color32& c) {
    if (cps[i] != '[') return 0;
    if (i + 2 < cps.size() && cps[i + 1] == '-' && cps[i + 2] == ']') {
        pop = true;
        return 3;
    }
    // Eight code points: "[ff8000]" gives 255, 128, 0. One character that is no hex digit makes
    // the whole thing plain text.
    if (i + 7 < cps.size() && cps[i + 7] == ']') {
        int v[6];
        for (int k = 0; k < 6; ++k) {
            v[k] = HexDigit(cps[i + 1 + k]);
            if (v[k] < 0) return 0;
        }
        c = Color32(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                    static_cast<uint8_t>(v[4] * 16 + v[5]), 255);
        pop = false;
        return 8;
    }
    return 0;
}

// Characters that take no room and draw nothing; dropping the carriage return lets "\r\n" count as
// one line break.
bool Invisible(char32_t c) {
    return c == 0xFE0F || c == 0xFE0E || c == 0x200D || c == '\r';
}

}  // namespace

void UILabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void UILabel::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void UILabel::SetFont(FontFace face) {
    if (face == font_) return;
    font_ = face;
    dirty_ = true;
}

Vector2 UILabel::printedSize() {
    Layout();
    return printed_;
}

// Measures in pixels at size px, then divides by scale to get design units. Quads are appended, so
// callers clear the list first; with measureOnly only printed and the line list are set.
void UILabel::LayoutGlyphs(int px, float scale, int outlinePx, std::vector<GlyphQuad>& out, Vector2& printed,
                           bool measureOnly) {
    // Pass 1: break into lines (by width when wrapping), measuring in pixels.
    FontMetrics fm = Fonts::Metrics(font_, px);
    bool wrap = overflow == Overflow::Wrap || overflow == Overflow::Shrink;
    float maxWidthPx = wrap ? size.x * scale : 1e9f;
    std::vector<Line>& lines = lines_;
    lines.clear();
    const auto& cps = codepoints_;
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float pen = 0.0f, widthAtSpace = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (skip_[i]) continue;
        if (c == '\n') {
            lines.push_back({lineStart, i, pen});
            lineStart = i + 1;
            pen = 0.0f;
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        if (Invisible(c)) continue;
        const Glyph* g = Fonts::GetGlyph(font_, px, 0, c);
        float adv = g ? static_cast<float>(g->advance) : 0.0f;
        if (prev) adv += static_cast<float>(Fonts::Kerning(font_, px, prev, c));
        if (c == ' ') {
            lastSpace = i;
            // The width before the space, so a space at a break does not shift centred or
            // right-aligned text.
            widthAtSpace = pen;
        }
        // The test for pen > 0 lets a line take at least one glyph; without it, a box narrower
        // than a glyph would loop forever. Spaces may run past the edge.
        if (pen + adv > maxWidthPx && pen > 0.0f && c != ' ') {
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                // The loop's ++i goes on after the space, so the moved word is measured afresh.
                // With 10 px characters and 40 px of room, "ab cd" overflows at d: the first line
                // is "ab", 20 wide, and c is read again.
                i = lastSpace;
            } else {
                lines.push_back({lineStart, i, pen});
                lineStart = i;
                // No space to break at: the word is cut before this character, which is read again
                // as the first of the next line.
                --i;
            }
            pen = 0.0f;
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        pen += adv;
        prev = c;
    }
    // Added even when empty, so there is always a line and size() - 1 below cannot wrap round.
    lines.push_back({lineStart, cps.size(), pen});

    float lineSkip = static_cast<float>(fm.lineSkip) + lineSpacing * scale;
    float maxLine = 0.0f;
    for (auto& l : lines)
        maxLine = std::max(maxLine, l.width);
    float blockH = lineSkip * (lines.size() - 1) + static_cast<float>(fm.ascent - fm.descent);
    printed = Vector2(maxLine, blockH) / scale;
    if (measureOnly) return;

    // Pass 2: place the glyphs. The block sits in the widget's rectangle by the alignments.
    Vector2 box = overflow == Overflow::ResizeFreely ? printed : size;
    if (overflow == Overflow::Wrap) box.y = printed.y;
    Vector2 mn = -pivot * box;
    float top;
    switch (verticalAlignment) {
        case VerticalAlignment::Top:
            top = mn.y + box.y;
            break;
        case VerticalAlignment::Bottom:
            top = mn.y + printed.y;
            break;
        default:
            top = mn.y + (box.y + printed.y) * 0.5f;
            break;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float lineW = l.width / scale;
        float x;
        switch (alignment) {
            case Alignment::Left:
                x = mn.x;
                break;
            case Alignment::Right:
                x = mn.x + box.x - lineW;
                break;
            default:
                x = mn.x + (box.x - lineW) * 0.5f;
                break;
        }
        float baseline = top - (static_cast<float>(fm.ascent) + lineSkip * li) / scale;
        float penPx = 0.0f;
        prev = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            char32_t c = cps[i];
            if (skip_[i] || Invisible(c)) continue;
            const Glyph* g = Fonts::GetGlyph(font_, px, 0, c);
            if (!g) continue;
            // The next glyph asked for may fill the atlas, which forgets every glyph: keep what is
            // needed of this one first.
            const int advance = g->advance;
            if (prev) penPx += static_cast<float>(Fonts::Kerning(font_, px, prev, c));
            // The pen moves by the plain glyph's advance in both passes, so outline and fill stay
            // in line.
            const Glyph* drawn = outlinePx > 0 ? Fonts::GetGlyph(font_, px, outlinePx, c) : g;
            if (drawn && drawn->w > 0) {
                Vector2 gmin(x + (penPx + drawn->offsetX) / scale,
                             baseline + (drawn->offsetY - drawn->h) / scale);
                Vector2 gmax = gmin + Vector2(drawn->w, drawn->h) / scale;
                out.push_back({gmin, gmax, drawn->uv0, drawn->uv1, tags_[i], drawn->color});
            }
            penPx += static_cast<float>(advance);
            prev = c;
        }
    }
}

void UILabel::Layout() {
    // Glyphs are drawn at the screen's real pixels: size 24 at design scale 1.5 gives 36, and an
    // outline of 2 gives 3.
    int px = std::max(1, static_cast<int>(std::lround(fontSize_ * Screen::designScale())));
    int outlinePx =
        outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * px / std::max(fontSize_, 1.0f))))
                : 0;
    // These fields can change without a setter, so they are compared with their values at the last
    // layout. With ResizeFreely the size is a result, not an input, so it is left out.
    bool same = !dirty_ && px == layoutPx_ && SpriteAtlas::generation() == layoutGeneration_ &&
                outlinePx == layoutOutline_ && alignment == layoutAlign_ &&
                verticalAlignment == layoutVAlign_ && overflow == layoutOverflow_ &&
                lineSpacing == layoutLineSpacing_ &&
                (overflow == Overflow::ResizeFreely || size == layoutSize_);
    if (same) return;
    dirty_ = false;
    DecodeUtf8(text_, codepoints_);
    // Colour tags: which code points are tag text, and the colour each visible one gets.
    skip_.assign(codepoints_.size(), 0);
    tags_.assign(codepoints_.size(), Color32(255, 255, 255, 255));
    if (supportColorTags) {
        // Tags nest: in "[ff0000]a[00ff00]b[-]c" a and c are red and b is green. A "[-]" too many
        // is ignored.
        std::vector<Color32> stack;
        for (size_t i = 0; i < codepoints_.size(); ++i) {
            bool pop = false;
            Color32 tc;
            if (size_t n = ParseTag(codepoints_, i, pop, tc)) {
                if (pop) {
                    if (!stack.empty()) stack.pop_back();
                } else {
                    stack.push_back(tc);
                }
                for (size_t k = 0; k < n; ++k)
                    skip_[i + k] = 1;
                i += n - 1;
                continue;
            }
            if (!stack.empty()) tags_[i] = stack.back();
        }
    }
    fill_.clear();
    outline_.clear();
    if (!Fonts::Init() || codepoints_.empty()) {
        printed_ = Vector2(0.0f);
    } else {
        int usePx = px;
        float scale = static_cast<float>(px) / fontSize_;
        if (overflow == Overflow::Shrink) {
            // The largest size at which the text fits: smaller glyphs at the same pixels per
            // design unit, so the text itself gets smaller.
            Vector2 p;
            // Each try takes nine tenths, rounded down: 36, 32, 28, 25. At 6 it stops without
            // checking, so a very long text can still stick out.
            while (usePx > 6) {
                LayoutGlyphs(usePx, scale, 0, fill_, p, true);
                if (p.y <= size.y && p.x <= size.x + 0.5f) break;
                usePx = std::max(6, usePx * 9 / 10);
            }
        }
        float useScale = scale;
        // A shrunk text gets a thinner outline in proportion.
        const int useOutline = outlinePx > 0 && usePx != px ? std::max(1, outlinePx * usePx / px) : outlinePx;
        // Read after the measuring tries, which keep no quads; only a drop during the placing
        // passes spoils atlas coordinates.
        int generation = SpriteAtlas::generation();
        LayoutGlyphs(usePx, useScale, 0, fill_, printed_, false);
        if (useOutline > 0) LayoutGlyphs(usePx, useScale, useOutline, outline_, printed_, false);
        // Drawing glyphs may have filled the atlas and dropped the old ones: lay out again.
        if (generation != SpriteAtlas::generation()) {
            fill_.clear();
            outline_.clear();
            LayoutGlyphs(usePx, useScale, 0, fill_, printed_, false);
            if (useOutline > 0) LayoutGlyphs(usePx, useScale, useOutline, outline_, printed_, false);
        }
    }
    // The result goes into size before layoutSize_ is stored below; in the other order a wrapped
    // label would take its own change as new and lay out again on the next call.
    if (overflow == Overflow::ResizeFreely)
        size = printed_;
    else if (overflow == Overflow::Wrap)
        size.y = printed_.y;
    layoutPx_ = px;
    layoutGeneration_ = SpriteAtlas::generation();
    layoutOutline_ = outlinePx;
    layoutSize_ = size;
    layoutAlign_ = alignment;
    layoutVAlign_ = verticalAlignment;
    layoutOverflow_ = overflow;
    layoutLineSpacing_ = lineSpacing;
}

void UILabel::Fill(UIGeometry& out) {
    Layout();
    auto mul = [](Color32 a, const Color& b) {
        return Color(a.r / 255.0f * b.r, a.g / 255.0f * b.g, a.b / 255.0f * b.b, a.a / 255.0f * b.a);
    };
    // The shadow takes the outlined glyphs when there are any, so it is as wide as the text it
    // lies under.
    const std::vector<GlyphQuad>& back = outline ? outline_ : fill_;
    if (shadow) {
        Color32 sc = UIColor(shadowColor, stateTint, color.a);
        for (const GlyphQuad& q : back)
            out.AddQuad(q.min + shadowOffset, q.max + shadowOffset, q.uv0, q.uv1, sc);
    }
    if (outline) {
        Color32 oc = UIColor(outlineColor, stateTint, color.a);
        for (const GlyphQuad& q : outline_) {
            // Glyphs with colours of their own get no outline; the last loop draws them from
            // fill_.
            if (!q.color) out.AddQuad(q.min, q.max, q.uv0, q.uv1, oc);
        }
    }
    for (const GlyphQuad& q : fill_) {
        // Drawn with white, so their own colours show; of the label's colour only the alpha
        // counts, and tags do not.
        if (q.color) {
            out.AddQuad(q.min, q.max, q.uv0, q.uv1, UIColor(Color(1, 1, 1, 1), stateTint, color.a));
        } else if (gradient) {
            // The label's alpha is already within the colours here, hence 1 as the last argument.
            out.AddQuad(q.min, q.max, q.uv0, q.uv1,
                        UIColor(mul(q.tag, gradientTop), mul(Color32::From(color), stateTint), 1.0f),
                        UIColor(mul(q.tag, gradientBottom), mul(Color32::From(color), stateTint), 1.0f));
        } else {
            out.AddQuad(q.min, q.max, q.uv0, q.uv1, UIColor(mul(q.tag, color), stateTint, 1.0f));
        }
    }
}

}  // namespace engine
