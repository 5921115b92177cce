/*
 * Reads a group's content cell through ItemContentStru and adds the table name and row id to any
 * FormatError.
 */
#include "data/ItemGroupData.h"

std::vector<ItemContentStru> ItemGroupData::GetContentList(int id) const {
    try {
        return ItemContentStru::ParseList(GetContent(id));
    } catch (const FormatError& e) {
        throw FormatError(FileName + " row " + std::to_string(id) + ": " + e.what());
    }
}

float ItemGroupData::GetGroupLen(int id) const {
    const std::string& content = GetContent(id);
    // Only the last entry is parsed: "a^0*0*5^|b^0*0*12^" gives 12. The entry lying farthest along
    // must therefore come last.
    size_t last = content.rfind('|');
    std::string_view entry =
        last == std::string::npos ? std::string_view(content) : std::string_view(content).substr(last + 1);
    if (entry.empty()) throw FormatError(FileName + " row " + std::to_string(id) + ": no content");
    try {
        return ItemContentStru::Parse(entry).pos.z;
    } catch (const FormatError& e) {
        throw FormatError(FileName + " row " + std::to_string(id) + ": " + e.what());
    }
}
