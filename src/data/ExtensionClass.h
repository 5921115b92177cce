#pragma once
// Small conversions. Get() reads typed values out of the loosely typed replies of web services
// that reach the game through the native bridge.
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "engine/Log.h"

class ExtensionClass {
public:
    /// True exactly when value is 1.
    static constexpr bool ToBool(int value) { return value == 1; }
    /// True exactly when value is "true" (letter case matters).
    static bool ToBool(std::string_view value) { return value == "true"; }
    static bool ToBool(const char* value) { return value && ToBool(std::string_view(value)); }

    using Dictionary = std::map<std::string, std::any, std::less<>>;

    /// The value under `key` when it holds exactly a T; else T's default, with a warning when
    /// the key is absent or holds another kind. No dictionary gives the default silently.
    template <typename T>
    static T Get(const Dictionary* dictionary, std::string_view key) {
        if (!dictionary) return T{};
        auto it = dictionary->find(key);
        if (it == dictionary->end()) {
            engine::Log::Warningf("Can't find key <{}>", key);
            return T{};
        }
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        engine::Log::Warning("Invalid type");
        return T{};
    }
};
