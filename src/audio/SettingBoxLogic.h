#pragma once
// The rules of the settings box, apart from its screen: the two volume bars and the hidden tap
// sequence. The box owns one and feeds it the bars' values and every screen press while open.
class SettingBoxLogic {
public:
    static constexpr float kMinMusicVolume = 0.001f;  // the music bar never silences the music fully
    static constexpr double kTapGap = 1.0;            // s: a slower press starts the count again
    static constexpr int kTapsToFill = 10;            // counted presses that fill the purse
    static constexpr int kFilledCoins = 1000000;
    static constexpr int kFilledJewels = 100000;

    struct Bars {
        float music = 1.0f;
        float sound = 1.0f;
    };

    /// When the box is created: applies the volumes stored in the player record and returns where
    /// the two bars start.
    Bars Open();
    /// While the player holds the music bar: the music volume follows it, never below 0.001.
    void DragMusicBar(float value);
    /// While the player holds the sound bar: the sound volume follows it (0 allowed).
    void DragSoundBar(float value);

    /// A press on the screen at real time `now` (s) while the box is open. A press more than a
    /// second after the previous one starts the count again without counting itself; the tenth
    /// counted press sets the coins to 1,000,000 and the jewels to 100,000, saves the record and
    /// starts the count again. True for that tenth press.
    bool Press(double now);
    int tapCount() const { return taps_; }

private:
    int taps_ = 0;
    double lastPress_ = 0.0;
};
