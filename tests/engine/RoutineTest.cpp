/*
 * Drives coroutines through the engine's frame loop and checks when their parts run and what stops
 * them. Ticker supplies the routine bodies, which record frame numbers or set flags. Each test
 * starts one on a fresh object, steps simulated frames and reads those records back. The last test
 * covers InvokeRepeating in the same way. Time advances only through the stepped frames, so frame
 * counts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Holds the routines under test together with the fields they write. A body runs up to its first
// co_await inside StartCoroutine, so a first record can exist before a frame has run.
class Ticker : public Component {
public:
    std::vector<long long> frames;
    bool flag = false;
    bool childDone = false;
    bool after = false;

    Routine Count(int times) {
        for (int i = 0; i < times; ++i) {
            frames.push_back(Time::frameCount());
            co_await NextFrame();
        }
    }
    Routine Timed() {
        co_await Wait(0.5f);
        frames.push_back(Time::frameCount());
    }
    Routine WaitFlag() {
        // The predicate reads the member through this, so a test can set flag from outside between
        // frames.
        co_await Until([this] { return flag; });
        frames.push_back(Time::frameCount());
    }
    Routine Child() {
        co_await Wait(0.1f);
        childDone = true;
    }
    Routine Parent() {
        co_await Child();
        // Copies childDone at the moment of resuming, so after is true only if the child had
        // already finished by then.
        after = childDone;
    }
    Routine Forever() {
        for (;;) {
            frames.push_back(Time::frameCount());
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        frames.push_back(1);
        // Stopping does not cut the running part short. The body goes on to the next co_await and
        // is never resumed from there.
        StopAllCoroutines();
        co_await NextFrame();
        frames.push_back(2);
    }
};

using RoutineTest = kr_test::EngineTest;

TEST_F(RoutineTest, RunsFirstPartAtOnceThenOnePartPerFrame) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartCoroutine(t->Count(3));
    EXPECT_EQ(t->frames, (std::vector<long long>{0}));
    // Frames 1 and 2 add their numbers. The third frame resumes the routine only to leave the
    // loop, so it adds nothing.
    Frames(3);
    EXPECT_EQ(t->frames, (std::vector<long long>{0, 1, 2}));
}

TEST_F(RoutineTest, WaitsGameSecondsAndPredicates) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartCoroutine(t->Timed());
    Frames(24, 0.02f);  // 0.48 s
    EXPECT_TRUE(t->frames.empty());
    Frames(2, 0.02f);
    ASSERT_EQ(t->frames.size(), 1u);
    // The wait ends in frame 25, since 25 * 0.02 = 0.5 s.
    EXPECT_EQ(t->frames[0], 25);

    t->frames.clear();
    t->StartCoroutine(t->WaitFlag());
    Frames(3);
    EXPECT_TRUE(t->frames.empty());
    t->flag = true;
    Frames(1);
    EXPECT_EQ(t->frames.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartCoroutine(t->Parent());
    Frames(10, 0.02f);
    EXPECT_TRUE(t->childDone);
    EXPECT_TRUE(t->after);
}

TEST_F(RoutineTest, StopsByHandleNameAndWithItsOwner) {
    GameObject* go = GameObject::Create("t");
    auto* t = go->AddComponent<Ticker>();
    RoutineHandle h = t->StartCoroutine(t->Forever());
    Frames(2);
    t->StopCoroutine(h);
    Frames(2);
    // One record from the start plus one for each of the two frames before the stop. The two
    // frames after it add none.
    EXPECT_EQ(t->frames.size(), 3u);

    t->frames.clear();
    t->StartCoroutine(t->Forever(), "loop");
    EXPECT_TRUE(t->IsCoroutineRunning("loop"));
    t->StopCoroutine("loop");
    EXPECT_FALSE(t->IsCoroutineRunning("loop"));

    t->frames.clear();
    t->StartCoroutine(t->Forever());
    go->SetActive(false);  // disabling the owner stops its routines
    go->SetActive(true);
    Frames(3);
    // The single record is the one made at the start. Activating the owner again does not bring
    // the routine back.
    EXPECT_EQ(t->frames.size(), 1u);

    t->frames.clear();
    t->StartCoroutine(t->Forever());
    Ref<Ticker> ref(t);
    GameObject::Destroy(go);
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartCoroutine(t->StopsItself());
    Frames(2);
    EXPECT_EQ(t->frames, (std::vector<long long>{1}));
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    GameObject* go = GameObject::Create("t");
    auto* t = go->AddComponent<Ticker>();
    go->SetActive(false);
    // The refused start returns an empty handle, and the routine passed in is not kept in the
    // count.
    EXPECT_FALSE(t->StartCoroutine(t->Forever()));
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, InvokeRepeatingCallsOnSchedule) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    int calls = 0;
    t->InvokeRepeating([&] { ++calls; }, 0.1f, 0.2f, "tick");
    Frames(5, 0.02f);  // 0.1 s
    EXPECT_EQ(calls, 1);
    Frames(20, 0.02f);  // 0.5 s
    // Calls fall at 0.1, 0.3 and 0.5 s: the delay first, then one period after another.
    EXPECT_EQ(calls, 3);
    t->CancelInvoke("tick");
    Frames(20, 0.02f);
    EXPECT_EQ(calls, 3);
}

}  // namespace
