// The diagnostics overlay: hidden until F3, then a panel in the top right corner that reads out
// the frame, the draw calls, the memory, the GPU and the quality level; F3 hides it again.
#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "support/OffscreenWindow.h"
#include "ui/DiagnosticsOverlay.h"
#include "ui/UILayers.h"

namespace {

using engine::Input;
using engine::KeyCode;

class DiagnosticsOverlayDrawing : public kr_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        content::RegisterTemplates();
        engine::Camera* scene = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
        scene->clearFlags = engine::CameraClearFlags::SolidColor;
        scene->backgroundColor = engine::Color::White();
        scene->cullingMask = 1;
        engine::UISystem::CreateCamera("OverlayCamera", 10, 1 << UILayers::kOverlay, 0);
        overlay = DiagnosticsOverlay::Create();
    }
    void PressF3() {
        Input::BeginFrame();
        Input::SetKey(KeyCode::F3, true);
        Draw();
        Input::BeginFrame();
        Input::SetKey(KeyCode::F3, false);
    }
    /// Mean brightness of the top right corner, where the panel goes (it is 420 x 236 of the
    /// design's 720 rows, 12 from the edges).
    float Corner() {
        engine::Image shot = Draw();
        const int w = shot.width(), h = shot.height();
        engine::Color c =
            kr_test::MeanColor(shot, w - h * 55 / 100, h * 3 / 100, w - h * 3 / 100, h * 30 / 100);
        return (c.r + c.g + c.b) / 3.0f;
    }
    DiagnosticsOverlay* overlay = nullptr;
};

TEST_F(DiagnosticsOverlayDrawing, F3ShowsAndHidesTheReadout) {
    EXPECT_FALSE(overlay->shown());
    EXPECT_GT(Corner(), 0.95f) << "hidden at the start";

    PressF3();
    ASSERT_TRUE(overlay->shown());
    EXPECT_LT(Corner(), 0.6f) << "the dark panel";
    engine::Transform* text = overlay->transform()->Find("Panel/Text");
    ASSERT_NE(text, nullptr);
    const std::string& readout = text->gameObject()->GetComponent<engine::UILabel>()->text();
    for (const char* part : {"Frame ", "Draw calls ", "triangles ", "Memory ", " MB", "GPU ", "Quality "})
        EXPECT_NE(readout.find(part), std::string::npos) << part << " in\n" << readout;

    PressF3();
    EXPECT_FALSE(overlay->shown());
    EXPECT_GT(Corner(), 0.95f);
}

}  // namespace
