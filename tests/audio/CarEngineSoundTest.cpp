// The sound of a racer on a small track, with the real bank on a recording backend: the engine
// idles on the grid, its revs follow the car up to the limiter, it goes silent while the race is
// paused and when the car goes away; the tyres squeal with the steering and fade in and out.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioManger.h"
#include "audio/CarEngineSound.h"
#include "audio/FakeAudioBackend.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "support/RaceFixture.h"
#include "support/RecordFixture.h"

using engine::Audio;

namespace {

class CarEngineSoundTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        auto fake = std::make_unique<kr_test::FakeAudioBackend>(48, 5.0f);
        fake_ = fake.get();
        Audio::UseBackend(std::move(fake));
        AudioManger::Instance();
        engine::GameObject* world = engine::GameObject::Create("World");
        kr_test::BuildLoopTrack(world->transform(), 4000.0f);
        data_ = engine::GameObject::Create("GameController")->AddComponent<GameData>();
        car_ = kr_test::MakeTestCar(CarType::PlayerCar, "PlayerCar");
        sound_ = car_->GetComponent<CarEngineSound>();  // every racer carries one
        kr_test::StartTestCar(car_, CarType::PlayerCar, 20.0f, -15.0f, 1.0f, 30.0f);
        car_->acceleration = 0.5f;  // per physics step: up to speed in 1.2 s
        Frames(2, 1.0f / 30.0f);
    }
    void TearDown() override {
        Audio::UseBackend(nullptr);
        RecordTest::TearDown();
    }
    static int EngineLoops() {
        return Audio::GetPlayingCount("Engine_Middle") + Audio::GetPlayingCount("Engine_High") +
               Audio::GetPlayingCount("Engine_Limiter");
    }
    /// The fake voice of the engine layer made at `ownRevs` (Middle 0.5, High 0.85, Limiter 1):
    /// the one pitched at revs / ownRevs.
    const kr_test::FakeAudioBackend::Voice* Layer(float ownRevs) const {
        const float pitch = std::clamp(sound_->revs() / ownRevs, 0.5f, 2.0f);
        for (const auto& v : fake_->voices) {
            if (v.playing && v.loop && std::fabs(v.pitch - pitch) < 0.01f) return &v;
        }
        return nullptr;
    }

    kr_test::FakeAudioBackend* fake_ = nullptr;
    GameData* data_ = nullptr;
    CarMove* car_ = nullptr;
    CarEngineSound* sound_ = nullptr;
};

TEST_F(CarEngineSoundTest, TheEngineIdlesOnTheGridAndFollowsTheCar) {
    ASSERT_TRUE(data_->IsPause()) << "a race starts paused, before the countdown";
    EXPECT_EQ(EngineLoops(), 3);
    EXPECT_EQ(Audio::GetPlayingCount("Road") + Audio::GetPlayingCount("Wind"), 2);
    EXPECT_NEAR(sound_->revs(), sound_->idleRevs, 0.02f);
    ASSERT_NE(Layer(0.5f), nullptr);
    ASSERT_NE(Layer(0.85f), nullptr);
    EXPECT_GT(Layer(0.5f)->volume, Layer(0.85f)->volume) << "idling on the middle layer";

    data_->SetIsPause(false);  // the start signal
    float previous = sound_->revs();
    for (int i = 0; i < 30; ++i) {
        Frames(1, 1.0f / 30.0f);
        EXPECT_GE(sound_->revs(), previous - 1e-5f) << "revs fall while the car speeds up, frame " << i;
        previous = sound_->revs();
    }
    EXPECT_GT(sound_->throttle(), 0.8f) << "gaining speed";
    Frames(90, 1.0f / 30.0f);
    ASSERT_NEAR(car_->speed, 30.0f, 0.01f);
    EXPECT_NEAR(sound_->revs(), sound_->cruiseRevs + sound_->throttleRevs * sound_->throttle(), 0.02f);
    ASSERT_NE(Layer(0.85f), nullptr);
    EXPECT_GT(Layer(0.85f)->volume, Layer(0.5f)->volume) << "cruising on the high layer";
    EXPECT_NEAR(Layer(1.0f)->volume, 0.0f, 1e-4f) << "no limiter at the car's own top speed";

    car_->maxSpeed = 45.0f;  // a speed-up: half as fast again
    Frames(90, 1.0f / 30.0f);
    EXPECT_GT(sound_->revs(), 0.97f);
    ASSERT_NE(Layer(1.0f), nullptr);
    EXPECT_GT(Layer(1.0f)->volume, 0.05f) << "the limiter at the top";

    car_->maxSpeed = 30.0f;  // it runs out: the car coasts down, off the throttle
    Frames(5, 1.0f / 30.0f);
    EXPECT_LT(sound_->throttle(), 0.5f);
}

TEST_F(CarEngineSoundTest, APausedRaceIsSilentAndTheSoundStopsWithTheCar) {
    data_->SetIsPause(false);
    Frames(30, 1.0f / 30.0f);
    data_->SetIsPause(true);  // the pause menu
    Frames(6, 1.0f / 30.0f);
    EXPECT_EQ(EngineLoops(), 0);
    EXPECT_EQ(Audio::GetPlayingCount("Road"), 0);
    data_->SetIsPause(false);
    Frames(2, 1.0f / 30.0f);
    EXPECT_EQ(EngineLoops(), 3) << "back when the race goes on";

    engine::GameObject::Destroy(car_->gameObject());
    Frames(6, 1.0f / 30.0f);
    EXPECT_EQ(EngineLoops() + Audio::GetPlayingCount("Road") + Audio::GetPlayingCount("Wind"), 0);
}

TEST_F(CarEngineSoundTest, TheSquealFollowsTheSteering) {
    data_->SetIsPause(false);
    Frames(60, 1.0f / 30.0f);  // up to speed
    AudioManger* audio = AudioManger::Instance();
    car_->isTurnLeft = true;  // a long drift across the road
    for (int i = 0; i < 60 && !audio->isPlayDriftSound; ++i)
        Frames(1, 1.0f / 30.0f);
    ASSERT_TRUE(audio->isPlayDriftSound);
    const engine::AudioHandle squeal = audio->driftSound();
    ASSERT_TRUE(squeal);
    const float first = fake_->voices[squeal.voice].volume;
    Frames(3, 1.0f / 30.0f);
    const float held = fake_->voices[squeal.voice].volume;
    EXPECT_LT(first, held * 0.9f) << "it rises from silence";
    EXPECT_GT(held, 0.0f);
    EXPECT_GT(fake_->voices[squeal.voice].pitch, 1.0f) << "a hard, fast drift squeals high";

    car_->isTurnLeft = false;
    for (int i = 0; i < 30 && audio->isPlayDriftSound; ++i)
        Frames(1, 1.0f / 30.0f);
    ASSERT_FALSE(audio->isPlayDriftSound);
    EXPECT_TRUE(Audio::IsPlaying(squeal)) << "it fades out, no cut";
    Frames(4, 1.0f / 30.0f);
    EXPECT_FALSE(Audio::IsPlaying(squeal));
}

}  // namespace
