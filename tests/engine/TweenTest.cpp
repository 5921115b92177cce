/*
 * Checks tweens and sequences by running them for a known number of frames and comparing the
 * values they write with hand-computed ones. Steps of 0.02 s turn frame counts into seconds, and
 * linear easing is set where an exact value midway matters. The setters and callbacks write to
 * locals of the test through references, so those locals must outlive the frames that are run.
 * Parameterized suites cover the eases and the loop types, and the remaining tests cover delay,
 * killing, pausing, destroyed targets and sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using TweenTest = kr_test::EngineTest;

// Runs without the engine fixture, so its test has to reset the engine itself.
class EaseTest : public testing::TestWithParam<Ease> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndTweensReachTheirEnd) {
    Ease e = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(e, 1.0f), 1.0f);
    // Every ease is continuous near its ends.
    EXPECT_NEAR(EaseValue(e, 0.001f), 0.0f, 0.02f);
    EXPECT_NEAR(EaseValue(e, 0.999f), 1.0f, 0.02f);

    engine::Engine::Reset();
    // Starts outside the tweened range of 10 to 20, so a setter that never ran would show.
    float value = -1.0f;
    bool done = false;
    Tweens::Float(10.0f, 20.0f, 0.3f, [&](float v) { value = v; }).SetEase(e).OnComplete([&] {
        done = true;
    });
    // 20 frames make 0.4 s, past the tween's 0.3 s. The value must land exactly on 20, also for
    // eases that overshoot on the way.
    engine::Engine::RunFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_TRUE(done);
    engine::Engine::Reset();
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTest,
                         testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                                         Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                         Ease::OutCubic, Ease::InOutCubic, Ease::InExpo, Ease::OutExpo,
                                         Ease::InOutExpo, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                                         Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,
                                         Ease::OutElastic, Ease::InOutElastic));

// Back eases leave the range 0 to 1 on purpose, so the result of EaseValue must not be clamped.
// OutBack passes its end before settling and InBack first pulls back below its start.
TEST(EaseShape, BackAndElasticOvershoot) {
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}

// (loop type, loops, seconds run, expected value) for a linear tween 0 -> 10 of 1 s per loop.
using LoopCase = std::tuple<LoopType, int, float, float>;
// Takes the engine fixture from TweenTest and adds only the parameter, because TestWithParam would
// bring in a second test base.
class LoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, LoopsEndWhereTheyShould) {
    auto [type, loops, seconds, expected] = GetParam();
    float value = 0.0f;
    Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(loops, type);
    // Adding 0.5 rounds to the nearest frame count. Without it, a quotient that falls just below a
    // whole number would lose a frame. 2.5 s gives 125 frames.
    Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f);
    EXPECT_NEAR(value, expected, 1e-3f);
}

// A count of -1 loops without end, so those cases stop in mid-loop: at 2.5 s Restart is halfway
// through its third loop at 5, while Incremental has added two full loops, 10 + 10 + 5 = 25. Yoyo
// at 1.5 s is halfway back, at 5. The finite cases run past their last loop and check the value
// that stays: 10, 0 after an even number of Yoyo loops, and 30.
INSTANTIATE_TEST_SUITE_P(Kinds, LoopTest,
                         testing::Values(LoopCase{LoopType::Restart, 3, 5.0f, 10.0f},
                                         LoopCase{LoopType::Restart, -1, 2.5f, 5.0f},
                                         LoopCase{LoopType::Yoyo, 2, 5.0f, 0.0f},
                                         LoopCase{LoopType::Yoyo, -1, 1.5f, 5.0f},
                                         LoopCase{LoopType::Incremental, 3, 5.0f, 30.0f},
                                         LoopCase{LoopType::Incremental, -1, 2.5f, 25.0f}));

TEST_F(TweenTest, DelayHoldsTheStartAndMoveReadsItsStartLate) {
    GameObject* go = GameObject::Create("box");
    Tweens::Move(go->transform(), {10, 0, 0}, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
    Frames(5, 0.02f);                         // 0.1 s: still waiting
    go->transform()->SetPosition({2, 0, 0});  // the tween starts from where the object is then
    Frames(10, 0.02f);                        // 0.3 s: half-way
    // Halfway from 2 to 10 is 2 + 8 * 0.5 = 6. Had the start been read at creation, x would be 5.
    EXPECT_NEAR(go->transform()->position().x, 6.0f, 0.05f);
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 10.0f);
}

TEST_F(TweenTest, KillByTagStopsOnlyThoseTweens) {
    float a = 0, b = 0;
    bool aKilled = false;
    Tweens::Float(0, 1, 1.0f, [&](float v) { a = v; }).SetTag("hud").OnKill([&] { aKilled = true; });
    Tweens::Float(0, 1, 1.0f, [&](float v) { b = v; }).SetTag("race");
    Frames(10, 0.02f);
    // The return value is the number of tweens killed.
    EXPECT_EQ(Tweens::KillByTag("hud"), 1);
    float frozen = a;
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(a, frozen);
    EXPECT_TRUE(aKilled);
    // Both tweens have the same range, length and ease, so b can exceed the frozen value only by
    // having run on.
    EXPECT_GT(b, frozen);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    float v = 0;
    bool done = false;
    Tweens::Float(0, 5, 1.0f, [&](float x) { v = x; }).SetId("bar").OnComplete([&] { done = true; });
    Frames(3);
    // The second argument asks for completion: the setter gets the end value and OnComplete fires,
    // though the second is not over.
    EXPECT_EQ(Tweens::Kill("bar", true), 1);
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, PauseAllAndPlayAll) {
    float v = 0;
    Tween t = Tweens::Float(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    float keep = 0;
    Tweens::Float(0, 1, 1.0f, [&](float x) { keep = x; }).SetEase(Ease::Linear).SetIgnorePauseAll(true);
    Frames(10, 0.02f);
    Tweens::PauseAll();
    float paused = v;
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(v, paused);
    // The tween that ignores PauseAll has run all 20 frames, 0.4 s of its 1 s.
    EXPECT_NEAR(keep, 0.4f, 1e-4f);
    Tweens::PlayAll();
    Frames(10, 0.02f);
    // The paused time is not caught up: 0.2 s before the pause and 0.2 s after it give 0.4, not
    // 0.6.
    EXPECT_NEAR(v, 0.4f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, TargetDestroyedEndsItsTweens) {
    GameObject* go = GameObject::Create("x");
    Tween t = Tweens::Scale(go->transform(), Vector3(3.0f), 1.0f);
    Frames(2);
    GameObject::Destroy(go);
    Frames(2);
    // The handle outlives both the target and the tween, and can still be asked for its state.
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceRunsItemsInTurnWithCallbacks) {
    GameObject* go = GameObject::Create("label");
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(go->transform(), Vector3(1.3f), 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("peak"); })
        .Append(Tweens::Scale(go->transform(), Vector3(1.0f), 0.4f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMove(go->transform(), {0, 2, 0}, 0.2f).SetEase(Ease::Linear));
    s.OnComplete([&] { log.push_back("end"); });
    // 0.1 + 0.4 = 0.5 s. The callback takes no time, and the joined move ends at 0.3 s, inside the
    // second scale.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(5, 0.02f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.3f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"peak"}));
    Frames(5, 0.02f);  // 0.2 s: 1/4 of the way back, half the move
    // 0.1 s into the 0.4 s item: 1.3 - 0.3 * 0.25 = 1.225. The move is 0.1 s into its 0.2 s, so y
    // is 1.
    EXPECT_NEAR(go->transform()->localScale().x, 1.225f, 1e-3f);
    EXPECT_NEAR(go->transform()->localPosition().y, 1.0f, 1e-3f);
    Frames(20, 0.02f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.0f);
    // The run went to 0.6 s, past the end, and each callback has fired exactly once.
    EXPECT_EQ(log, (std::vector<std::string>{"peak", "end"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
