#pragma once
// What the benchmarks of whole races share.

/// The game's frame, seconds (its 30 frames a second).
inline constexpr float kFrame = 1.0f / 30.0f;

#include <cstddef>
#include <string>

namespace platform {
class Window;
}

/// Allocations made by the whole program so far (the benchmarks count them).
std::size_t AllocationsSoFar();

/// One off-screen window of 1280 x 720 with a real GL context for the drawing benchmarks (Mesa's
/// software rasteriser when there is no display); null when none can be opened.
platform::Window* BenchWindow();

/// Puts the shipped assets on the resource path (and, with `sounds`, the sound bank made at build
/// time, so that sounds are found as in the game) and registers the game's scenes.
void LoadGame(bool sounds);

/// A fresh player record in a temporary data directory (shipped assets, a fixed device id),
/// removed with the object.
class BenchRecord {
public:
    BenchRecord();
    ~BenchRecord();
    BenchRecord(const BenchRecord&) = delete;
    BenchRecord& operator=(const BenchRecord&) = delete;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};
