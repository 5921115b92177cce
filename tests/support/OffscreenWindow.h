#pragma once
// One off-screen window with a real GL context per test program (SDL_VIDEODRIVER=offscreen on
// Mesa's software rasteriser), and a fresh engine per test.
#include <memory>

#include "engine/render/Image.h"
#include "platform/Window.h"
#include "support/EngineFixture.h"

namespace kr_test {

/// The off-screen window of a suite that draws, opened by its SetUpTestSuite (640 x 360, or
/// `gles` for an OpenGL ES 3.0 context); nullptr when no context could be made.
std::unique_ptr<platform::Window> OpenSuiteWindow(bool gles = false, int width = 640, int height = 360);
/// Closes it after the suite's last test: the world goes first, then the UI atlas, whose texture
/// lives in this window's context (the next suite's window starts it afresh instead of drawing
/// with a texture name its context never made).
void CloseSuiteWindow(std::unique_ptr<platform::Window>& window);

class RenderTest : public EngineTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    /// Runs one frame and returns the picture it drew.
    engine::Image Draw(float seconds = 1.0f / 30.0f);
    static inline std::unique_ptr<platform::Window> window_;
};

/// Mean colour of a rectangle of an image (x, y from the top left).
engine::Color MeanColor(const engine::Image& img, int x0, int y0, int x1, int y1);
/// How many distinct colours (quantised to 4 bits per channel) the image holds.
int DistinctColors(const engine::Image& img);

}  // namespace kr_test
