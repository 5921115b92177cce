#pragma once
// Text rasterised through SDL2_ttf into the UI atlas, one glyph at a time, cached by face,
// pixel size and outline width. Text uses DejaVu Sans; characters it lacks (pictograms: coins,
// jewels, item icons) come from Noto Color Emoji, which only exists at 109 pixels and is
// scaled to the wanted size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Image.h"

namespace engine {

enum class FontFace { Regular = 0, Bold = 1 };

struct Glyph {
    /// Place in the atlas; empty glyphs (spaces) have w = h = 0.
    Vector2 uv0{0.0f}, uv1{0.0f};
    int w = 0, h = 0;
    /// Top left corner relative to the pen on the baseline, in pixels (y up).
    int offsetX = 0, offsetY = 0;
    int advance = 0;
    bool color = false;  // a colour pictogram: drawn untinted
};

struct FontMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;  // pixels; descent is negative
};

class Fonts {
public:
    /// Finds the font files (shipped "Fonts/..." resources first, then the system's). False
    /// when no text face can be opened.
    static bool Init();
    static bool available();
    static void Shutdown();

    static const Glyph* GetGlyph(FontFace face, int pixelSize, int outline, char32_t codepoint);
    static FontMetrics Metrics(FontFace face, int pixelSize);
    static int Kerning(FontFace face, int pixelSize, char32_t a, char32_t b);
    /// A colour pictogram as a picture `pixelSize` high (empty when there is no such glyph):
    /// for icons made from the emoji font.
    static Image RenderPictogram(char32_t codepoint, int pixelSize);
    /// Forgets cached glyphs (the atlas dropped them).
    static void ForgetGlyphs();
};

/// UTF-8 to code points; invalid bytes become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
