// Fuzzes the table reader with arbitrary text: the load either fills the table or fails with a
// TableLoadError; lookups and the typed conversions of every cell never do anything worse than
// throw FormatError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ConvertTool.h"
#include "data/IData.h"
#include "data/ItemContentStru.h"
#include "data/RoadData.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    IData table;
    try {
        table.InitDataFromText("Data/Fuzz", text);
    } catch (const TableLoadError&) {
        return 0;
    }
    if (table.GetDataRow() != static_cast<int>(table.RowIds().size())) __builtin_trap();
    for (const auto& id : table.RowIds()) {
        for (size_t c = 1; c < table.Columns().size(); ++c) {
            const std::string& cell = table.GetProperty(table.Columns()[c], id);
            if (!table.HasCell(table.Columns()[c], id)) __builtin_trap();
            try {
                ConvertTool::ParseInt(cell);
            } catch (const FormatError&) {
            }
            try {
                ConvertTool::ParseFloat(cell);
            } catch (const FormatError&) {
            }
            try {
                ConvertTool::StringToAnyTypeArray<int>(cell, '|');
            } catch (const FormatError&) {
            }
            try {
                ItemContentStru::ParseList(cell);
            } catch (const FormatError&) {
            }
            try {
                RoadData::ParsePointList(cell);
            } catch (const FormatError&) {
            }
        }
    }
    table.GetProperty("Missing", 7);
    return 0;
}
