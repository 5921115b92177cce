#include "platform/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Graphics.h"
#include "platform/ProcessMemory.h"
#include "platform/Window.h"

namespace platform {
namespace {

// Frames after a scene load before the heap is trimmed: by then the scene's first frames have
// uploaded what they show and dropped the copies.
constexpr int kTrimAfterLoadFrames = 45;

std::vector<float> g_recentMs(kRecentFrames, 0.0f);
int g_recentNext = 0;
int g_recentCount = 0;

void Record(float ms) {
    g_recentMs[static_cast<size_t>(g_recentNext)] = ms;
    g_recentNext = (g_recentNext + 1) % kRecentFrames;
    g_recentCount = std::min(g_recentCount + 1, kRecentFrames);
}

}  // namespace

float RecentFrameMs(int back) {
    if (back < 0 || back >= g_recentCount) return 0.0f;
    int i = (g_recentNext - 1 - back + kRecentFrames) % kRecentFrames;
    return g_recentMs[static_cast<size_t>(i)];
}

int RecentFrameCount() {
    return g_recentCount;
}

LoopResult RunDesktopLoop(Window& window, const LoopOptions& o) {
    using Clock = std::chrono::steady_clock;
    LoopResult result;
    std::vector<float> frameMs;
    frameMs.reserve(4096);
    double drawCalls = 0.0;
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    int vsyncFor = -2;  // the frame rate the swap interval was last set for
    ReturnFreedMemoryPromptly();
    bool wasLoading = false;
    int trimIn = -1;  // frames until the heap is trimmed; -1: nothing to trim

    while (!engine::Engine::quitRequested()) {
        Clock::time_point start = Clock::now();
        engine::Input::BeginFrame();
        if (!window.PumpEvents()) break;
        if (o.afterEvents) o.afterEvents();
        float dt = o.fixedFrameSeconds > 0.0f ? o.fixedFrameSeconds
                                              : std::chrono::duration<float>(start - last).count();
        last = start;
        engine::Engine::Frame(dt);
        drawCalls += engine::Graphics::lastFrame().drawCalls;
        ++result.frames;

        if (o.screenshotWhen && o.screenshotWhen()) {
            engine::Image shot = engine::Graphics::CapturePixels();
            if (shot.empty() || !shot.SavePng(o.screenshotFile)) {
                engine::Log::Errorf("cannot write the screenshot {}", o.screenshotFile);
                result.exitCode = 1;
            } else {
                engine::Log::Infof("screenshot written to {}", o.screenshotFile);
            }
            break;
        }
        window.Swap();
        float ms = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
        frameMs.push_back(ms);
        Record(ms);
        bool loading = engine::SceneManager::IsLoading();
        if (wasLoading && !loading) trimIn = kTrimAfterLoadFrames;
        wasLoading = loading;
        if (trimIn >= 0 && trimIn-- == 0) TrimFreedMemory();
        if (o.maxFrames > 0 && result.frames >= o.maxFrames) break;

        int fps = o.fpsOverride >= 0 ? o.fpsOverride : engine::Engine::targetFrameRate();
        if (o.fixedFrameSeconds > 0.0f && o.screenshotWhen) fps = 0;  // rendering a picture: no waiting
        if (window.minimized()) fps = 10;  // nothing to show; keep the machine quiet
        if (fps != vsyncFor) {
            window.SetVsync(fps > 0);
            vsyncFor = fps;
        }
        if (fps > 0) {
            auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            deadline += period;
            Clock::time_point now = Clock::now();
            if (deadline < now - period) deadline = now;  // fell behind: do not try to catch up
            std::this_thread::sleep_until(deadline);
        } else {
            deadline = Clock::now();
        }
    }

    // However the loop ended (the window closed, the game quit, a picture taken): the game's
    // last word before it goes.
    engine::Engine::NotifyApplicationQuit();

    if (!frameMs.empty()) {
        std::vector<float> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        result.medianFrameMs = sorted[sorted.size() / 2];
        result.p95FrameMs = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    }
    if (result.frames > 0) result.averageDrawCalls = drawCalls / static_cast<double>(result.frames);
    return result;
}

}  // namespace platform
