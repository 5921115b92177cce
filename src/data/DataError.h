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

/// A cell or list piece that does not read as the kind its column declares.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
