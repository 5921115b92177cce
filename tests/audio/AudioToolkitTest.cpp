// The audio toolkit: counting audio objects, categories, music, voices and the bank, on the silent
// backend (real clip lengths), a recording fake, and SDL2_mixer on the dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/FakeAudioBackend.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioController.h"
#include "support/EngineFixture.h"

using engine::Audio;
using engine::AudioItem;

namespace {

// Exercises the static Audio toolkit on three backends: the silent one, a recording fake, and
// SDL2_mixer on a dummy device. A test registers items or loads a bank, plays them, and moves time
// on with Frames or Audio::Update. The handle that comes back names a voice, and that index into
// the fake's voices shows the volume, pitch, pan and pause state the toolkit sent down. Items,
// volumes and the backend are shared state, so TearDown drops the backend before the base fixture
// cleans up.
class AudioToolkitTest : public kr_test::EngineTest {
protected:
    void TearDown() override {
        Audio::UseBackend(nullptr);
        kr_test::EngineTest::TearDown();
    }
    /// Installs a fake backend and returns it (owned by the toolkit).
    kr_test::FakeAudioBackend* Fake(int voices = 8, float clipSeconds = 1.0f) {
        auto fake = std::make_unique<kr_test::FakeAudioBackend>(voices, clipSeconds);
        // Kept because the unique_ptr is empty after the move. It must not be used once another
        // backend has been installed.
        auto* raw = fake.get();
        Audio::UseBackend(std::move(fake));
        return raw;
    }
    // Registers an item directly, without a bank file. Fields not set here keep AudioItem's
    // defaults, so a test that needs distances or ducking builds its own item.
    static void Item(std::string id, std::string category = "Sound", float volume = 1.0f, bool loop = false) {
        AudioItem item;
        item.id = std::move(id);
        item.category = std::move(category);
        item.clip = "Audio/Bang";  // any clip that exists; the fake gives them all one length
        item.volume = volume;
        item.loop = loop;
        Audio::AddItem(item);
    }
};

TEST_F(AudioToolkitTest, SilentObjectsLastAsLongAsTheirClips) {
    ASSERT_TRUE(Audio::LoadBank("Audio/SoundBank"));
    ASSERT_STREQ(Audio::backendName(), "silent");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Audio::Play("Bang"));
    auto drift = Audio::Play("Drifting");
    EXPECT_EQ(Audio::GetPlayingCount("Bang"), 3);
    Frames(5, 0.02f);  // 0.1 s: shorter than the clip
    EXPECT_EQ(Audio::GetPlayingCount("Bang"), 3);
    Frames(10, 0.1f);  // well past it
    EXPECT_EQ(Audio::GetPlayingCount("Bang"), 0);
    EXPECT_TRUE(Audio::IsPlaying(drift)) << "a looping item plays until stopped";
    // A stop without a fade time takes effect at once, so the count is 0 with no frame in between.
    Audio::Stop(drift);
    EXPECT_EQ(Audio::activeObjects(), 0);
}

TEST_F(AudioToolkitTest, UnknownIdsAreReportedAndPlayNothing) {
    kr_test::LogCapture log;
    EXPECT_FALSE(Audio::Play("NoSuchSound"));
    EXPECT_FALSE(Audio::Stop("NoSuchSound"));
    // Two reports, one from Play and one from Stop, so neither call fails silently.
    EXPECT_EQ(log.Count("Audio item with name 'NoSuchSound' does not exist"), 2);
    EXPECT_EQ(Audio::activeObjects(), 0);
}

TEST_F(AudioToolkitTest, PausingACategoryHoldsWhatPlaysAndLetsNewSoundsThrough) {
    auto* fake = Fake(8, 1.0f);
    Item("Hit");
    Item("Click");
    Item("Theme", "Music", 1.0f, true);
    auto hit = Audio::Play("Hit");
    auto theme = Audio::PlayMusic("Theme", 1.0f, 0.0f);
    Frames(5, 0.1f);  // 0.5 s into the hit
    // The pause holds the objects that exist now; it does not close the category. That is how the
    // click, started later in the same category, can be heard.
    Audio::PauseCategory("Sound");
    EXPECT_TRUE(fake->voices[hit.voice].paused);
    EXPECT_FALSE(fake->voices[theme.voice].paused) << "only the paused category";

    auto click = Audio::Play("Click");  // the pause menu's button
    EXPECT_FALSE(fake->voices[click.voice].paused);
    // 2 s would end both one-second clips. The click goes, while the hit keeps the 0.5 s it had
    // left.
    Frames(20, 0.1f);
    EXPECT_FALSE(Audio::IsPlaying(click));
    EXPECT_TRUE(Audio::IsPlaying(hit)) << "a paused object does not run out";

    Audio::UnpauseCategory("Sound");
    // 0.5 s before the pause and 0.4 s now make 0.9 s of a one-second clip. The next 0.3 s take it
    // past the end.
    Frames(4, 0.1f);
    EXPECT_TRUE(Audio::IsPlaying(hit));
    Frames(3, 0.1f);
    EXPECT_FALSE(Audio::IsPlaying(hit)) << "it ends after the rest of its clip";
}

