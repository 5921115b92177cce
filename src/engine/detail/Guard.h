#pragma once
// Calls into game code are guarded like the editor-based engines do it: an exception thrown by a
// callback is logged and the loop goes on with the next callback, so one bad value in a table
// cannot take the whole game down.
#include <exception>

#include "engine/Log.h"

namespace engine::detail {

/// Runs `f`; returns false (after logging) when it threw.
template <typename F>
inline bool Guarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("{} failed: {}", what, e.what());
    } catch (...) {
        Log::Errorf("{} failed", what);
    }
    return false;
}

}  // namespace engine::detail
