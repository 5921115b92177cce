#pragma once
// Checks every shipped table and every reference between them: what `kartrush-sim --check-data`
// runs before a release. Each fault is one line naming the file, the row, the column and what is
// wrong. Tables are read afresh from the resource roots in force.
#include <string>
#include <vector>

class DataCheck {
public:
    struct Fault {
        std::string file;    // "Data/LevelData"
        std::string row;     // row id, or "" for the whole table
        std::string column;  // column name, or ""
        std::string what;
        std::string ToString() const;
    };

    /// Runs every check. Template names are checked family by family (the track's things, the
    /// racers' models, the road and scenery), each once any template of it is registered.
    static std::vector<Fault> Run();
    /// Drops every table instance so that the next access reads the tables again.
    static void ResetTables();
};