TEST_F(AudioToolkitTest, DelayedObjectsCountAtOnceAndStartLater) {
    auto* fake = Fake();
    Item("Beep");
    // The third argument is a delay of 0.5 s. The object holds its voice and counts as playing
    // from now on, but the voice is not started.
    auto beep = Audio::Play("Beep", 1.0f, 0.5f);
    EXPECT_EQ(Audio::GetPlayingCount("Beep"), 1);
    EXPECT_EQ(fake->voices[beep.voice].starts, 0);
    Audio::PauseAll();
    // A full second passes, twice the delay, so the wait would be over if pausing did not hold it.
    // After the unpause, 0.6 s is enough to start the voice.
    Frames(10, 0.1f);
    EXPECT_EQ(fake->voices[beep.voice].starts, 0) << "a paused wait does not count down";
    Audio::UnpauseAll();
    Frames(6, 0.1f);
    EXPECT_EQ(fake->voices[beep.voice].starts, 1);
}

TEST_F(AudioToolkitTest, VolumesMultiplyAndFollowTheCategory) {
    auto* fake = Fake();
    Item("Coin", "Sound", 0.5f);
    Audio::SetCategoryVolume("Sound", 0.5f);
    auto coin = Audio::Play("Coin", 0.8f);
    // Item 0.5 x category 0.5 x call 0.8 = 0.2. With the category at 1.0 the same object comes to
    // 0.4.
    EXPECT_NEAR(fake->voices[coin.voice].volume, 0.2f, 1e-5f);
    Audio::SetCategoryVolume("Sound", 1.0f);
    EXPECT_NEAR(fake->voices[coin.voice].volume, 0.4f, 1e-5f) << "playing objects follow at once";
    // Category volumes are capped at 1, and a category that was never set reads as 1.
    Audio::SetCategoryVolume("Sound", 3.0f);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Sound"), 1.0f);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("NeverSet"), 1.0f);
}

TEST_F(AudioToolkitTest, MusicCrossFadesToTheNextTrack) {
    auto* fake = Fake();
    Item("Menu", "Music", 1.0f, true);
    Item("Race", "Music", 1.0f, true);
    auto menu = Audio::PlayMusic("Menu", 1.0f, 0.5f);
    EXPECT_EQ(Audio::currentMusic(), "Menu");
    EXPECT_NEAR(fake->voices[menu.voice].volume, 0.0f, 1e-5f) << "fades in";
    Frames(6, 0.1f);
    EXPECT_NEAR(fake->voices[menu.voice].volume, 1.0f, 1e-5f);

    // The name of the current track changes at once, although the old one is still counted while
    // it fades.
    auto race = Audio::PlayMusic("Race", 1.0f, 0.5f);
    EXPECT_EQ(Audio::currentMusic(), "Race");
    EXPECT_EQ(Audio::GetPlayingCount("Menu"), 1) << "the old track fades out";
    // 0.3 s into a fade of 0.5 s, so the old track lies strictly between silence and full volume.
    Frames(3, 0.1f);
    EXPECT_GT(fake->voices[menu.voice].volume, 0.0f);
    EXPECT_LT(fake->voices[menu.voice].volume, 1.0f);
    Frames(4, 0.1f);  // faded out, and stopped once the mixer has played the end of the fade
    EXPECT_EQ(Audio::GetPlayingCount("Menu"), 0);
    EXPECT_TRUE(Audio::IsMusicPlaying());

    Audio::PauseMusic();
    EXPECT_TRUE(Audio::IsMusicPaused());
    EXPECT_TRUE(fake->voices[race.voice].paused);
    // A paused track is still the current one; StopMusic is what gives it up.
    EXPECT_EQ(Audio::currentMusic(), "Race");
    Audio::UnpauseMusic();
    Audio::StopMusic();
    EXPECT_EQ(Audio::currentMusic(), "");
    EXPECT_FALSE(Audio::IsMusicPlaying());
}

