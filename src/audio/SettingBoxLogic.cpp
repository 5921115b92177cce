/*
 * Passes the settings box's bar values to the audio manager as volumes and counts quick presses,
 * the tenth of which writes coins and jewels into the player record.
 */
#include "audio/SettingBoxLogic.h"

#include <algorithm>

#include "audio/AudioManger.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"

SettingBoxLogic::Bars SettingBoxLogic::Open() {
    PlayerData& record = PlayerData::Instance();
    Bars bars{record.GetMusicVolume(), record.GetSoundVolume()};
    AudioManger* audio = AudioManger::Instance();
    audio->SetMusicVolume(bars.music);
    audio->SetSoundVolume(bars.sound);
    return bars;
}

void SettingBoxLogic::DragMusicBar(float value) {
    AudioManger::Instance()->SetMusicVolume(std::max(value, kMinMusicVolume));
}

void SettingBoxLogic::DragSoundBar(float value) {
    AudioManger::Instance()->SetSoundVolume(value);
}

bool SettingBoxLogic::Press(double now) {
    // The gap runs from the previous press, not the first: presses at 5.0, 5.9 and 6.8 leave the
    // count at 0, 1 and 2, so after a break it takes eleven.
    if (now - lastPress_ > kTapGap) {
        taps_ = 0;
    } else {
        ++taps_;
    }
    lastPress_ = now;
    if (taps_ < kTapsToFill) return false;
    engine::Log::Info("ten taps: coins and jewels filled up");
    PlayerData& record = PlayerData::Instance();
    record.SetItemNum(ItemType::Coin, kFilledCoins);
    record.SetItemNum(ItemType::Jewel, kFilledJewels);
    record.SaveData();
    taps_ = 0;
    return true;
}
