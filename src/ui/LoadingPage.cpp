/*
 * Keeps one loading screen alive across scene changes and drives each switch from request to
 * playable scene. InitScene covers a scene that is already there, while LoadScene first saves the
 * record and then requests the scene named in GlobalConst::SceneName. Both run the same chain of
 * coroutines: a bar that counts frames, then a wait until GlobalConst::IsReady and IsUIReady are
 * both true, then the hand-over to the menu or the race. isLoading spans that whole chain and
 * blocks a second load, and the Android back key is switched off for as long.
 */
#include "ui/LoadingPage.h"

#include <array>
#include <cmath>
#include <string>

#include "audio/AudioManger.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "progress/PlayerData.h"
#include "race/GameController.h"
#include "rewards/SignInControllor.h"
#include "services/CollectInfoEvent.h"
#include "services/SDKManager.h"
#include "ui/GameUIManager.h"
#include "ui/Notice.h"
#include "ui/PlatformSetting.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"
#include "ui/UIManager.h"

using engine::Color32;
using engine::Vector2;

namespace {

// Also the key by which OverlayCamera finds the camera again, so no other object may carry this
// name.
constexpr const char* kOverlayCameraName = "LoadingCamera";
/// Above the dialog cameras of both scenes (1 to 3) and the overlay of notices and videos (10).
constexpr float kOverlayDepth = 11.0f;

// The page's layout, in the design space.
constexpr Vector2 kBackdropSize{4000, 760};  // at least: it grows over the whole window
constexpr Vector2 kTitlePos{0, 150};
constexpr float kTitleSize = 104.0f;
constexpr Vector2 kBarPos{0, -150};
// The fill is smaller than the bar by 24 x 20, which leaves a rim of 12 units at each end and 10
// above and below.
constexpr Vector2 kBarSize{760, 50};
constexpr Vector2 kBarFillSize{736, 30};
constexpr float kPercentSize = 30.0f;
constexpr Vector2 kTipPos{0, -240};
constexpr Vector2 kTipArea{920, 80};
// The outer edge of a flag lies at 400 + 88 / 2 = 444, within the 480 units that half of a 960
// wide screen offers.
constexpr float kFlagX = 400.0f;
constexpr float kFlagSize = 88.0f;
constexpr float kTipSize = 27.0f;

// Shown one after another, a new one on each load.
constexpr std::array<const char*, 8> kTips{
    "Tip: hold left or right to change lanes; let go to drive straight on.",
    "Tip: a shield takes one hit for you. Save it for the last lap!",
    "Tip: coins count double with the double-coin item.",
    "Tip: item boxes give a random item. Use it with Up or Space.",
    "Tip: speed-up pads on the road give a free burst of speed.",
    "Tip: stars on a level come from its three missions.",
    "Tip: a fly bomb hits the racer just ahead of you.",
    "Tip: upgrade your character to make the kart faster and tougher.",
};

// Blends each channel and rounds to the nearest whole number. The difference y - x is taken as
// int, so a falling channel works too: 18 to 48 at t = 0.5 gives 33, and so does 48 to 18. t has
// to stay within 0 to 1, or a channel can leave the range of uint8_t.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// The static flag lets the registration happen once per run, however often it is called.
void RegisterPageSprites() {
    // (Has() would also answer for names an icon keyword matches.)
    static bool registered = false;
    if (registered) return;
    registered = true;
    // A deep blue evening sky with a warm glow low in the middle.
    engine::SpriteAtlas::Register("page_sky", [] {
        engine::SpriteImage s;
        const int w = 4, h = 128;
        s.image = engine::Image(w, h);
        const Color32 top(18, 34, 86, 255), middle(48, 42, 128, 255), bottom(120, 52, 110, 255);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes t exactly 0 on the first row and 1 on the last. The colours
            // meet at t = 0.6: row 76 (0.598) still belongs to the upper blend, row 77 (0.606) to
            // the lower one.
            const float t = static_cast<float>(y) / (h - 1);
            Color32 c = t < 0.6f ? Mix(top, middle, t / 0.6f) : Mix(middle, bottom, (t - 0.6f) / 0.4f);
            for (int x = 0; x < w; ++x)
                s.image.Set(x, y, c);
        }
        s.pixelsPerUnit = 1.0f;
        return s;
    });
}

}  // namespace