TEST_F(AudioToolkitTest, DisabledMusicStopsAndStaysSilent) {
    Fake();
    Item("Menu", "Music", 1.0f, true);
    Audio::PlayMusic("Menu");
    // Switching music off cuts the track without a fade: the count is 0 before another frame has
    // run.
    Audio::SetMusicEnabled(false);
    EXPECT_EQ(Audio::GetPlayingCount("Menu"), 0);
    EXPECT_FALSE(Audio::PlayMusic("Menu"));
    EXPECT_EQ(Audio::currentMusic(), "");
    Audio::SetMusicEnabled(true);
    EXPECT_TRUE(Audio::PlayMusic("Menu"));
}

TEST_F(AudioToolkitTest, WhenEveryVoiceIsBusyTheOldestSoundGivesWay) {
    // With three voices, the loop and two shots fill the backend. The third shot needs a voice,
    // passes over the loop although it is the oldest, and takes the first shot's.
    auto* fake = Fake(3);
    Item("Loop", "Sound", 1.0f, true);
    Item("Shot");
    auto loop = Audio::Play("Loop");
    auto first = Audio::Play("Shot");
    auto second = Audio::Play("Shot");
    auto third = Audio::Play("Shot");
    ASSERT_TRUE(third);
    EXPECT_TRUE(Audio::IsPlaying(loop)) << "a loop is never cut for a one-shot";
    EXPECT_FALSE(Audio::IsPlaying(first));
    EXPECT_TRUE(Audio::IsPlaying(second));
    EXPECT_EQ(Audio::GetPlayingCount("Shot"), 2);
    EXPECT_EQ(Audio::activeObjects(), 3);
    (void)fake;
}

TEST_F(AudioToolkitTest, SpatialItemsFadeWithDistanceAndPan) {
    auto* fake = Fake();
    AudioItem item;
    item.id = "Engine";
    item.clip = "Audio/Bang";
    item.spatial = true;
    // Volume falls in a straight line from minDistance to maxDistance: at 7 it is (12 - 7) / (12 -
    // 2) = 0.5, and at 30 it is 0. "Flat" is not spatial, so its position changes nothing.
    item.minDistance = 2.0f;
    item.maxDistance = 12.0f;
    Audio::AddItem(item);
    Item("Flat");

    auto* ears = engine::GameObject::Create("Camera");
    ears->AddComponent<engine::AudioListener>();
    auto right = Audio::PlayAt("Engine", {7.0f, 0.0f, 0.0f});
    auto far = Audio::PlayAt("Engine", {0.0f, 0.0f, 30.0f});
    auto flat = Audio::PlayAt("Flat", {7.0f, 0.0f, 0.0f});
    EXPECT_NEAR(fake->voices[right.voice].volume, 0.5f, 1e-4f);
    EXPECT_GT(fake->voices[right.voice].pan, 0.5f);
    EXPECT_NEAR(fake->voices[far.voice].volume, 0.0f, 1e-5f);
    EXPECT_NEAR(fake->voices[flat.voice].volume, 1.0f, 1e-5f);

    // The listener is now 6 from the far object, giving (12 - 6) / 10 = 0.6, and 25 from the right
    // one, which falls silent. Playing objects have to follow the listener without being started
    // again.
    ears->transform()->SetPosition({0.0f, 0.0f, 24.0f});  // the listener moves on
    Frames(1);
    EXPECT_NEAR(fake->voices[far.voice].volume, 0.6f, 1e-3f);
    EXPECT_NEAR(fake->voices[right.voice].volume, 0.0f, 1e-5f);
}

