/*
 * Puts a scratch directory in front of the resource roots for the fixture's lifetime and edits CSV
 * tables inside it. The constructor keeps the old roots and the destructor puts them back; both
 * then reset the tables, so rows read under one set of roots do not linger under the other.
 * Replace and SetFields work on a file already in the scratch folder, so Write or CopyShipped
 * comes first.
 */
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "data/DataCheck.h"
#include "engine/Resources.h"

namespace kr_test {

TableFixture::TableFixture() : saved_(engine::Resources::Roots()) {
    // The process id separates test programs running at once, and the counter separates fixtures
    // within one program.
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kr_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "Data");
    std::vector<std::filesystem::path> roots{dir_};
    roots.insert(roots.end(), saved_.begin(), saved_.end());
    engine::Resources::SetRoots(roots);
    DataCheck::ResetTables();
}

TableFixture::~TableFixture() {
    engine::Resources::SetRoots(saved_);
    DataCheck::ResetTables();
    std::filesystem::remove_all(dir_);
}

void TableFixture::Write(const std::string& name, const std::vector<std::string>& lines) const {
    {
        // The inner scope closes the stream, so the whole file is on disk before the tables are
        // reset.
        std::ofstream out(dir_ / "Data" / (name + ".csv"), std::ios::binary);
        for (const auto& l : lines)
            out << l << "\r\n";
    }
    DataCheck::ResetTables();
}

void TableFixture::CopyShipped() const {
    std::filesystem::copy(
        std::filesystem::path(KR_SOURCE_ASSETS) / "Data", dir_ / "Data",
        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}

std::string TableFixture::Read(const std::string& name) const {
    std::ifstream in(dir_ / "Data" / (name + ".csv"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Changes the first occurrence only. When `from` is absent the ASSERT returns early and the file
// keeps its old text.
void TableFixture::Replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = Read(name);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << name << " lacks " << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir_ / "Data" / (name + ".csv"), std::ios::binary) << text;
}

void TableFixture::SetFields(const std::string& name, int id, size_t first,
                             const std::vector<std::string>& fields) const {
    std::string text = Read(name);
    // The line break before the id and the comma after it make the match exact: id 7 finds neither
    // row 17 nor row 70. A row on the file's first line has no break before it and is not found.
    const std::string head = "\r\n" + std::to_string(id) + ",";
    size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << name << " lacks row " << id;
    // Steps over the CR LF to the id, which is column 0. For the row 7,a,b,c and first = 2, the
    // loop passes two commas and stops at b.
    at += 2;
    for (size_t column = 0; column < first; ++column) {
        at = text.find(',', at);
        ASSERT_NE(at, std::string::npos) << name << " row " << id << " has no column " << first;
        ++at;
    }
    for (const auto& field : fields) {
        // A field ends at a comma, or at the CR when it is the row's last.
        const size_t end = text.find_first_of(",\r", at);
        ASSERT_NE(end, std::string::npos) << name << " row " << id << " is too short";
        text.replace(at, end - at, field);
        // Advances by the new field's length, since the replacement may have changed the row's
        // size, plus 1 for the separator.
        at += field.size() + 1;
    }
    std::ofstream(dir_ / "Data" / (name + ".csv"), std::ios::binary) << text;
}

}  // namespace kr_test
