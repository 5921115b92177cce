/*
 * Gives a drawing suite one GL window for all its tests and turns the pictures they draw into
 * numbers. The static window_ is opened before the suite's first test and closed after its last,
 * while SetUp starts each test from reset render settings and a screen of the window's size. Draw
 * runs one engine frame and captures its pixels, which MeanColor and DistinctColors then measure.
 */
#include "support/OffscreenWindow.h"

#include <set>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/ui/SpriteAtlas.h"

namespace kr_test {

std::unique_ptr<platform::Window> OpenSuiteWindow(bool gles, int width, int height) {
    platform::WindowOptions o;
    o.width = width;
    o.height = height;
    o.preferGLES = gles;
    return platform::Window::Open(o);
}

void CloseSuiteWindow(std::unique_ptr<platform::Window>& window) {
    engine::Engine::Reset();
    engine::SpriteAtlas::Clear();
    window.reset();
}

void RenderTest::SetUpTestSuite() {
    window_ = OpenSuiteWindow();
}

void RenderTest::TearDownTestSuite() {
    CloseSuiteWindow(window_);
}

void RenderTest::SetUp() {
    EngineTest::SetUp();
    engine::RenderSettings::Reset();
    // A failed ASSERT leaves SetUp here, so the next line never reads a null window.
    ASSERT_TRUE(window_) << "no off-screen GL window";
    engine::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
}

engine::Image RenderTest::Draw(float seconds) {
    engine::Engine::Frame(seconds);
    return engine::Graphics::CapturePixels();
}

engine::Color MeanColor(const engine::Image& img, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            engine::Color32 c = img.Get(x, y);
            r += c.r, g += c.g, b += c.b;
            ++n;
        }
    }
    // An empty or reversed rectangle visits no pixel; returning here avoids dividing by zero.
    if (n == 0) return {};
    return {static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0),
            static_cast<float>(b / n / 255.0)};
}

int DistinctColors(const engine::Image& img) {
    std::set<int> seen;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            engine::Color32 c = img.Get(x, y);
            // The top 4 bits of each channel form a 12-bit key: reds 0x12 and 0x1F count as one
            // colour, 0x1F and 0x20 as two.
            seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
        }
    }
    return static_cast<int>(seen.size());
}

}  // namespace kr_test