TEST_F(AudioToolkitTest, BankSkipsBadLinesAndKeepsVolumesTheGameSet) {
    auto dir = std::filesystem::temp_directory_path() / "kr_audio_bank_test";
    std::filesystem::create_directories(dir / "Audio");
    {
        // The stream lives in its own block so that the file is flushed and closed before LoadBank
        // reads it.
        std::ofstream f(dir / "Audio" / "TestBank.txt");
        f << "# a comment\r\n"
             "category Music volume=0.7\r\n"
             "category Sound volume=0.3\r\n"
             "item Good Sound clip=Audio/Bang volume=0.5\r\n"
             "item Broken Sound volume=0.5\r\n"
             "item Odd Sound clip=Audio/Bang volume=loud\r\n"
             "nonsense here\r\n"
             "item Loop Music clip=Audio/Drifting loop=1\r\n";
    }
    engine::Resources::AddRoot(dir);
    // Set before the load, so the bank's 0.3 for Sound must not replace it. Music was not set, so
    // it takes the bank's 0.7.
    Audio::SetCategoryVolume("Sound", 0.9f);
    kr_test::LogCapture log;
    // Bad lines are reported and skipped but do not fail the load; a missing file does.
    ASSERT_TRUE(Audio::LoadBank("Audio/TestBank"));
    EXPECT_EQ(Audio::itemCount(), 2);
    ASSERT_NE(Audio::FindItem("Good"), nullptr);
    EXPECT_FLOAT_EQ(Audio::FindItem("Good")->volume, 0.5f);
    EXPECT_TRUE(Audio::FindItem("Loop")->loop);
    EXPECT_EQ(Audio::FindItem("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("line 5"));
    EXPECT_TRUE(log.Contains("line 6"));
    EXPECT_TRUE(log.Contains("line 7"));
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Sound"), 0.9f);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 0.7f);
    EXPECT_FALSE(Audio::LoadBank("Audio/NoSuchBank"));
    std::filesystem::remove_all(dir);
    kr_test::InstallDefaults();
}

TEST_F(AudioToolkitTest, MixerPlaysOnTheDummyDevice) {
    // The final 0 means "do not overwrite", so a driver already chosen in the environment stays in
    // force.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Application::isHeadless = false;
    const bool opened = Audio::InitDevice();
    // Put back before the assertion, because a failed ASSERT leaves the test at once and would let
    // the changed flag reach later tests.
    engine::Application::isHeadless = true;
    ASSERT_TRUE(opened);
    ASSERT_STREQ(Audio::backendName(), "SDL2_mixer");
    ASSERT_TRUE(Audio::LoadBank("Audio/SoundBank"));

    auto drift = Audio::Play("Drifting");
    auto click = Audio::Play("ButtonClick");
    Audio::Update(0.0f);
    EXPECT_TRUE(Audio::IsPlaying(drift));
    // The device consumes sound in real time: the 25 ms click ends, the loop goes on.
    for (int i = 0; i < 300 && Audio::IsPlaying(click); ++i) {
        // At most 300 waits of 10 ms, so a click that never ended would fail the test after about
        // 3 s instead of hanging it.
        SDL_Delay(10);
        Audio::Update(0.01f);
    }
    EXPECT_FALSE(Audio::IsPlaying(click));
    EXPECT_TRUE(Audio::IsPlaying(drift));
    Audio::PauseAll();
    EXPECT_TRUE(Audio::IsPlaying(drift)) << "paused still counts";
    Audio::StopAll();
    EXPECT_EQ(Audio::GetPlayingCount("Drifting"), 0);
    // Closing the device falls back to the silent backend, so later calls still have one to work
    // with.
    Audio::ShutdownDevice();
    EXPECT_STREQ(Audio::backendName(), "silent");
}

}  // namespace

namespace {

// Adds nothing of its own: these tests use Fake, Item and the TearDown above under a separate
// suite name.
class AudioObjectTest : public AudioToolkitTest {};

TEST_F(AudioObjectTest, ALoopFollowsItsVolumePitchAndPlaceAsItPlays) {
    auto* fake = Fake();
    // This local does not hide the namespace in `engine::GameObject` below, since a name before
    // `::` is looked up among namespaces and types, not variables.
    AudioItem engine;
    engine.id = "Engine";
    engine.clip = "Audio/Bang";
    engine.loop = true;
    engine.spatial = true;
    engine.minDistance = 0.0f;
    engine.maxDistance = 10.0f;
    engine.volume = 0.5f;
    Audio::AddItem(engine);
    Item("Shot");
    auto* ears = engine::GameObject::Create("Camera");
    ears->AddComponent<engine::AudioListener>();

    auto loop = Audio::PlayAt("Engine", {0.0f, 0.0f, 0.0f}, 0.8f);
    EXPECT_NEAR(fake->voices[loop.voice].volume, 0.4f, 1e-5f);
    // The new volume replaces the 0.8 given at the start and does not multiply it: 0.5 x 0.4 =
    // 0.2. At distance 5 of 10 the falloff halves that to 0.1.
    Audio::SetVolume(loop, 0.4f);
    EXPECT_NEAR(fake->voices[loop.voice].volume, 0.2f, 1e-5f);
    Audio::SetPosition(loop, {0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(fake->voices[loop.voice].volume, 0.1f, 1e-5f) << "half way to silence";
    Audio::SetPitch(loop, 1.5f);
    EXPECT_FLOAT_EQ(fake->voices[loop.voice].pitch, 1.5f);
    // Pitch is a ratio, so the cap of 4 is two doublings, or two octaves.
    Audio::SetPitch(loop, 9.0f);
    EXPECT_FLOAT_EQ(fake->voices[loop.voice].pitch, 4.0f) << "two octaves at most";

    auto shot = Audio::Play("Shot");
    Audio::SetPitch(shot, 2.0f);
    EXPECT_FLOAT_EQ(fake->voices[shot.voice].pitch, 1.0f) << "a one-shot ends with its clip";
    // Stopping frees the voice, whose last pitch was 4. The next object must set its own pitch and
    // not inherit that one.
    Audio::Stop(loop);
    auto again = Audio::PlayAt("Engine", {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(fake->voices[again.voice].pitch, 1.0f) << "a new object starts at its own pitch";
}

TEST_F(AudioObjectTest, FadesGlideAndAFadedStopEndsTheObject) {
    auto* fake = Fake();
    Item("Squeal", "Sound", 1.0f, true);
    auto squeal = Audio::Play("Squeal");
    // A fade time of 0 applies the volume at once, without waiting for a frame.
    Audio::FadeTo(squeal, 0.0f, 0.0f);
    EXPECT_NEAR(fake->voices[squeal.voice].volume, 0.0f, 1e-5f);
    Audio::FadeTo(squeal, 1.0f, 0.05f);
    Frames(1, 0.025f);
    EXPECT_NEAR(fake->voices[squeal.voice].volume, 0.5f, 1e-3f) << "half way through a 50 ms fade";
    Frames(1, 0.025f);
    EXPECT_NEAR(fake->voices[squeal.voice].volume, 1.0f, 1e-5f);

    Audio::Stop(squeal, 0.06f);
    Frames(1, 0.03f);
    EXPECT_TRUE(Audio::IsPlaying(squeal)) << "still fading out";
    EXPECT_NEAR(fake->voices[squeal.voice].volume, 0.5f, 1e-3f);
    // The fade of 0.06 s is complete and the volume is 0, yet the object lives a little longer so
    // that the end of the fade is really played. It is gone after the next two frames.
    Frames(1, 0.03f);
    EXPECT_NEAR(fake->voices[squeal.voice].volume, 0.0f, 1e-5f) << "silent before it stops: no cut";
    EXPECT_TRUE(Audio::IsPlaying(squeal));
    Frames(2, 0.03f);
    EXPECT_FALSE(Audio::IsPlaying(squeal));
    EXPECT_EQ(Audio::GetPlayingCount("Squeal"), 0);
}

TEST_F(AudioObjectTest, MusicDipsUnderABigHitAndComesBack) {
    auto* fake = Fake(8, 0.5f);
    Item("Race", "Music", 1.0f, true);
    AudioItem blast;
    blast.id = "Blast";
    blast.clip = "Audio/Bang";
    // The duck is in decibels: 6 dB down is 10^(-6/20), or about 0.501, the volume expected below.
    blast.duck = 6.0f;
    Audio::AddItem(blast);
    Item("Coin");
    auto music = Audio::PlayMusic("Race", 1.0f, 0.0f);
    Audio::Play("Coin");
    Frames(5, 0.02f);
    EXPECT_NEAR(fake->voices[music.voice].volume, 1.0f, 1e-5f) << "a coin does not duck";

    Audio::Play("Blast");
    Frames(10, 0.02f);  // 0.2 s: fully down
    EXPECT_NEAR(Audio::musicDuckDb(), 6.0f, 1e-3f);
    EXPECT_NEAR(fake->voices[music.voice].volume, 0.501f, 2e-3f);
    // Now 1.0 s after the blast began and about 0.5 s after it ended, so the music must be part of
    // the way up. The wide bounds leave the exact curve open.
    Frames(40, 0.02f);  // the blast (0.5 s) has ended; the music comes back over most of a second
    EXPECT_GT(fake->voices[music.voice].volume, 0.55f);
    EXPECT_LT(fake->voices[music.voice].volume, 0.95f);
    // A further 1.2 s completes the recovery, and the music must come back to exactly its own
    // volume.
    Frames(60, 0.02f);
    EXPECT_NEAR(fake->voices[music.voice].volume, 1.0f, 1e-5f);
}

}  // namespace
