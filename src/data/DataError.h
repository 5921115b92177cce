#pragma once
// Errors of the configuration data. Tables ship with the game and are checked before release
// (kartrush-sim --check-data), so these mean a broken build of the data, not a player's mistake.
#include <stdexcept>
#include <string>

/// A table text that cannot be loaded: missing resource, no lines, a short row, a repeated id.
class TableLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What went wrong in loading the table at `path`, without the path the message starts with.
inline std::string TableLoadReason(const std::exception& e, const std::string& path) {
    std::string what = e.what();
    const std::string prefix = path + ": ";
    if (what.rfind(prefix, 0) == 0) what.erase(0, prefix.size());
    return what;
}

/// A cell or list piece that does not read as the kind its column declares.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
