// The menu scene: what its builder makes (the box manager with its canvases, the UI cameras, the
// menu camera and the garage with the selected character on the podium), and its load through
// the loading page.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIControls.h"
#include "scenes/Scenes.h"
#include "support/RecordFixture.h"
#include "ui/LoadingPage.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class MenuSceneTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        RegisterScenes();
    }
    /// Loads the menu through the loading page; true once the page handed it over.
    bool LoadMenu(float maxSeconds = 10.0f) {
        GlobalConst::SceneName = SceneType::UIScene;
        LoadingPage* page = LoadingPage::Instance();
        const int before = page->loadCount;
        page->LoadScene();
        for (float t = 0; t < maxSeconds && page->loadCount == before; t += kFrame)
            engine::Engine::Frame(kFrame);
        return page->loadCount > before;
    }
};

TEST_F(MenuSceneTest, TheBuilderMakesTheManagerCamerasAndStage) {
    ASSERT_TRUE(LoadMenu());
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "UIScene");
    ASSERT_TRUE(UIManager::Instance);
    UIManager* menu = UIManager::Instance.get();
    for (auto* canvas :
         {menu->UICanvas.get(), menu->FirstCanvas.get(), menu->SecondCanvas.get(), menu->ThirdCanvas.get()})
        EXPECT_NE(canvas, nullptr);
    EXPECT_EQ(menu->ThirdCanvas->gameObject()->name(), "ThirdCanvas");
    for (const char* name : {"UICamera", "DialogCamera1", "DialogCamera2"}) {
        engine::GameObject* cam = engine::GameObject::Find(name);
        ASSERT_NE(cam, nullptr) << name;
        EXPECT_NE(cam->GetComponent<engine::UICamera>(), nullptr) << name;
    }
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_FALSE(engine::Camera::main()->orthographic);

    // The selected character stands on the turntable, and follows a new selection.
    engine::GameObject* stage = engine::GameObject::Find("CharacterStage");
    ASSERT_NE(stage, nullptr);
    engine::Transform* showcase = stage->transform()->Find("Turntable/Showcase");
    ASSERT_NE(showcase, nullptr);
    ASSERT_EQ(showcase->childCount(), 1);
    EXPECT_EQ(showcase->GetChild(0)->gameObject()->name(), "Character101");
    const float yaw = stage->transform()->Find("Turntable")->localEulerAngles().y;
    Record().SetSelectedModel(203);
    engine::Engine::RunFrames(15, kFrame);
    ASSERT_EQ(showcase->childCount(), 1);
    EXPECT_EQ(showcase->GetChild(0)->gameObject()->name(), "Character203");
    EXPECT_NE(stage->transform()->Find("Turntable")->localEulerAngles().y, yaw);  // it turns
}

}  // namespace