// Returns the page's camera, creating it on the first call. Both masks hold only the loading
// layer's bit, so whatever is to appear on this camera must be on that layer. The camera outlives
// scene changes, as the page does.
engine::Camera* LoadingPage::OverlayCamera() {
    if (engine::GameObject* go = engine::GameObject::Find(kOverlayCameraName))
        return go->GetComponent<engine::Camera>();
    engine::Camera* cam = engine::UISystem::CreateCamera(kOverlayCameraName, kOverlayDepth,
                                                         1 << UILayers::kLoading, 1 << UILayers::kLoading);
    engine::GameObject::DontDestroyOnLoad(cam->gameObject());
    return cam;
}

// Works only while GlobalConst::FirstIn is true; later calls return at once, and so does a call
// after LoadScene has cleared the flag itself.
void LoadingPage::FirstStart(SceneType firstScene) {
    if (!GlobalConst::FirstIn) return;
    GlobalConst::FirstIn = false;
    PlatformSetting::Create();
    if (!engine::Templates::Has(kTemplateName)) {
        engine::Templates::Register(kTemplateName, [](std::string_view, engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("LoadingPage", parent);
            go->AddComponent<LoadingPage>();
            return go;
        });
    }
    if (!HasInstance()) engine::Templates::Instantiate(kTemplateName);
    // Must come before InitScene, whose loading report reads SceneName, as does the choice between
    // menu and race at the end.
    GlobalConst::SceneName = firstScene;
    Instance()->InitScene();
    // The menu scene starts the services itself; a run that begins with a race starts them here.
    if (firstScene == SceneType::GameScene) SDKManager::StartServices();
}

void LoadingPage::Init() {
    // The coroutines that wait for the new scene run on this object, so it must not go away with
    // the old one.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Build();
}

// Shows a notice when the count of failed saves has risen since the last notice. Several failures
// in between give one notice. During a load nothing is marked as shown, so a failure from the save
// in LoadScene is told once the page is gone.
void LoadingPage::Update() {
    if (isLoading) return;
    const PlayerData& record = PlayerData::Instance();
    if (record.failedSaves() <= saveFailuresShown_) return;
    saveFailuresShown_ = record.failedSaves();
    ShowNotice(record.saveProblem(), kRecordProblemSeconds);
}

