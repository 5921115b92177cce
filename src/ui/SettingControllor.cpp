/*
 * Builds the settings box and keeps its switches and volume bars in step with the player's record.
 * BuildSetting lays out the tree, and the other methods find its nodes by path, such as
 * "Panel/Music/SwitchBtn", so a renamed node must be renamed there too. Init seeds the bars from
 * logic and sends later drags back to it. Show decides which platform buttons appear, then Refresh
 * repaints the switches from PlayerData. A switch click changes the record first and calls Refresh
 * afterwards, so the buttons hold no state of their own.
 */
#include "ui/SettingControllor.h"

#include "audio/AudioManger.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "ui/MenuCommon.h"
#include "ui/PlatformSetting.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 470};
constexpr float kSliderLength = 260.0f;

// The track carries the slider component, with the fill and the thumb as its children. The touch
// area is 300 by 60 around a 260 by 30 track, so a finger can miss the bar by 20 units at either
// end and 15 above or below.
engine::UISlider* Slider(Transform* parent, const char* name, Vector2 pos) {
    engine::UISprite* track = uikit::Sprite(parent, name, "bar_bg", pos, {kSliderLength, 30}, true);
    track->gameObject()->AddComponent<engine::UITouchArea>()->size = {kSliderLength + 40.0f, 60.0f};
    engine::UISprite* fill =
        uikit::Sprite(track->transform(), "Fill", "bar_fill", {0, 0}, {kSliderLength - 4.0f, 26});
    engine::UISprite* thumb = uikit::Sprite(track->transform(), "Thumb", "circle", {0, 0}, {44, 44});
    thumb->color = engine::Color(1.0f, 0.86f, 0.3f);
    auto* slider = track->gameObject()->AddComponent<engine::UISlider>();
    slider->foreground = fill;
    slider->thumb = thumb->transform();
    slider->length = kSliderLength;
    return slider;
}

// One settings line, placed around the panel's centre. The switch at -30 is 120 wide and ends at x
// = 30. The volume bar that BuildSetting adds at 185 has a touch area from 35 to 335, so the two
// do not overlap; widening either one would use up the 5 units between them.
void Row(Transform* panel, const char* name, const char* caption, const char* icon, float y,
         std::function<void()> onSwitch) {
    GameObject* row = uikit::Node(panel, name, {0, y});
    uikit::Sprite(row->transform(), "Icon", icon, {-270, 0}, {56, 56});
    engine::UILabel* l = uikit::Label(row->transform(), "Caption", caption, 30, {-235, 0});
    // Left alignment and a left pivot go together: the caption starts at -235 whatever its length.
    l->alignment = engine::UILabel::Alignment::Left;
    l->pivot = {0.0f, 0.5f};
    uikit::Button(row->transform(), "SwitchBtn", uikit::kGreen, {-30, 0}, {120, 60}, "On", 28,
                  std::move(onSwitch));
}

}  // namespace

void BuildSetting(GameObject* root) {
    auto* box = root->AddComponent<SettingControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    Transform* panel = uikit::Panel(root->transform(), kPanelSize, "Settings");
    uikit::CloseButton(panel, {kPanelSize.x * 0.5f - 10.0f, kPanelSize.y * 0.5f - 10.0f},
                       [box] { box->CloseOnClick(); });
    Row(panel, "Music", "Music", "music_icon", 110, [box] { box->MusicSwitchOnClick(); });
    Row(panel, "Sound", "Sound", "sound_icon", 10, [box] { box->SoundSwitchOnClick(); });
    // The rows must exist by now, since each bar is hung under the row that Find returns.
    box->musicSlider = Slider(panel->Find("Music"), "Volume", {185, 0});
    box->soundSlider = Slider(panel->Find("Sound"), "Volume", {185, 0});
    uikit::Button(panel, "MoreGameBtn", uikit::kBlue, {-140, -120}, {240, 70}, "More games", 28,
                  [box] { box->MoreGameOnClick(); });
    uikit::Button(panel, "AboutBtn", uikit::kBlue, {140, -120}, {240, 70}, "About", 28,
                  [box] { box->AboutOnClick(); });
    uikit::Label(panel, "Version", "Kart Rush", 22, {0, -196}, engine::Color(0.75f, 0.82f, 1.0f));
}

