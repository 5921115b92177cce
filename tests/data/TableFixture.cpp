/*
 * Reads, writes and edits the .csv tables in the fixture's scratch folder. Replace works on a file
 * that is already there, so CopyShipped or Write has to come first.
 */
#include "TableFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

void TableFixture::Write(const std::string& name, const std::vector<std::string>& lines) const {
    // Binary mode keeps the CR LF bytes exactly as written.
    std::ofstream out(dir_ / "Data" / (name + ".csv"), std::ios::binary);
    for (const auto& l : lines)
        out << l << "\r\n";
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

void TableFixture::Replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = Read(name);
    size_t at = text.find(from);
    // ASSERT leaves only this function: the test is marked failed, but its caller runs on with the
    // table unchanged.
    ASSERT_NE(at, std::string::npos) << name << " lacks " << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir_ / "Data" / (name + ".csv"), std::ios::binary) << text;
}