// Builds everything under a child named "Page", which ShowPage later finds by that name. Only this
// child is switched on and off; the object with the component stays active, so Update and the
// coroutines go on while the page is hidden.
void LoadingPage::Build() {
    if (built_) return;
    built_ = true;
    RegisterPageSprites();
    OverlayCamera();
    engine::GameObject* page = uikit::Node(transform(), "Page");
    engine::Transform* p = page->transform();
    engine::UISprite* backdrop = uikit::Sprite(p, "Backdrop", "page_sky", {0, 0}, kBackdropSize);
    backdrop->gameObject()->AddComponent<engine::UIWindowFill>();
    // The page takes every touch while it is up.
    backdrop->gameObject()->AddComponent<engine::UITouchArea>();
    backdrop->gameObject()->AddComponent<engine::UIEventListener>();
    // A soft light behind the title and streaks of speed running up to the right (plain sprites:
    // the atlas keeps its room for the text).
    engine::UISprite* glow = uikit::Sprite(p, "Glow", "soft_glow", {0, kTitlePos.y - 10}, {1300, 520});
    glow->color = engine::Color(0.55f, 0.7f, 1.0f, 0.45f);
    engine::GameObject* streaks = uikit::Node(p, "Streaks");
    for (int i = 0; i < 14; ++i) {
        const float y = 300.0f - 44.0f * i;
        // Since 5 and 7 share no factor, i * 5 % 7 visits all seven columns in mixed order (0, 5,
        // 3, 1, 6, 4, 2) before repeating. The 14 streaks thus use each column twice, with x from
        // -560 to 460 and y from 300 down to -272.
        const float x = -560.0f + 170.0f * ((i * 5) % 7);
        engine::UISprite* streak = uikit::Sprite(streaks->transform(), "Streak", "white", {x, y},
                                                 {220.0f + 60.0f * (i % 4), 3.0f + (i % 3)});
        streak->color = engine::Color(0.75f, 0.86f, 1.0f, 0.16f);
        streak->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 6.0f));
    }
    engine::UILabel* title = uikit::Label(p, "Title", "KART RUSH", kTitleSize, kTitlePos);
    title->gradient = true;
    title->gradientTop = engine::Color(1.0f, 0.93f, 0.42f);
    title->gradientBottom = engine::Color(1.0f, 0.55f, 0.12f);
    title->outlineWidth = 6.0f;
    title->shadow = true;
    title->shadowOffset = {0, -7};
    // Flags either side of the title, inside the narrowest screen (960 wide at 4:3).
    for (float side : {-1.0f, 1.0f})
        uikit::Sprite(p, side < 0 ? "FlagL" : "FlagR", "flag_icon", {side * kFlagX, kTitlePos.y + 4},
                      {kFlagSize, kFlagSize});
    engine::UILabel* ready = uikit::Label(p, "Loading", "Loading...", 34.0f, {0, kBarPos.y + 62});
    ready->color = engine::Color(0.85f, 0.9f, 1.0f);
    uikit::Sprite(p, "Bar", "bar_bg", kBarPos, kBarSize, true);
    engine::UISprite* fill = uikit::Sprite(
        p, "BarFill", "bar_fill", {kBarPos.x - kBarFillSize.x * 0.5f, kBarPos.y}, kBarFillSize, true);
    // The pivot is the middle of the left edge, which is why the sprite was placed at x = 0 - 736
    // / 2 = -368. That edge stays in place while the bar's length changes.
    fill->pivot = {0.0f, 0.5f};
    auto* bar = fill->gameObject()->AddComponent<engine::UIProgressBar>();
    bar->foreground = fill;
    ProgressBar = bar;
    ProgressText = uikit::Label(p, "Percent", "0%", kPercentSize, kBarPos);
    TipText =
        uikit::TextBlock(p, "Tip", kTips[0], kTipSize, kTipPos, kTipArea, engine::Color(0.9f, 0.93f, 1.0f));
    // Has to follow the creation of the children, or those added later would miss the layer that
    // the overlay camera is limited to.
    page->SetLayerRecursively(UILayers::kLoading);
    page->SetActive(false);
}

// The tip changes only when the page goes from hidden to shown, so a repeated ShowPage(true) skips
// none. The remainder wraps the counter: with 8 tips, a tip_ of 9 shows kTips[1].
void LoadingPage::ShowPage(bool on) {
    engine::Transform* page = transform()->Find("Page");
    if (!page) return;
    if (on && !page->gameObject()->activeSelf() && TipText) {
        TipText->SetText(kTips[static_cast<size_t>(tip_) % kTips.size()]);
        ++tip_;
    }
    page->gameObject()->SetActive(on);
}

// The level number follows the state without a blank, so "end level" for level 7 begins "end
// level7 To:". The target comes from GlobalConst::SceneName, which must be set before the call.
void LoadingPage::SendLoadingEvent(const char* state) const {
    // "start  level" of the first start has two blanks, as the reports always had.
    const std::string text = std::string(state) + std::to_string(PlayerData::Instance().GetSelectedLevel()) +
                             " To:" + SceneTypeName(GlobalConst::SceneName);
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Loading, {"state", text});
}

// Runs the page without requesting a scene. It leaves IsReady and IsUIReady as they are, so a
// scene that has already reported ready is accepted as soon as the bar is done.
void LoadingPage::InitScene() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    PublicSceneObject::Instance();  // its set-up: frame rate, screen awake, device quality
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = false;
    SendLoadingEvent("start  level");
    isLoading = true;
    // Stopping the routine by name first makes sure that a repeated call leaves one running, not
    // two advancing the same progress.
    StopCoroutine("IEInitScene");
    StartCoroutine(IEInitScene(), "IEInitScene");
}

engine::Routine LoadingPage::IEInitScene() {
    AudioManger::Instance()->StopAll();
    ShowPage(true);
    curProgress = 0.0f;
    co_await ProgressThenComplete();
}

