/*
 * Parses item-group text from the outside in: ParseList cuts the content into entries, Parse cuts
 * an entry into fields, and ReadFloats cuts a vector field into numbers. A malformed entry throws
 * out of ParseList, so no partial list is returned. Members that the text does not carry keep
 * their defaults.
 */
#include "data/ItemContentStru.h"

#include "data/ConvertTool.h"
#include "engine/Log.h"

namespace {

// Vector fields: pieces joined by "*", each may carry a leading blank ("0.0* 0.0* 1.0").
template <size_t N>
void ReadFloats(std::string_view text, float (&out)[N], std::string_view entry, const char* what) {
    size_t n = 0;
    ConvertTool::ForEachPiece(text, '*', [&](std::string_view piece) {
        // Pieces past N are counted but neither parsed nor stored, which keeps the write inside
        // the array.
        if (n < N) out[n] = ConvertTool::ParseFloat(piece);
        ++n;
    });
    if (n < N) {
        throw FormatError("item entry \"" + std::string(entry) + "\": the " + what + " needs " +
                          std::to_string(N) + " numbers");
    }
}

}  // namespace

ItemContentStru ItemContentStru::Parse(std::string_view entry) {
    std::string_view fields[5];
    size_t count = 0;
    ConvertTool::ForEachPiece(entry, '^', [&](std::string_view f) {
        if (count < 5) fields[count] = f;
        ++count;
    });
    if (count < 3) {
        throw FormatError("item entry \"" + std::string(entry) + "\" has " + std::to_string(count) +
                          " fields, needs name^position^rotation");
    }
    ItemContentStru item;
    item.templateName = std::string(fields[0]);
    item.editName = item.templateName;
    float p[3];
    ReadFloats(fields[1], p, entry, "position");
    item.pos = {p[0], p[1], p[2]};
    // The rotation field must be present but may be empty, as in "box^0*0*5^", which keeps the
    // identity rotation.
    if (!fields[2].empty()) {
        float r[4];
        ReadFloats(fields[2], r, entry, "rotation");
        // The constructor takes w first, so the text "0*0*0*1" becomes (1, 0, 0, 0), the identity.
        item.rotate = engine::Quaternion(r[3], r[0], r[1], r[2]);  // stored x, y, z, w
    }
    if (count > 3 && !fields[3].empty()) {
        float s[3];
        ReadFloats(fields[3], s, entry, "scale");
        item.scale = {s[0], s[1], s[2]};
    }
    if (count > 4) item.otherInfo = std::string(fields[4]);
    return item;
}

std::vector<ItemContentStru> ItemContentStru::ParseList(std::string_view content) {
    std::vector<ItemContentStru> out;
    if (content.empty()) {
        engine::Log::Error("no content");
        return out;
    }
    ConvertTool::ForEachPiece(content, '|', [&](std::string_view e) { out.push_back(Parse(e)); });
    return out;
}
