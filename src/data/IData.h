#pragma once
// The base of every configuration table: a comma-separated text read once into a map of cells,
// then queried by column name and row id.
//
// Format: lines end with CR LF and are split at CR, so every line after the first starts with
// the LF of the line end before it. Cells are split at "," (no quoting). Line 0 is the header;
// its cells are the column names as they stand, the first naming the id column. Every later line
// is a row, its id the first cell trimmed of blanks (which drops the LF), its other cells stored
// untrimmed under "<column>_<id>". A line whose first cell is empty or a lone LF is blank and
// skipped. A row with fewer cells than the header, or an id seen before, fails the load.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ConvertTool.h"
#include "data/DataError.h"

class IData {
public:
    struct TransparentHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::string, TransparentHash, std::equal_to<>>;

    /// One entry per cell: "<column>_<id>" -> the cell text as read.
    Table DataTable;
    /// Resource path the table was read from; named in messages.
    std::string FileName;
    /// Number of data rows.
    int DataRow = 0;

    virtual ~IData() = default;

    /// Loads the text resource at `fileName` ("Data/LevelData") and fills the table.
    /// Throws TableLoadError when the resource is missing or malformed.
    void InitData(const std::string& fileName);
    /// Fills the table from `text` as if read from `fileName`. Throws TableLoadError.
    void InitDataFromText(const std::string& fileName, std::string_view text);

    /// The cell of column `name` in row `id`; "" (and a log line) when the table has no such cell.
    /// The int form writes the id in decimal and goes through the text form, so a table that
    /// overrides either changes the lookup of all its accessors.
    virtual const std::string& GetProperty(std::string_view name, int id) const;
    virtual const std::string& GetProperty(std::string_view name, std::string_view id) const;

    int GetDataRow() const { return DataRow; }

    /// Column names in header order (the id column first).
    const std::vector<std::string>& Columns() const { return columns_; }
    /// Row ids in file order.
    const std::vector<std::string>& RowIds() const { return rowIds_; }
    /// Whether the cell exists, without logging.
    bool HasCell(std::string_view name, std::string_view id) const;

protected:
    // Typed reads through GetProperty(name, id); they throw FormatError on a bad or missing cell.
    int GetInt(std::string_view name, int id) const { return ConvertTool::ParseInt(GetProperty(name, id)); }
    float GetFloat(std::string_view name, int id) const {
        return ConvertTool::ParseFloat(GetProperty(name, id));
    }
    bool GetBool(std::string_view name, int id) const {
        return ConvertTool::ParseBool(GetProperty(name, id));
    }
    template <typename T>
    std::optional<std::vector<T>> GetList(std::string_view name, int id, char split) const {
        return ConvertTool::StringToAnyTypeArray<T>(std::string_view(GetProperty(name, id)), split);
    }

private:
    const std::string* Find(std::string_view name, std::string_view id) const;

    std::vector<std::string> columns_;
    std::vector<std::string> rowIds_;
    mutable std::string key_;  // scratch for composed keys, so lookups do not allocate
};
