/*
 * Turns a scenery name into one of five themes, and a theme into its fixed set of colours, light,
 * fog and terrain values. Name lookup tries keywords first and falls back on a hash, so every name
 * yields a theme. The theme's numeric value then indexes the look table, which ties the enum's
 * order, the table's rows and the hash's modulus together.
 */
#include "content/Themes.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content/ContentMaterials.h"

namespace content {

using engine::Color;

Theme ThemeFromName(std::string_view name) {
    std::string n(name);
    // The keywords below are lower case, so the copy is lowered first. Taking unsigned char
    // matters because tolower is undefined for negative values other than EOF, which a signed char
    // above 127 would give.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    // Keywords match anywhere in the name and the first matching line wins, so order decides mixed
    // names: "Snowy City" gives City, and "Sandy Beach" gives Desert because "sand" is tested
    // before "beach".
    if (has("city") || has("town") || has("urban") || has("neon")) return Theme::City;
    if (has("forest") || has("wood") || has("pine") || has("timber")) return Theme::Forest;
    if (has("desert") || has("dune") || has("canyon") || has("sand")) return Theme::Desert;
    if (has("snow") || has("ice") || has("frost") || has("glacier") || has("winter")) return Theme::Snow;
    if (has("sea") || has("beach") || has("coast") || has("harbour") || has("island")) return Theme::Seaside;
    // 32-bit FNV-1a over the lowered name: the same name gets the same theme on every run,
    // whatever its letter case. Unsigned overflow wraps by design. With an empty name the loop
    // does not run and the start value alone decides: 2166136261 % 5 = 1, Forest.
    uint32_t h = 2166136261u;
    for (char c : n)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // The remainder 0 to 4 maps straight onto the enumerators; "a" hashes to 0xE40C292C, remainder
    // 0, City. A new theme needs this 5 and the table size raised, and changing the modulus or
    // enum order reassigns names that match no keyword.
    return static_cast<Theme>(h % 5);
}

const ThemeLook& Look(Theme t) {
    // Built once on the first call, so returned references stay valid between calls. Rows must
    // follow the enum's order, and values fill ThemeLook by position, so a field inserted or moved
    // there must be matched in all five rows.
    static const ThemeLook looks[5] = {
        // City: hazy blue sky, grey pavements, concrete barriers.
        {Color::Hex(0x4A7FC1),
         Color::Hex(0xCBD9E6),
         Color::Hex(0x8A949C),
         Color::Hex(0xC3D1DE),
         Color(0.5f, 0.52f, 0.58f),
         Color(1.0f, 0.95f, 0.86f),
         {48, -35, 0},
         220,
         700,
         Hex(0x8C9096),
         Hex(0x7D8288),
         Hex(0x6F747A),
         Hex(0x3A3D42),
         Hex(0xD32F2F),
         Hex(0xF5F5F5),
         Hex(0xB0B4B8),
         Hex(0xE0A000),
         Hex(0xF2F2F2),
         6,
         false},
        // Forest: green hills, guard rails.
        {Color::Hex(0x3E7CC4),
         Color::Hex(0xCFE3D4),
         Color::Hex(0x5E7A52),
         Color::Hex(0xC2D9C8),
         Color(0.45f, 0.5f, 0.5f),
         Color(1.0f, 0.96f, 0.85f),
         {42, 30, 0},
         180,
         620,
         Hex(0x5F9E45),
         Hex(0x4E8A3A),
         Hex(0x7A6A4A),
         Hex(0x404246),
         Hex(0xD32F2F),
         Hex(0xF5F5F5),
         Hex(0xB8C0C8),
         Hex(0x6D8090),
         Hex(0xF2F2F2),
         22,
         false},
        // Desert: warm light, sand, sun-bleached trim.
        {Color::Hex(0x3F8DD6),
         Color::Hex(0xF0DDB8),
         Color::Hex(0xC8A46E),
         Color::Hex(0xEAD8B5),
         Color(0.56f, 0.5f, 0.45f),
         Color(1.0f, 0.9f, 0.75f),
         {55, 60, 0},
         200,
         720,
         Hex(0xE2C28A),
         Hex(0xD6B074),
         Hex(0xC49A5E),
         Hex(0x57524C),
         Hex(0xE65100),
         Hex(0xFFF3E0),
         Hex(0xD7CCC8),
         Hex(0xA1887F),
         Hex(0xFFF8E1),
         14,
         false},
        // Snow: pale sky, white ground, red and white trim.
        {Color::Hex(0x7BA6D1),
         Color::Hex(0xE6EDF5),
         Color::Hex(0xD8E2EA),
         Color::Hex(0xDDE6EF),
         Color(0.62f, 0.66f, 0.72f),
         Color(0.95f, 0.95f, 1.0f),
         {35, -60, 0},
         150,
         560,
         Hex(0xEEF3F7),
         Hex(0xDCE6EE),
         Hex(0xB8C4CC),
         Hex(0x44474D),
         Hex(0xC62828),
         Hex(0xFFFFFF),
         Hex(0xE53935),
         Hex(0xF5F5F5),
         Hex(0xFFFFFF),
         26,
         false},
        // Seaside: bright sky, sand and sea, blue and white trim.
        {Color::Hex(0x2F8FE0),
         Color::Hex(0xBFE6F5),
         Color::Hex(0x7FB7CC),
         Color::Hex(0xC4E4F2),
         Color(0.5f, 0.55f, 0.6f),
         Color(1.0f, 0.97f, 0.88f),
         {50, 10, 0},
         220,
         760,
         Hex(0xEAD7A4),
         Hex(0x9CCB6B),
         Hex(0xD9C48E),
         Hex(0x3E4247),
         Hex(0x1E88E5),
         Hex(0xFFFFFF),
         Hex(0xF5F5F5),
         Hex(0x1E88E5),
         Hex(0xFFFFFF),
         8,
         true},
    };
    // No range check: t must be one of the five enumerators.
    return looks[static_cast<int>(t)];
}

}  // namespace content
