// The sound of racers on a small track, with the real bank on a recording backend: the engine
// idles on the grid, its revs follow the car up to the limiter and dip under the load of
// steering, it goes silent while the race is paused and when the car goes away; an opponent has
// its own voice, sounds where it is and is pitched by its speed towards the listener; the tyres
// screech with the slide and fade in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioManger.h"
#include "audio/CarEngineSound.h"
#include "audio/FakeAudioBackend.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "support/RaceFixture.h"
#include "support/RecordFixture.h"

using engine::Audio;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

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
        kr_test::StartTestCar(car_, CarType::PlayerCar, 20.0f, -15.0f, 1.0f, 30.0f);
        car_->acceleration = 0.5f;  // per physics step: up to speed in 1.2 s
        // The listener rides behind the player's car, looking along the track (+z).
        ears_ = engine::GameObject::Create("Ears");
        Audio::SetListener(ears_->transform());
        Frames(2, kFrame);
    }
    void TearDown() override {
        Audio::UseBackend(nullptr);
        RecordTest::TearDown();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1, kFrame);
            ears_->transform()->SetPosition(car_->transform()->position() -
                                            engine::Vector3(0.0f, -8.0f, 10.0f));
        }
    }
    const CarEngineSound* Engine(const CarMove* car) const {
        return AudioManger::Instance()->raceSound().EngineOf(car);
    }
    static int EngineLoops() {
        return Audio::GetPlayingCount("Engine_Middle") + Audio::GetPlayingCount("Engine_High") +
               Audio::GetPlayingCount("Engine_Limiter");
    }
    /// The fake voice of a car's engine layer made at `ownRevs` (Middle 0.5, High 0.85,
    /// Limiter 1): the playing loop pitched as that layer is for the car's pitch now.
    const kr_test::FakeAudioBackend::Voice* Layer(const CarMove* car, float ownRevs) const {
        const CarEngineSound* engine = Engine(car);
        if (!engine) return nullptr;
        const float pitch = std::clamp(engine->pitch() * 0.5f / ownRevs, 0.5f, 2.2f);
        for (const auto& v : fake_->voices) {
            if (v.playing && v.loop && std::fabs(v.pitch - pitch) < 0.005f) return &v;
        }
        return nullptr;
    }

    kr_test::FakeAudioBackend* fake_ = nullptr;
    GameData* data_ = nullptr;
    CarMove* car_ = nullptr;
    engine::GameObject* ears_ = nullptr;
};

TEST_F(CarEngineSoundTest, TheEngineIdlesOnTheGridAndFollowsTheCar) {
    ASSERT_TRUE(data_->IsPause()) << "a race starts paused, before the countdown";
    const CarEngineSound* engine = Engine(car_);
    ASSERT_NE(engine, nullptr) << "every racer is heard";
    EXPECT_EQ(EngineLoops(), 3);
    EXPECT_EQ(Audio::GetPlayingCount("Road") + Audio::GetPlayingCount("Wind"), 2);
    EXPECT_NEAR(engine->revs(), engine->idleRevs, 0.02f);
    ASSERT_NE(Layer(car_, 0.5f), nullptr);
    ASSERT_NE(Layer(car_, 0.85f), nullptr);
    EXPECT_GT(Layer(car_, 0.5f)->volume, Layer(car_, 0.85f)->volume) << "idling on the middle layer";

    data_->SetIsPause(false);  // the start signal
    Run(30);
    EXPECT_GT(engine->throttle(), 0.8f) << "gaining speed";
    Run(90);
    ASSERT_NEAR(car_->speed, 30.0f, 0.01f);
    EXPECT_NEAR(engine->revs(), engine->cruiseRevs + engine->throttleRevs * engine->throttle(), 0.03f);
    ASSERT_NE(Layer(car_, 0.85f), nullptr);
    EXPECT_GT(Layer(car_, 0.85f)->volume, Layer(car_, 0.5f)->volume) << "cruising on the high layer";

    car_->maxSpeed = 45.0f;  // a speed-up: half as fast again
    Run(90);
    EXPECT_GT(engine->revs(), 0.97f);
    ASSERT_NE(Layer(car_, 1.0f), nullptr);
    EXPECT_GT(Layer(car_, 1.0f)->volume, 0.05f) << "the limiter at the top";

    car_->maxSpeed = 30.0f;  // it runs out: the car coasts down, off the throttle
    Run(5);
    EXPECT_LT(engine->throttle(), 0.5f);
}

TEST_F(CarEngineSoundTest, TheEngineBreathesAndSteeringLoadsIt) {
    data_->SetIsPause(false);
    Run(120);  // up to speed, straight
    const CarEngineSound* engine = Engine(car_);
    ASSERT_NE(engine, nullptr);
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Run(1);
        low = std::min(low, engine->pitch());
        high = std::max(high, engine->pitch());
    }
    const float straight = 0.5f * (low + high);
    EXPECT_GT(1200.0f * std::log2(high / low), 15.0f) << "cruising, it never holds one note";
    EXPECT_LT(1200.0f * std::log2(high / low), 120.0f) << "but it does not wander far";

    car_->isTurnLeft = true;  // a hard turn across the road
    Run(20);
    EXPECT_GT(engine->load(), 0.5f);
    EXPECT_LT(engine->pitch(), straight * 0.985f) << "the tyres scrub speed: the revs dip";
    car_->isTurnLeft = false;
    Run(60);
    EXPECT_LT(engine->load(), 0.2f);
}