// Switches to the scene that the caller has put in GlobalConst::SceneName. Both refusals come
// before any state is touched, so the running scene keeps its listeners and the page stays as it
// was.
void LoadingPage::LoadScene() {
    const SceneType scene = GlobalConst::SceneName;
    const char* name = SceneTypeName(scene);
    if (!engine::SceneManager::IsRegistered(name)) {
        engine::Log::Errorf("scene \"{}\" is not part of this program; the game stays where it is", name);
        return;
    }
    if (isLoading) {
        engine::Log::Warningf("a scene is loading already; the load of \"{}\" is refused", name);
        return;
    }
    // A program that starts with a load (the simulator, the tests) makes the run's objects here.
    if (GlobalConst::FirstIn) {
        GlobalConst::FirstIn = false;
        PlatformSetting::Create();
    }
    PlayerData& record = PlayerData::Instance();
    // The change listeners and back key handlers are dropped before the new scene is requested, so
    // those of the old scene are not carried over.
    record.ClearPlayerDataChangeEvent();
    PublicSceneObject* keys = PublicSceneObject::Instance();
    keys->ClearAndroidBackKeyEvent();
    keys->ChangeScene();
    record.SaveData();
    // Both flags must be cleared before the load starts. Left true from the previous scene, they
    // would let IEWaiting take the page down before the new scene has reported.
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    isLoading = true;
    ShowPage(true);
    StopCoroutine("IELoadScene");
    StartCoroutine(IELoadScene(scene), "IELoadScene");
    keys->isReceiveAndroidBackKeyEvent = false;
    SendLoadingEvent("start level");
}

engine::Routine LoadingPage::IELoadScene(SceneType scene) {
    AudioManger::Instance()->StopAll();
    curProgress = 0.0f;
    Async = engine::SceneManager::LoadSceneAsync(SceneTypeName(scene));
    co_await ProgressThenComplete();
}

// Fills the bar, holds it for kCompleteDelay and moves on to the wait for the scene. The caller
// must have reset curProgress to 0; a value of 100 from the last load would skip the loop.
engine::Routine LoadingPage::ProgressThenComplete() {
    if (ProgressBar) ProgressBar->SetValue(0.0f);
    if (ProgressText) ProgressText->SetText("0%");
    while (curProgress < 100.0f) {
        SetProgress();
        co_await engine::NextFrame();
    }
    co_await engine::Wait(kCompleteDelay);
    LoadSceneComplete();
}

// One step per frame, independent of how far the real load is: 10 steps of 5 reach 50, then 50
// steps of 1 reach 100, so the bar takes 60 frames. The cap keeps the value given to the bar at 1
// or less.
void LoadingPage::SetProgress() {
    curProgress = std::min(100.0f, curProgress + (curProgress < 50.0f ? 5.0f : 1.0f));
    if (ProgressText) ProgressText->SetText(std::to_string(static_cast<int>(curProgress)) + "%");
    if (ProgressBar) ProgressBar->SetValue(curProgress / 100.0f);
}

// Reached when the bar is full, which does not mean that the scene is ready; IEWaiting finds that
// out.
void LoadingPage::LoadSceneComplete() {
    SendLoadingEvent("end level");
    StopCoroutine("IEWaiting");
    StartCoroutine(IEWaiting(), "IEWaiting");
}

engine::Routine LoadingPage::IEWaiting() {
    // No time limit: a scene that never reports ready keeps the page up (and says so once).
    constexpr float kSlowLoadSeconds = 10.0f;
    float waited = 0.0f;
    while (!GlobalConst::IsReady || !GlobalConst::IsUIReady) {
        co_await engine::Wait(kPollSeconds);
        waited += kPollSeconds;
        // waited grows by kPollSeconds each round, so it falls into this window of one step a
        // single time and the error is logged once, not on every later poll.
        if (waited >= kSlowLoadSeconds && waited < kSlowLoadSeconds + kPollSeconds)
            engine::Log::Errorf("scene \"{}\" has not reported ready after {:.0f} s",
                                SceneTypeName(GlobalConst::SceneName), kSlowLoadSeconds);
    }
    // The page is taken down and isLoading cleared before the hand-over below, so a load requested
    // from there on is not refused.
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = true;
    ShowPage(false);
    isLoading = false;
    ++loadCount;
    if (GlobalConst::SceneName == SceneType::GameScene) {
        LoadGameSceneComplete();
    } else {
        LoadUISceneComplete();
    }
    // A record that could not be read is told once, over the first scene the player sees.
    const std::string& problem = PlayerData::Instance().loadProblem();
    // Comes after the scene's own modules have been opened. The flag keeps the notice from
    // returning on later loads, while the problem text itself may stay set.
    if (!problem.empty() && !recordProblemShown_) {
        recordProblemShown_ = true;
        ShowNotice(problem, kRecordProblemSeconds);
    }
}

