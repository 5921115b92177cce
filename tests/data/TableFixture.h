#pragma once
// Tables written to a scratch folder that comes first on the resource path, so that a test can
// give a table class exactly the rows it needs. The shipped assets stay behind it.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataCheck.h"
#include "engine/Resources.h"

class TableFixture {
public:
    TableFixture() : saved_(engine::Resources::Roots()) {
        dir_ = std::filesystem::temp_directory_path() /
               ("kr_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Data");
        std::vector<std::filesystem::path> roots{dir_};
        roots.insert(roots.end(), saved_.begin(), saved_.end());
        engine::Resources::SetRoots(roots);
        DataCheck::ResetTables();
    }
    ~TableFixture() {
        engine::Resources::SetRoots(saved_);
        DataCheck::ResetTables();
        std::filesystem::remove_all(dir_);
    }
    /// Writes Data/<name>.csv from lines joined with CR LF.
    void Write(const std::string& name, const std::vector<std::string>& lines) const;
    /// Copies the shipped Data folder here, for a broken copy.
    void CopyShipped() const;
    /// The text of Data/<name>.csv here.
    std::string Read(const std::string& name) const;
    void Replace(const std::string& name, const std::string& from, const std::string& to) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    static inline int counter_ = 0;
    std::vector<std::filesystem::path> saved_;
    std::filesystem::path dir_;
};
