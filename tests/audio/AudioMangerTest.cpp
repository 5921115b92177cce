// The audio manager's rules on the silent backend, with a fresh player record and the real sound
// bank: pick-up sequences, overlap limits, voice variants, switches, music and volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "audio/AudioManger.h"
#include "audio/FakeAudioBackend.h"
#include "audio/SettingBoxLogic.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "progress/PlayerData.h"
#include "race/RaceEvent.h"
#include "support/RecordFixture.h"

using engine::Audio;

namespace {

// Drives the audio manager through its public calls, moves game time on with Frames, and reads the
// outcome from the Audio toolkit, the player record or the captured log. Expected counts depend on
// how much game time has passed, so the frame numbers and step lengths are part of each case. The
// manager reads switches, volumes and the selected racer from the record, which is why tests write
// those first. The list audioOnceSameTime is static and outlives a test, so SetUp and TearDown
// both clear it to keep one test's limits out of the next.
class AudioMangerTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        AudioManger::audioOnceSameTime.clear();
        Frames(1);  // game time leaves 0, which the pick-up sequences read as "none yet"
    }
    void TearDown() override {
        AudioManger::audioOnceSameTime.clear();
        RecordTest::TearDown();
    }
    AudioManger& Manager() { return *AudioManger::Instance(); }
    // Counts the sounding copies of one item. Paused and fading copies are still included, so a
    // test that expects 0 after a stop has to let the fade run out first.
    static int Playing(const std::string& id) { return Audio::GetPlayingCount(id); }
};

