/*
 * Searches the slots in RowIds order for a pay entry: the first match wins, and rows with a
 * non-numeric id or unknown pay name are passed over.
 */
#include "data/ShopData.h"

#include "data/ConvertTool.h"

std::optional<int> ShopData::GetIndex(PayType t) const {
    for (const std::string& row : RowIds()) {
        int id = 0;
        PayType rowType{};
        try {
            id = ConvertTool::ParseInt(row);
        } catch (const FormatError&) {
            continue;
        }
        if (kPayTypeNames.TryParse(GetProperty("PayJsonType", id), rowType) && rowType == t) return id;
    }
    return std::nullopt;
}
