// Fuzzing the level map's layout ("Data/LevelItemJsonData"): whatever its text, every level gets
// one place of finite numbers, its own where the text gives one, the fallback road's otherwise.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "ui/LevelMapLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The shipped map's count, one level, and none.
    for (int levels : {55, 1, 0}) {
        const level_map::Layout layout = level_map::Parse(text, levels);
        if (layout.positions.size() != static_cast<size_t>(levels)) std::abort();
        if (layout.fallbackCount < 0 || layout.fallbackCount > levels) std::abort();
        for (const auto& p : layout.positions)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
    }
    return 0;
}
