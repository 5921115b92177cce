#pragma once
// The loading page, kept across scenes: every change between the menu and the race goes through
// it. It covers the screen with a progress bar that runs from 0 to 100 % in two seconds (5 % a
// frame up to 50, then 1 % a frame) while the scene named by GlobalConst::SceneName loads in the
// background, then waits until the new scene reports ready (GlobalConst::IsReady and
// IsUIReady), and hands over: in the menu it opens the currency bar, the main menu and the box
// GlobalConst::ShowModuleType names; in the race the HUD and the start of the race. The back key
// is off from the start of a load until the hand-over.
//
//   GlobalConst::SceneName = SceneType::UIScene;
//   GlobalConst::ShowModuleType = UISceneModuleType::LevelInfo;
//   LoadingPage::Instance()->LoadScene();
//
// Before each change the player record is saved and its change listeners of the old scene go.
#include <functional>
#include <memory>
#include <string>

#include "data/GlobalConst.h"
#include "data/MonoSingletonBase.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "ui/UISceneModuleType.h"

namespace engine {
class Camera;
class UILabel;
class UIProgressBar;
}  // namespace engine

class LoadingPage : public MonoSingletonBase<LoadingPage> {
public:
    static constexpr const char* kTemplateName = "UIScene/LoadingPage";
    /// Seconds between the checks of the new scene's ready flags, and after the bar is full.
    static constexpr float kPollSeconds = 0.2f;
    static constexpr float kCompleteDelay = 0.2f;

    /// The bar (0..1), the percentage and the tip under the bar.
    engine::Ref<engine::UIProgressBar> ProgressBar;
    engine::Ref<engine::UILabel> ProgressText;
    engine::Ref<engine::UILabel> TipText;
    /// Percent shown, 0..100.
    float curProgress = 0.0f;
    /// The engine's handle of the scene load under way.
    std::shared_ptr<engine::AsyncOperation> Async;

    /// A load (or the first start) is under way: from LoadScene until the hand-over.
    bool isLoading = false;
    /// Scenes handed over so far.
    int loadCount = 0;

    /// What the menu's boxes do when the page opens them; each is set by that box's code and
    /// skipped while unset.
    struct MenuEntry {
        /// The level briefing's character index (the selected model's type - 1).
        std::function<void(int index)> levelInfoCharacterIndex;
        /// Fills the level briefing for a level.
        std::function<void(int level)> levelInfoInitData;
        /// Fills the lock notice with a kind.
        std::function<void(int kind)> lockTipInitData;
    };
    static inline MenuEntry menuEntry;

    /// The first start of the program, by the first scene manager to start: creates the
    /// settings object (the first read of the player record) and the page, and shows the page
    /// over `firstScene` while its boxes are made. Does nothing once done.
    static void FirstStart(SceneType firstScene);
    /// The page's part of the first start: the object kept across scenes, the frame rate and
    /// device quality, the back key off, then the progress over the scene already loading.
    void InitScene();
    /// Changes to the scene named by GlobalConst::SceneName (callers set it, and for the menu
    /// GlobalConst::ShowModuleType, first). Refused (logged) while a load runs or when the scene
    /// does not exist.
    void LoadScene();
    /// One step of the bar.
    void SetProgress();
    /// The bar is full: wait for the new scene, then hand over.
    void LoadSceneComplete();
    void LoadUISceneComplete();
    void LoadGameSceneComplete();

    /// The camera that draws the page (and the about box) over everything, in every scene
    /// ("LoadingCamera", kept across scenes).
    static engine::Camera* OverlayCamera();

    void Init() override;
    /// A save that failed is told over the scene on show, once it is ready: once for each failed
    /// save point (several during one load are told once).
    void Update() override;

private:
    void Build();
    void ShowPage(bool on);
    void SendLoadingEvent(const char* state) const;
    engine::Routine IEInitScene();
    engine::Routine IELoadScene(SceneType scene);
    engine::Routine ProgressThenComplete();
    engine::Routine IEWaiting();
    bool built_ = false;
    bool recordProblemShown_ = false;
    /// PlayerData::failedSaves() when the last failed save was told.
    int saveFailuresShown_ = 0;
    static constexpr float kRecordProblemSeconds = 6.0f;
    int tip_ = 0;
};
