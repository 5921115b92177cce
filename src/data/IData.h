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
//
// A table's typed accessors throw FormatError on a missing or malformed cell (the release data
// check finds those). Game code that must go on with a default reads through Read, which returns
// an optional and logs each fault once:
//
//   const float ahead = LevelData::Instance().Read(&LevelData::GetAheadDis, level).value_or(0.0f);
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

    /// The value one of this table's accessors reads (`get`, a member of the table's class, with
    /// `args`), or nothing when it throws: the fault is logged with the table and the arguments,
    /// once (the same read failing again, every frame say, is not logged again). An accessor that
    /// returns an optional itself gives that optional, nothing for its nothing too.
    template <typename Table, typename R, typename... Params, typename... Args>
    auto Read(R (Table::*get)(Params...) const, Args&&... args) const {
        static_assert(std::is_base_of_v<IData, Table>, "an accessor of a table");
        using Value = std::remove_cvref_t<R>;
        using Result = std::conditional_t<IsOptional<Value>::value, Value, std::optional<Value>>;
        try {
            return Result(std::invoke(get, static_cast<const Table&>(*this), std::forward<Args>(args)...));
        } catch (const std::exception& e) {
            std::string read;
            ((read += (read.empty() ? "" : ", ") + ArgText(args)), ...);
            LogOnce(read, e.what());
            return Result();
        }
    }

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
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <typename A>
    static std::string ArgText(const A& a) {
        if constexpr (std::is_enum_v<A>) {
            return std::to_string(static_cast<long long>(a));
        } else if constexpr (std::is_arithmetic_v<A>) {
            return std::to_string(a);
        } else if constexpr (std::is_convertible_v<const A&, std::string_view>) {
            return std::string(std::string_view(a));
        } else {
            return "...";
        }
    }

    const std::string* Find(std::string_view name, std::string_view id) const;
    /// Logs the fault of a read (with its arguments) unless this table logged it before.
    void LogOnce(const std::string& read, const std::string& fault) const;

    std::vector<std::string> columns_;
    std::vector<std::string> rowIds_;
    mutable std::string key_;                         // scratch for composed keys, so lookups do not allocate
    mutable std::unordered_set<std::string> logged_;  // faults and missing cells logged already
};