void SettingControllor::Init() {
    UIBoxBase::Init();
    // Open supplies the starting values of both bars, so it comes before either slider is touched.
    const SettingBoxLogic::Bars bars = logic.Open();
    auto ref = engine::Ref<SettingControllor>(this);
    if (musicSlider) {
        // The value is set before the handler is attached, so this seeding does not reach logic as
        // a drag.
        musicSlider->SetValue(bars.music);
        musicSlider->onValueChanged = [ref](float v) {
            if (ref) ref->logic.DragMusicBar(v);
        };
    }
    if (soundSlider) {
        soundSlider->SetValue(bars.sound);
        soundSlider->onValueChanged = [ref](float v) {
            if (ref) ref->logic.DragSoundBar(v);
        };
    }
}

void SettingControllor::Show() {
    UIBoxBase::Show();
    // The platform's pages show only where the distribution offers them.
    const PlatformSetting* platform = PlatformSetting::Instance.get();
    // Without a PlatformSetting both flags are false and both buttons stay hidden.
    const bool more = platform && platform->showMoreGame, about = platform && platform->showAboutInfo;
    if (Transform* t = transform()->Find("Panel/MoreGameBtn")) {
        t->gameObject()->SetActive(more);
        // Each button's place depends on the other's visibility: with both shown they stand at
        // -140 and 140, and one on its own moves to the centre at 0.
        t->SetLocalPosition(engine::Vector3(about ? -140.0f : 0.0f, -120.0f, 0.0f));
    }
    if (Transform* t = transform()->Find("Panel/AboutBtn")) {
        t->gameObject()->SetActive(about);
        t->SetLocalPosition(engine::Vector3(more ? 140.0f : 0.0f, -120.0f, 0.0f));
    }
    Refresh();
}

void SettingControllor::Refresh() {
    PlayerData& record = PlayerData::Instance();
    const bool music = record.GetMusicState(), sound = record.GetSoundState();
    // Both rows go through the same steps, and a row missing from the tree is skipped.
    for (auto [row, on] : {std::pair{"Panel/Music", music}, std::pair{"Panel/Sound", sound}}) {
        Transform* t = transform()->Find(row);
        if (!t) continue;
        uikit::SetText(t, "SwitchBtn/Label", on ? "On" : "Off");
        if (Transform* b = t->Find("SwitchBtn"))
            b->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(on ? uikit::kGreen
                                                                                : uikit::kGrey);
    }
}

void SettingControllor::MusicSwitchOnClick() {
    menu::PlayClick();
    PlayerData& record = PlayerData::Instance();
    // The new state is the opposite of the recorded one, not of the button's text. The record is
    // written before the audio is told, and turning music on starts the UIBackground track.
    const bool on = !record.GetMusicState();
    record.SetMusicState(on);
    AudioManger* audio = AudioManger::Instance();
    if (on) {
        audio->PlayMusic(MusicName::UIBackground);
    } else {
        audio->StopMusic();
    }
    Refresh();
}

void SettingControllor::SoundSwitchOnClick() {
    PlayerData& record = PlayerData::Instance();
    // Here the record flips before the click is played, the reverse of the music switch, so
    // PlayClick runs with the new sound state already recorded.
    record.SetSoundState(!record.GetSoundState());
    menu::PlayClick();
    Refresh();
}

void SettingControllor::MoreGameOnClick() {
    menu::PlayClick();
    PlatformSetting::OnMoreGame();
}

void SettingControllor::AboutOnClick() {
    menu::PlayClick();
    PlatformSetting::OnAboutInfo();
}

void SettingControllor::Update() {
    // Every press on the screen while the box is open counts for the hidden tap sequence.
    bool pressed = engine::Input::GetMouseButtonDown(0);
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        pressed = pressed || engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (pressed) logic.Press(engine::Time::realtimeSinceStartup());
}

// Back and CloseOnClick both end here and differ just in the sound they play first.
void SettingControllor::Hide() {
    UIBoxBase::Hide();
    HideModule();
}

void SettingControllor::Back() {
    menu::PlayClick();
    Hide();
}

void SettingControllor::CloseOnClick() {
    menu::PlayClose();
    Hide();
}

// The music switch takes the focus when the box asks for a default.
engine::UIButton* SettingControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "Panel/Music/SwitchBtn");
}
