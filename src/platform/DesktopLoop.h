#pragma once
// The desktop game loop: events, one engine frame, the picture to the window, then a wait that
// keeps the frame rate at the engine's target (30 for the game; 0 runs uncapped). It also keeps
// the process's memory from creeping: freed large blocks go back to the system at once, and the
// heap's free pages go back a moment after each scene load.
#include <functional>
#include <string>

namespace platform {

class Window;

struct LoopOptions {
    /// Frame rate that overrides the engine's target (0 uncapped); negative: follow the engine.
    int fpsOverride = -1;
    /// Every frame lasts exactly this long in game time instead of the measured time, so a run
    /// is the same on any machine (screenshots). 0: measured time.
    float fixedFrameSeconds = 0.0f;
    /// Polled after each frame is drawn: when it turns true the frame is saved as a PNG to
    /// `screenshotFile` and the loop ends.
    std::function<bool()> screenshotWhen;
    std::string screenshotFile;
    /// Ends after this many frames (0: until the window closes or the engine quits).
    long long maxFrames = 0;
    /// Called each frame after the window's events and before the engine's frame: input that a
    /// program feeds itself (the autopilot's finger) goes in here.
    std::function<void()> afterEvents;
};

struct LoopResult {
    int exitCode = 0;
    long long frames = 0;
    /// Median and 95th percentile of the time spent per frame (events, update, drawing and
    /// the swap, without the pacing wait), milliseconds.
    double medianFrameMs = 0.0;
    double p95FrameMs = 0.0;
    double averageDrawCalls = 0.0;
};

/// Runs until the window closes (or SIGTERM/SIGINT, which SDL turns into a close), the engine
/// quits, the picture is taken or the frame limit is reached; then tells every component that the
/// application quits.
LoopResult RunDesktopLoop(Window& window, const LoopOptions& options);

/// How many frames the loop remembers for on-screen diagnostics.
inline constexpr int kRecentFrames = 120;
/// The time spent on a recent frame (as in LoopResult, milliseconds): 0 the last one finished,
/// 1 the one before, and so on; 0 for frames not (yet) run.
float RecentFrameMs(int back);
/// Recent frames remembered so far (up to kRecentFrames).
int RecentFrameCount();

}  // namespace platform
