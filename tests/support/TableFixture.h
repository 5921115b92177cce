#pragma once
// Tables written to a scratch folder that comes first on the resource path, so that a test can
// give a table class exactly the rows it needs. The shipped assets stay behind it.
#include <filesystem>
#include <string>
#include <vector>

namespace kr_test {

class TableFixture {
public:
    TableFixture();
    ~TableFixture();
    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    /// Writes Data/<name>.csv from lines joined with CR LF, and drops the table instances so that
    /// the next use reads it.
    void Write(const std::string& name, const std::vector<std::string>& lines) const;
    /// Copies the shipped Data folder here, for a broken copy.
    void CopyShipped() const;
    /// The text of Data/<name>.csv here.
    std::string Read(const std::string& name) const;
    void Replace(const std::string& name, const std::string& from, const std::string& to) const;
    /// Sets the fields from column `first` on of the row whose id is `id`, whatever the copy held.
    void SetFields(const std::string& name, int id, size_t first,
                   const std::vector<std::string>& fields) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::vector<std::filesystem::path> saved_;
    std::filesystem::path dir_;
};

}  // namespace kr_test
