/*
 * Loads comma-separated tables into one flat map and answers cell lookups from it. InitData
 * fetches the text and InitDataFromText cuts it into lines and cells, storing each cell under its
 * column name, an underscore and the row id, as in "Text_3". Find builds the same key for a lookup
 * in the member key_, which GetProperty then reuses to log a missing cell only once. A load that
 * throws midway leaves the rows read so far in place, so a table is complete only if loading
 * returned normally.
 */
#include "data/IData.h"

#include <charconv>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// The pieces are views, not copies, so the split text must outlive them. Clearing out lets one
// vector serve line after line.
void SplitInto(std::string_view text, char split, std::vector<std::string_view>& out) {
    out.clear();
    ConvertTool::ForEachPiece(text, split, [&](std::string_view piece) { out.push_back(piece); });
}

// GetProperty returns a reference, so a missing cell needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

void IData::InitData(const std::string& fileName) {
    FileName = fileName;
    // Cleared before the resource is looked up, so that a missing one leaves no old cells to be
    // read.
    DataTable.clear();
    std::optional<std::string> text = engine::Resources::LoadText(fileName);
    if (!text) throw TableLoadError(fileName + ": the table resource is missing");
    InitDataFromText(fileName, *text);
}

void IData::InitDataFromText(const std::string& fileName, std::string_view text) {
    FileName = fileName;
    DataTable.clear();
    logged_.clear();
    columns_.clear();
    rowIds_.clear();
    DataRow = 0;
    if (text.empty()) throw TableLoadError(fileName + ": the table text has no lines");

    std::vector<std::string_view> lines;
    // Lines are cut at '\r' alone. "Id,Text\r\n1,Hi\r\n" gives "Id,Text", "\n1,Hi" and "\n": later
    // lines start with the '\n', which is why the id is trimmed below and a lone "\n" is skipped.
    SplitInto(text, '\r', lines);
    std::vector<std::string_view> cells;
    SplitInto(lines[0], ',', cells);
    columns_.assign(cells.begin(), cells.end());
    // Kept apart because cells is refilled for each row.
    const size_t columnCount = cells.size();

    // Sizing the map once avoids rehashing while a large table loads.
    DataTable.reserve((lines.size() - 1) * (columnCount > 0 ? columnCount - 1 : 0));
    std::unordered_set<std::string_view> ids;
    for (size_t i = 1; i < lines.size(); ++i) {
        SplitInto(lines[i], ',', cells);
        // A blank line (the final line break leaves one) holds no row. Blank lines belong at the
        // end of a table, but one in the middle is skipped as well rather than cutting rows off.
        if (cells[0].empty() || cells[0] == "\n") continue;
        const std::string_view id = ConvertTool::Trim(cells[0]);
        if (cells.size() < columnCount) {
            throw TableLoadError(fileName + ": line " + std::to_string(i + 1) + " (id " + std::string(id) +
                                 ") has " + std::to_string(cells.size()) + " cells, the header has " +
                                 std::to_string(columnCount));
        }
        if (!ids.insert(id).second) {
            throw TableLoadError(fileName + ": line " + std::to_string(i + 1) + " repeats the id " +
                                 std::string(id));
        }
        rowIds_.emplace_back(id);
        // Starts at 1 because the first cell is the id: it goes into each key and gets no cell of
        // its own.
        for (size_t j = 1; j < columnCount; ++j) {
            std::string key;
            key.reserve(columns_[j].size() + 1 + id.size());
            key.append(columns_[j]).append("_").append(id);
            auto [it, added] = DataTable.emplace(std::move(key), std::string(cells[j]));
            if (!added) {
                throw TableLoadError(fileName + ": line " + std::to_string(i + 1) + " repeats the key " +
                                     it->first + " (a column name appears twice in the header)");
            }
        }
        ++DataRow;
    }
}

// Null means no such cell; an empty cell gives a pointer to an empty string. The pointer leads
// into DataTable and must not be kept across another load.
const std::string* IData::Find(std::string_view name, std::string_view id) const {
    key_.assign(name);
    key_ += '_';
    key_ += id;
    auto it = DataTable.find(std::string_view(key_));
    return it == DataTable.end() ? nullptr : &it->second;
}

bool IData::HasCell(std::string_view name, std::string_view id) const {
    return Find(name, id) != nullptr;
}

const std::string& IData::GetProperty(std::string_view name, int id) const {
    char buf[16];
    // The longest 32-bit int, "-2147483648", takes 11 characters, so 16 are enough and the error
    // code can be ignored.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, id);
    (void)ec;
    return GetProperty(name, std::string_view(buf, static_cast<size_t>(end - buf)));
}

const std::string& IData::GetProperty(std::string_view name, std::string_view id) const {
    if (const std::string* cell = Find(name, id)) return *cell;
    // key_ still holds the key from the Find call above, so no other lookup may come between. The
    // caller gets "" for a missing cell as for an empty one; HasCell tells them apart.
    if (logged_.insert(key_).second)
        engine::Log::Warningf(
            "<color=yellow>This File : {} key : {} and {} is missing! Please Check Data File.</color>",
            FileName, id, name);
    return Empty();
}

void IData::LogOnce(const std::string& read, const std::string& fault) const {
    // The text joins the set that also holds missing-cell keys. Since it includes the read, the
    // same fault met by a different read is logged again.
    if (!logged_.insert("(" + read + ") " + fault).second) return;
    // A fault that names the table already is not prefixed with it again.
    if (fault.starts_with(FileName)) {
        engine::Log::Errorf("{} (read of {})", fault, read);
    } else {
        engine::Log::Errorf("{} (read of {}): {}", FileName, read, fault);
    }
}