TEST_F(CarEngineSoundTest, AnOpponentHasItsOwnVoiceAndSoundsWhereItIs) {
    CarMove* rival = kr_test::MakeTestCar(CarType::OpponentCar, "OpponentCar0");
    kr_test::StartTestCar(rival, CarType::OpponentCar, 30.0f, 12.0f, 30.0f, 30.0f);  // ahead, to the left
    car_->xOffset = car_->targetOffset = 0.0f;  // the player's car in the middle of the road
    car_->speed = 30.0f;
    data_->SetIsPause(false);
    Run(10);
    ASSERT_NE(Engine(rival), nullptr);
    const CarEngineSound& mine = *Engine(car_);
    const CarEngineSound& theirs = *Engine(rival);
    // Same speed, same revs: the pitch apart is the rival's own voice.
    EXPECT_GT(std::fabs(12.0f * std::log2(theirs.pitch() / mine.pitch())), 1.0f)
        << "at least a semitone apart";
    const engine::AudioHandle loop = theirs.highLoop();
    ASSERT_TRUE(Audio::IsPlaying(loop));
    EXPECT_LT(fake_->voices[loop.voice].pan, -0.2f) << "to the left of the listener";

    rival->xOffset = rival->targetOffset = rival->targetOffsetEnd = -12.0f;  // over to the right
    Run(10);
    ASSERT_TRUE(Audio::IsPlaying(loop));
    EXPECT_GT(fake_->voices[loop.voice].pan, 0.2f);
}

TEST_F(CarEngineSoundTest, ACarComingOnSoundsHigherThanOneDrawingAway) {
    CarMove* rival = kr_test::MakeTestCar(CarType::OpponentCar, "OpponentCar0");
    kr_test::StartTestCar(rival, CarType::OpponentCar, 60.0f, 4.0f, 0.0f, 0.0f);  // it stands by the road
    car_->speed = car_->maxSpeed = 30.0f;
    data_->SetIsPause(false);
    Run(20);  // the player's car and the listener come on towards it
    ASSERT_NE(Engine(rival), nullptr);
    const float coming = Engine(rival)->pitch() / Engine(rival)->revs();
    Run(50);  // past it, drawing away
    ASSERT_NE(Engine(rival), nullptr);
    const float leaving = Engine(rival)->pitch() / Engine(rival)->revs();
    EXPECT_LT(leaving, coming * 0.9f) << "the same revs sound lower once the listener has passed";
}

TEST_F(CarEngineSoundTest, APausedRaceIsSilentAndTheSoundStopsWithTheCar) {
    data_->SetIsPause(false);
    Run(30);
    data_->SetIsPause(true);  // the pause menu
    Run(8);
    EXPECT_EQ(EngineLoops(), 0);
    EXPECT_EQ(Audio::GetPlayingCount("Road"), 0);
    data_->SetIsPause(false);
    Run(2);
    EXPECT_EQ(EngineLoops(), 3) << "back when the race goes on";

    Record().SetSoundState(false);  // the player switches the sound off
    Run(8);
    EXPECT_EQ(EngineLoops(), 0);
    Record().SetSoundState(true);
    Run(2);
    EXPECT_EQ(EngineLoops(), 3);

    engine::GameObject::Destroy(car_->gameObject());
    Frames(8, kFrame);
    EXPECT_EQ(EngineLoops() + Audio::GetPlayingCount("Road") + Audio::GetPlayingCount("Wind"), 0);
}

TEST_F(CarEngineSoundTest, TheScreechFollowsTheSlide) {
    data_->SetIsPause(false);
    Run(60);  // up to speed
    AudioManger* audio = AudioManger::Instance();
    car_->isTurnLeft = true;  // a long drift across the road
    for (int i = 0; i < 60 && !audio->isPlayDriftSound; ++i)
        Run(1);
    ASSERT_TRUE(audio->isPlayDriftSound);
    const engine::AudioHandle screech = audio->driftSound();
    ASSERT_TRUE(screech);
    const float first = fake_->voices[screech.voice].volume;
    const float firstPitch = fake_->voices[screech.voice].pitch;
    Run(6);
    const float held = fake_->voices[screech.voice].volume;
    EXPECT_LT(first, held * 0.9f) << "it rises from silence";
    EXPECT_GT(fake_->voices[screech.voice].pitch, firstPitch) << "higher as the slide deepens";

    car_->isTurnLeft = false;
    for (int i = 0; i < 30 && audio->isPlayDriftSound; ++i)
        Run(1);
    ASSERT_FALSE(audio->isPlayDriftSound);
    EXPECT_TRUE(Audio::IsPlaying(screech)) << "it fades out, no cut";
    Run(6);
    EXPECT_FALSE(Audio::IsPlaying(screech));
}

}  // namespace