TEST_F(AudioMangerTest, TheFirstUseMakesOneContainerThatOutlivesScenes) {
    AudioManger* m = AudioManger::Instance();
    EXPECT_EQ(AudioManger::Instance(), m);
    engine::GameObject* container = engine::GameObject::Find("AudioContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(AudioManger::AudioPool.get(), container);
    EXPECT_EQ(m->gameObject(), container);
    EXPECT_NE(Audio::FindItem("ButtonClick"), nullptr) << "the container loads the sound bank";

    engine::SceneManager::Register("Empty", [](engine::SceneBuild&) {});
    // The container must come through a real scene change, not just a second Instance call. The
    // frames give the switch time to take place before the container is looked up by name again.
    engine::SceneManager::LoadScene("Empty");
    Frames(3);
    EXPECT_EQ(AudioManger::Instance(), m);
    EXPECT_NE(engine::GameObject::Find("AudioContainer"), nullptr);
}

TEST_F(AudioMangerTest, EverySoundTheGameNamesHasAnItem) {
    // Called for its side effect: making the manager loads the sound bank, without which the
    // lookups below would find nothing.
    Manager();
    std::vector<std::string> ids = {"Turnplate",  "UIBackground", "GameBackground", "GameGrid",
                                    "GameResult", "CountDownGo",  "PassBy",         "Kerb"};
    // Walks the enum's own name table, so a SoundName added without a bank item fails here with no
    // change to the test.
    for (const auto& [value, name] : kSoundNameNames.members)
        ids.emplace_back(name);
    // Steps 0 to 14 are the fifteen coin sounds. The power steps below run from 0 to 6. The two
    // climbing tests rely on these same top steps.
    for (int i = 0; i <= 14; ++i)
        ids.push_back("Get" + std::to_string(i));
    for (int i = 0; i <= 6; ++i)
        ids.push_back("GetPower" + std::to_string(i));
    for (const char* shout : {"Fly", "SecondJump", "Exert"}) {
        ids.push_back(std::string(shout) + "Male");
        ids.push_back(std::string(shout) + "Female");
    }
    for (const std::string& id : ids)
        EXPECT_NE(Audio::FindItem(id), nullptr) << id;
    EXPECT_EQ(Audio::FindItem("UIBackground")->category, "Music");
    EXPECT_TRUE(Audio::FindItem("GameBackground")->loop);
    EXPECT_EQ(Audio::FindItem("Bang")->category, "Sound");
}

TEST_F(AudioMangerTest, QuickCoinsClimbTheStepsAndRepeatTheTop) {
    AudioManger& m = Manager();
    // Coin n is expected to sound step n, so coins 0 to 14 use Get0 to Get14 once each. The 0.1 s
    // gap is short enough to keep the streak alive.
    for (int coin = 0; coin < 15; ++coin) {
        m.PlaySound(SoundName::Get);
        EXPECT_EQ(Playing("Get" + std::to_string(coin)), 1) << "coin " << coin;
        Frames(5, 0.02f);  // 0.1 s to the next coin
    }
    // The step would now be 15 but is held at 14. The count of 2 also needs the previous Get14 to
    // be sounding still, 0.1 s after it began.
    m.PlaySound(SoundName::Get);
    EXPECT_EQ(Playing("Get14"), 2) << "the sixteenth coin repeats the top step";
    EXPECT_EQ(Playing("Get15"), 0);
}

TEST_F(AudioMangerTest, ACoinAfterAQuietSpellStartsAgainAndSimultaneousCoinsSoundOnce) {
    AudioManger& m = Manager();
    for (int coin = 0; coin < 3; ++coin) {
        m.PlaySound(SoundName::Get);
        Frames(5, 0.02f);
    }
    // The last loop pass already waited 0.1 s, so these 25 frames of 0.02 s bring the silence to
    // 0.6 s. That ends the streak and also lets the first Get0 finish, so the count of 1 below is
    // the new coin alone.
    Frames(25, 0.02f);  // 0.6 s after the last coin
    m.PlaySound(SoundName::Get);
    EXPECT_EQ(Playing("Get0"), 1);
    EXPECT_EQ(Playing("Get3"), 0);
    Frames(5, 0.02f);
    m.PlaySound(SoundName::Get);
    EXPECT_EQ(Playing("Get1"), 1) << "the new streak goes on from step 1";

    Frames(5, 0.02f);
    // With no frame between them, both calls see the same game time. The second is dropped and
    // does not use up a step either: Get2 sounds once and Get3 not at all.
    m.PlaySound(SoundName::Get);
    m.PlaySound(SoundName::Get);  // the same moment
    EXPECT_EQ(Playing("Get2"), 1);
    EXPECT_EQ(Playing("Get3"), 0);
}

TEST_F(AudioMangerTest, PowerPickUpsClimbToStepSix) {
    AudioManger& m = Manager();
    // Eight pick-ups 0.08 s apart take steps 0, 1, 2, 3, 4, 5, 6 and 6. The ninth, after the loop,
    // takes 6 again, which makes the three copies counted below.
    for (int power = 0; power < 8; ++power) {
        m.PlaySound(SoundName::GetPower);
        Frames(4, 0.02f);
    }
    m.PlaySound(SoundName::GetPower);
    EXPECT_EQ(Playing("GetPower7"), 0);
    EXPECT_EQ(Playing("GetPower6"), 3) << "steps 6, 6, 6 while the streak lasts";
}

TEST_F(AudioMangerTest, OverlapLimits) {
    AudioManger& m = Manager();
    struct Case {
        const char* id;
        int plays;
        int expected;
    };
    // These ids go in as strings, so "Get" plays the plain item here, whereas SoundName::Get would
    // choose a step of the sequence.
    const Case cases[] = {
        {"CashMachine", 4, 3},  // MaxSoundNum
        {"Turnplate", 5, 5},    // the wheel's ticks pile up
        {"Get", 5, 5},          // the plain coin too
        {"Get0", 4, 3},         // but not the coin steps
    };
    for (const Case& c : cases) {
        // No frame passes inside the loop or before the count, so no copy can run out and the
        // number is the overlap limit itself.
        for (int i = 0; i < c.plays; ++i)
            m.PlaySound(c.id);
        EXPECT_EQ(Playing(c.id), c.expected) << c.id;
    }
    // An id in this list is held to one copy at a time, so the second Star is refused while the
    // first still sounds.
    AudioManger::audioOnceSameTime.push_back("Star");
    m.PlaySound("Star");
    m.PlaySound("Star");
    EXPECT_EQ(Playing("Star"), 1);
}

TEST_F(AudioMangerTest, ShoutsFollowTheDriver) {
    struct Case {
        int model;
        SoundName sound;
        const char* id;
    };
    // The hundreds of the model number choose the voice: 501, 503 and 599 shout as Female, 101 and
    // 402 as Male. 599 shows that the last two digits make no difference.
    const Case cases[] = {
        {503, SoundName::Fly, "FlyFemale"},
        {402, SoundName::Fly, "FlyMale"},
        {599, SoundName::SecondJump, "SecondJumpFemale"},
        {101, SoundName::Exert, "ExertMale"},
        {501, SoundName::Exert, "ExertFemale"},
    };
    AudioManger& m = Manager();
    for (const Case& c : cases) {
        // Clears the previous case's shout, so that one active object afterwards proves a single
        // voice was played and not both variants.
        Audio::StopAll();
        Record().SetSelectedModel(c.model);
        m.PlaySound(c.sound);
        EXPECT_EQ(Playing(c.id), 1) << c.model << " " << c.id;
        EXPECT_EQ(Audio::activeObjects(), 1);
    }
}

TEST_F(AudioMangerTest, TheSoundSwitchSilencesEffectsOnlyAndStopsNothing) {
    AudioManger& m = Manager();
    // Started while the switch is still on, so that there is a sound for the later stop request to
    // leave alone.
    m.PlaySound(SoundName::Drifting);
    Record().SetSoundState(false);
    m.PlaySound(SoundName::Bang);
    m.PlaySound(SoundName::Get);
    m.PlaySoundByName("CountDown");
    // The sum covers three ways in at once: a plain sound, the coin sequence and a play by name.
    // Each has to respect the switch.
    EXPECT_EQ(Playing("Bang") + Playing("Get0") + Playing("CountDown"), 0);
    m.StopSound(SoundName::Drifting);
    EXPECT_EQ(Playing("Drifting"), 1) << "stop requests do nothing while the switch is off";

    m.PlayMusic(MusicName::UIBackground);
    EXPECT_EQ(Audio::currentMusic(), "UIBackground") << "music follows its own switch";
    m.StopMusic();
    Record().SetMusicState(false);
    m.PlayMusic(MusicName::GameBackground);
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(AudioMangerTest, TheTrackPlayingIsNotStartedAgain) {
    AudioManger& m = Manager();
    m.PlayMusic(MusicName::UIBackground);
    // 0.6 s lets the fade-in finish, so a second copy would mean a restart and not a start still
    // under way.
    Frames(30, 0.02f);
    m.PlayMusic(MusicName::UIBackground);
    EXPECT_EQ(Playing("UIBackground"), 1) << "a restart would leave the old copy fading out";
    m.PlayMusic(MusicName::GameBackground);
    EXPECT_EQ(Audio::currentMusic(), "GameGrid") << "the race scene waits on the grid's loop until the GO";
    // Another 0.6 s is enough for the cross-fade, after which the menu track no longer counts as
    // playing.
    Frames(30, 0.02f);
    EXPECT_EQ(Playing("UIBackground"), 0);
}

TEST_F(AudioMangerTest, AfterMusicTheManagerFollowsTheMainCamera) {
    AudioManger& m = Manager();
    auto* rig = engine::GameObject::Create("AllCamera");
    auto* camera = engine::GameObject::Create("MainCamera", rig->transform());
    // A position away from the origin on all three axes, so that a container that never moved
    // cannot pass.
    camera->transform()->SetPosition({5.0f, 2.0f, -3.0f});
    m.PlayMusic(MusicName::GameBackground);
    Frames(1);
    EXPECT_EQ(AudioManger::AudioPool->transform()->position(), engine::Vector3(5.0f, 2.0f, -3.0f));
    // Destroying the rig takes its child camera along. With nothing to follow, the container must
    // return to the origin and not stay at the camera's last place.
    engine::GameObject::Destroy(rig);
    Frames(2);
    EXPECT_EQ(AudioManger::AudioPool->transform()->position(), engine::Vector3(0.0f));
}

TEST_F(AudioMangerTest, VolumesComeFromTheRecordAndGoBackToIt) {
    // Both volumes are written before the test first asks for the manager, so its getters have to
    // take them from the record and not from a default.
    Record().SetSoundVolume(0.25f);
    Record().SetMusicVolume(0.5f);
    AudioManger& m = Manager();
    EXPECT_FLOAT_EQ(m.SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(m.MusicVolume(), 0.5f);
    // A setter works in two directions: the toolkit's category volume changes at once and the
    // record keeps the new value.
    m.SetMusicVolume(0.8f);
    m.SetSoundVolume(0.0f);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 0.8f);
    EXPECT_FLOAT_EQ(Record().GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Record().GetSoundVolume(), 0.0f);
}

TEST_F(AudioMangerTest, TheDriftSoundPlaysOnceUntilStopped) {
    AudioManger& m = Manager();
    // Drifting asks for its sound repeatedly, and only the first request may start a copy;
    // isPlayDriftSound tells that one is running.
    for (int i = 0; i < 3; ++i)
        m.PlayDriftSound(SoundName::Drifting);
    EXPECT_EQ(Playing("Drifting"), 1);
    EXPECT_TRUE(m.isPlayDriftSound);
    m.StopDriftSound(SoundName::Drifting);
    EXPECT_FALSE(m.isPlayDriftSound);
    // The flag drops at once, but 0.16 s after the stop the copy is still heard. The 20 further
    // frames bring it to 0.56 s, by which time the minimum length and the fade are both over.
    Frames(8, 0.02f);
    EXPECT_EQ(Playing("Drifting"), 1) << "a flick of a slide still screeches for driftAtLeast";
    Frames(20, 0.02f);  // then it fades out rather than cutting off
    EXPECT_EQ(Playing("Drifting"), 0);

    m.PlayDriftSound(SoundName::Drifting);
    // StopAll has to reset the drift state along with the sounds. If the flag stayed set, the next
    // PlayDriftSound would take the sound as running and the following race would drift in
    // silence.
    m.StopAll();  // a scene change mid-drift
    m.PlayDriftSound(SoundName::Drifting);
    EXPECT_TRUE(Audio::IsPlaying(m.driftSound())) << "the next race drifts with sound again";
}

TEST_F(AudioMangerTest, PausingTheRaceHoldsMusicAndEffects) {
    AudioManger& m = Manager();
    m.PlayMusic(MusicName::GameBackground);
    m.PlaySound(SoundName::Explosion);
    m.PauseMusic();
    m.PauseSound();
    // 3 s of game time. The same span after the unpause ends the explosion, which shows that the
    // clip's time stood still during the pause.
    Frames(150, 0.02f);  // longer than the explosion
    EXPECT_EQ(Playing("Explosion"), 1);
    EXPECT_TRUE(Audio::IsMusicPaused());
    m.UnPauseMusic();
    m.UnPauseSound();
    EXPECT_FALSE(Audio::IsMusicPaused());
    Frames(150, 0.02f);
    EXPECT_EQ(Playing("Explosion"), 0);
}

TEST_F(AudioMangerTest, SoundsByNameAcceptNamesAndNumbersOnly) {
    AudioManger& m = Manager();
    kr_test::LogCapture log;
    m.PlaySoundByName("StartGo");
    // A number in text form is accepted when it belongs to a SoundName; 40 is CountDown, as the
    // count below shows. "999" is just as numeric but matches no member, so it is refused like
    // "Honk".
    m.PlaySoundByName("40");
    m.PlaySoundByName("Honk");
    m.PlaySoundByName("999");
    EXPECT_EQ(Playing("StartGo"), 1);
    EXPECT_EQ(Playing("CountDown"), 1);
    EXPECT_TRUE(log.Contains("'Honk' is not a sound name"));
    EXPECT_TRUE(log.Contains("'999' is not a sound name"));
    m.StopSoundByName("CountDown");
    Frames(8, 0.02f);  // it fades out rather than cutting off
    EXPECT_EQ(Playing("CountDown"), 0);
    // StopSound takes a raw item id and skips the check for sound names, so the complaint comes
    // from the toolkit and reads differently.
    m.StopSound("NoSuchItem");
    EXPECT_TRUE(log.Contains("Audio item with name 'NoSuchItem' does not exist"));
}

TEST_F(AudioMangerTest, TheMusicBarNeverSilencesTheMusic) {
    Record().SetMusicVolume(0.6f);
    Record().SetSoundVolume(0.4f);
    SettingBoxLogic box;
    SettingBoxLogic::Bars bars = box.Open();
    EXPECT_FLOAT_EQ(bars.music, 0.6f);
    EXPECT_FLOAT_EQ(bars.sound, 0.4f);
    EXPECT_FLOAT_EQ(Manager().MusicVolume(), 0.6f);
    // The two bars differ at the bottom: music is held at 0.001, in the manager and in the record,
    // while sound may go down to 0.
    box.DragMusicBar(0.0f);
    box.DragSoundBar(0.0f);
    EXPECT_FLOAT_EQ(Manager().MusicVolume(), 0.001f);
    EXPECT_FLOAT_EQ(Record().GetMusicVolume(), 0.001f);
    EXPECT_FLOAT_EQ(Manager().SoundVolume(), 0.0f);
}

TEST_F(AudioMangerTest, TenQuickPressesFillThePurse) {
    SettingBoxLogic box;
    kr_test::LogCapture log;
    // The box takes the time as an argument, so the test sets every gap exactly. Steps of 0.5,
    // 0.75, 1.0 and 1.5 have exact binary values, so the gap of one second further down carries no
    // rounding error.
    double t = 5.0;
    EXPECT_FALSE(box.Press(t));  // long after the box opened: starts the count, not counted
    for (int i = 1; i < 10; ++i)
        EXPECT_FALSE(box.Press(t += 0.5));
    EXPECT_EQ(box.tapCount(), 9);
    // A gap of 1.5 s resets the count to 0, and the late press itself is not counted. Ten more
    // quick presses are therefore needed: nine in the loop and the one that pays out.
    EXPECT_FALSE(box.Press(t += 1.5)) << "a slow press starts again";
    EXPECT_EQ(box.tapCount(), 0);
    for (int i = 1; i < 10; ++i)
        box.Press(t += 0.75);
    EXPECT_NE(Record().GetItemNum(ItemType::Coin), 1000000);
    EXPECT_TRUE(box.Press(t += 1.0)) << "a gap of exactly one second still counts";
    EXPECT_TRUE(log.Contains("ten taps: coins and jewels filled up"));
    EXPECT_EQ(box.tapCount(), 0);
    // Reads the record back from storage, which proves that the purse was saved and not just
    // changed in memory.
    PlayerData& saved = Reload();
    EXPECT_EQ(saved.GetItemNum(ItemType::Coin), 1000000);
    EXPECT_EQ(saved.GetItemNum(ItemType::Jewel), 100000);
}

TEST_F(AudioMangerTest, APauseFadesTheEffectsAndMufflesTheMusic) {
    AudioManger& m = Manager();
    m.PlayMusic("UIBackground");
    m.PlaySound(SoundName::Explosion);
    // The manager reacts to the race event by itself. Unlike PauseMusic in the test above, this
    // path leaves the music running and only muffles it, reaching the full value of 1 within these
    // 0.3 s.
    RaceEvents({.type = RaceEventType::Paused});
    Frames(15, 0.02f);
    EXPECT_EQ(Playing("Explosion"), 1) << "held, not stopped";
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_FALSE(Audio::IsMusicPaused()) << "the music plays on under the box";
    EXPECT_FLOAT_EQ(Audio::musicMuffle(), 1.0f);
    RaceEvents({.type = RaceEventType::Resumed});
    Frames(20, 0.02f);
    EXPECT_FLOAT_EQ(Audio::musicMuffle(), 0.0f);
}

TEST_F(AudioMangerTest, TheRaceMusicComesInOnTheGoAndStopsAtTheLine) {
    AudioManger& m = Manager();
    m.PlayMusic(MusicName::GameBackground);
    EXPECT_EQ(Audio::currentMusic(), "GameGrid");
    // StartGo sets the timing: the GO has not come 2.0 s later but has by 2.6 s, and until then a
    // CountDown stays an ordinary count.
    m.PlaySound(SoundName::StartGo);
    m.PlaySound(SoundName::CountDown);
    Frames(100, 0.02f);  // 2 s: two more counts to go
    EXPECT_EQ(Audio::currentMusic(), "GameGrid");
    EXPECT_EQ(Playing("CountDownGo"), 0);
    Frames(30, 0.02f);                  // past the GO
    m.PlaySound(SoundName::CountDown);  // the last count
    EXPECT_EQ(Audio::currentMusic(), "GameBackground");
    EXPECT_EQ(Playing("CountDownGo"), 1) << "the GO has a sound of its own";

    // The event alone ends the race music, within 1.6 s. The result loop waits for the Win sound:
    // it is still absent 1 s after it and current by 2 s.
    RaceEvents({.type = RaceEventType::Finished, .won = true});
    Frames(80, 0.02f);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "the race music stops at the line";
    m.PlaySound(SoundName::Win);
    Frames(50, 0.02f);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "the sting plays alone";
    Frames(50, 0.02f);
    EXPECT_EQ(Audio::currentMusic(), "GameResult") << "then the result loop";
}

TEST_F(AudioMangerTest, RepeatsVaryAndABurstIsThinned) {
    auto fake = std::make_unique<kr_test::FakeAudioBackend>(48, 2.0f);
    // Taken before the move hands the backend to the toolkit. The pointer is good until UseBackend
    // replaces the fake at the end of the test.
    kr_test::FakeAudioBackend* voices = fake.get();
    Audio::UseBackend(std::move(fake));
    AudioManger& m = Manager();
    std::set<float> pitches;
    for (int i = 0; i < 8; ++i) {
        m.PlaySound(SoundName::CarCrash);
        for (const auto& v : voices->voices) {
            if (v.playing) pitches.insert(v.pitch);
        }
        // 3 s outlasts the fake's 2 s clips, so one voice is playing at each look and each pass
        // adds the pitch of its own crash.
        Frames(30, 0.1f);  // each long gone before the next
    }
    // Six different values out of eight leave room for a chance match.
    EXPECT_GE(pitches.size(), 6u) << "no two repeats alike";
    // 12 * log2(pitch) turns a ratio into semitones. The bound of 0.76 either way allows pitches
    // from about 0.957 to 1.045.
    for (float p : pitches)
        EXPECT_LE(std::fabs(12.0f * std::log2(p)), 0.76f) << "within a semitone and a half";

    // A salvo: five blasts at once are one; a burst of them a few voices, each quieter.
    for (int i = 0; i < 5; ++i)
        m.PlaySound(SoundName::MissileExplode);
    EXPECT_EQ(Playing("MissileExplode"), 1);
    float first = -1.0f;
    for (const auto& v : voices->voices)
        if (v.playing) first = v.volume;
    // The blasts come 0.16 s apart while each clip lasts 2 s, so unthinned all seven would
    // overlap. The limit keeps two at most.
    for (int i = 0; i < 6; ++i) {
        Frames(8, 0.02f);  // 160 ms apart
        m.PlaySound(SoundName::MissileExplode);
        EXPECT_LE(Playing("MissileExplode"), 2);
    }
    float quietest = 2.0f;
    for (const auto& v : voices->voices)
        if (v.playing) quietest = std::min(quietest, v.volume);
    EXPECT_LT(quietest, first * 0.75f) << "a copy over another comes quieter";
    Audio::UseBackend(nullptr);
}

}  // namespace