namespace {
void ApplySoundSettings() {
    const PlayerData& record = PlayerData::Instance();
    AudioManger::Instance()->SetMusicVolume(record.GetMusicVolume());
    AudioManger::Instance()->SetSoundVolume(record.GetSoundVolume());
}
}  // namespace

// Opens the menu at the place GlobalConst::ShowModuleType asks for. The property display and main
// menu always come first, and the switch adds further modules on top. Without a UIManager only
// music and volumes are set.
void LoadingPage::LoadUISceneComplete() {
    UIManager* menu = UIManager::Instance.get();
    if (menu) {
        PlayerData& record = PlayerData::Instance();
        // Past the first level, the first menu of a day offers the day's unclaimed gift; the main
        // menu under it then leaves its pushed offers to the claim.
        const bool signIn = GlobalConst::ShowModuleType == UISceneModuleType::MainInterface &&
                            record.GetCurrentChallengeLevel() >= 2 &&
                            engine::Templates::Has(ModuleName(UISceneModuleType::SignIn)) &&
                            SignInControllor::TakeDailyOffer();
        // TakeDailyOffer stands last in the condition, so it is not called when the menu opens
        // elsewhere, the player is still on level 1 or the sign-in template is missing. The result
        // is stored even when false, which clears the value of an earlier visit, and before the
        // main menu is shown.
        SignInControllor::visitAfterClaim = signIn;
        menu->ShowModule(UISceneModuleType::PropertyDisplay);
        menu->ShowModule(UISceneModuleType::MainInterface);
        // The hundreds of the model number give an index from 0: model 305 becomes 305 / 100 - 1 =
        // 2.
        const int characterIndex = record.GetSelectedModel() / 100 - 1;
        switch (GlobalConst::ShowModuleType) {
            case UISceneModuleType::MainInterface:
                if (signIn) menu->ShowModule(UISceneModuleType::SignIn);
                break;
            case UISceneModuleType::LevelSelect:
                // The menuEntry hooks may be unset, so each is tested before its call; the module
                // is shown either way.
                if (menuEntry.levelInfoCharacterIndex) menuEntry.levelInfoCharacterIndex(characterIndex);
                menu->ShowModule(UISceneModuleType::LevelSelect);
                break;
            case UISceneModuleType::LevelInfo:
                if (menuEntry.levelInfoCharacterIndex) menuEntry.levelInfoCharacterIndex(characterIndex);
                // The level map is opened underneath first, and the level's data is set before the
                // briefing that displays it is shown.
                menu->ShowModule(UISceneModuleType::LevelSelect);
                if (menuEntry.levelInfoInitData)
                    menuEntry.levelInfoInitData(record.GetCurrentChallengeLevel());
                menu->ShowModule(UISceneModuleType::LevelInfo);
                break;
            case UISceneModuleType::LockTip:
                if (menuEntry.lockTipInitData) menuEntry.lockTipInitData(1);
                menu->ShowModule(UISceneModuleType::LockTip);
                break;
            // Any other value leaves the player on the main menu.
            default:
                break;
        }
    }
    AudioManger::Instance()->PlayMusic(MusicName::UIBackground);
    ApplySoundSettings();
}

// Shows the race's interface before the race is started. Either instance may be missing; its step
// is then skipped and the music still plays.
void LoadingPage::LoadGameSceneComplete() {
    if (GameUIManager::Instance) GameUIManager::Instance->ShowModule(UISceneModuleType::GamePlayerUI);
    if (GameController::Instance) GameController::Instance->StartFromLoading();
    AudioManger::Instance()->PlayMusic(MusicName::GameBackground);
    ApplySoundSettings();
}
