// The state machines of the seated driver and of the robot, with their clips.
#include <memory>
#include <utility>

#include "content/CharacterModels.h"
#include "content/CharacterParts.h"
#include "items/AnimatorManager.h"

namespace content {
namespace {

using character::kArmRest;
using engine::AnimationClip;
using engine::AnimProperty;
using engine::Vector3;
constexpr AnimProperty kRot = AnimProperty::LocalEuler;
constexpr AnimProperty kPos = AnimProperty::LocalPosition;
constexpr AnimProperty kScale = AnimProperty::LocalScale;

/// A clip that starts with the body, head and arms at these Euler angles (degrees).
std::shared_ptr<AnimationClip> Pose(const char* name, float length, bool loop, Vector3 body, Vector3 head,
                                    Vector3 armL, Vector3 armR) {
    // All four joints get a key at 0, so a clip built here sets each of them even if it later
    // moves only one. Head and arms are children of Body and turn with it: body pitch 4 with head
    // pitch -4 keeps the head level.
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->Key("Body", kRot, 0, body).Key("Body/Head", kRot, 0, head);
    c->Key("Body/ArmL", kRot, 0, armL).Key("Body/ArmR", kRot, 0, armR);
    return c;
}

}  // namespace

// Built once, on the first call, and shared by everyone who asks: a change made through the
// pointer reaches all drivers using it.
const engine::AnimatorControllerPtr& DriverController() {
    static engine::AnimatorControllerPtr ctrl = [] {
        auto c = std::make_shared<engine::AnimatorController>("Driver");
        // Entrance: drops into the seat, then idles.
        auto enter = std::make_shared<AnimationClip>("chuchang", 0.8f, false);
        // Falls from 0.9 above the seat to 0.05 below it in 0.5 s, then settles at 0 by the clip's
        // end, so the landing has a small dip.
        enter->Key("Body", kPos, 0.0f, {0, 0.9f, 0})
            .Key("Body", kPos, 0.5f, {0, -0.05f, 0})
            .Key("Body", kPos, 0.8f, {0, 0, 0});
        enter->Key("Body/ArmL", kRot, 0.0f, {-150, 0, -20}).Key("Body/ArmL", kRot, 0.8f, kArmRest);
        enter->Key("Body/ArmR", kRot, 0.0f, {-150, 0, 20}).Key("Body/ArmR", kRot, 0.8f, kArmRest);
        auto idle = Pose("Idle", 2.4f, true, {0, 0, 0}, {0, 0, 0}, {35, 0, 0}, {35, 0, 0});
        // Like the other looping clips here, it ends on the values it starts with; otherwise the
        // pose would jump at each repeat.
        idle->Key("Body", kRot, 1.2f, {3, 0, 0}).Key("Body", kRot, 2.4f, {0, 0, 0});
        idle->Key("Body/Head", kRot, 0.8f, {0, 12, 0})
            .Key("Body/Head", kRot, 1.6f, {0, -12, 0})
            .Key("Body/Head", kRot, 2.4f, {0, 0, 0});
        auto run = Pose("Run", 0.5f, true, {4, 0, 0}, {-4, 0, 0}, kArmRest, kArmRest);
        // The body nods between 4 and 6 degrees while the head stays at -4, so the head's net
        // pitch moves only between 0 and 2.
        run->Key("Body", kRot, 0.25f, {6, 0, 1.5f}).Key("Body", kRot, 0.5f, {4, 0, 0});
        // Starts from Run's first pose and ends in the lean, with no keys for the way back: the
        // blend to Run on LeftMoveBackTrigger brings the driver upright.
        auto left = Pose("LeftMove", 0.25f, false, {4, 0, 0}, {-4, 0, 0}, kArmRest, kArmRest);
        left->Key("Body", kRot, 0.25f, {4, -8, 16}).Key("Body/Head", kRot, 0.25f, {-4, -10, 8});
        left->Key("Body/ArmL", kRot, 0.25f, {30, 0, 0}).Key("Body/ArmR", kRot, 0.25f, {12, 0, 0});
        // The mirror of LeftMove: yaw and roll change sign and the two arms swap their 30 and 12.
        // Change both clips together.
        auto right = Pose("RightMove", 0.25f, false, {4, 0, 0}, {-4, 0, 0}, kArmRest, kArmRest);
        right->Key("Body", kRot, 0.25f, {4, 8, -16}).Key("Body/Head", kRot, 0.25f, {-4, 10, -8});
        right->Key("Body/ArmL", kRot, 0.25f, {12, 0, 0}).Key("Body/ArmR", kRot, 0.25f, {30, 0, 0});
        auto speed = Pose("SpeedUp", 0.3f, true, {18, 0, 0}, {-18, 0, 0}, {35, 0, 0}, {35, 0, 0});
        speed->Key("Body", kRot, 0.15f, {20, 0, 0}).Key("Body", kRot, 0.3f, {18, 0, 0});
        // Joins two loops: its first pose is SpeedUp's first and its last is Run's first, so the
        // blends on either side have little to hide. Changing either loop's start means changing
        // this clip too.
        auto back = Pose("jiasuback", 0.4f, false, {18, 0, 0}, {-18, 0, 0}, {35, 0, 0}, {35, 0, 0});
        back->Key("Body", kRot, 0.4f, {4, 0, 0}).Key("Body/Head", kRot, 0.4f, {-4, 0, 0});
        back->Key("Body/ArmL", kRot, 0.4f, kArmRest).Key("Body/ArmR", kRot, 0.4f, kArmRest);
        // The arms mirror each other through the sign of the roll. Besides the entrance, this is
        // the only driver clip that moves Body's position, a hop of 0.15 that is back at 0 by 0.8
        // s.
        auto win = Pose("Win", 0.8f, true, {-6, 0, 0}, {-15, 0, 0}, {-160, 0, -25}, {-160, 0, 25});
        win->Key("Body/ArmL", kRot, 0.4f, {-150, 0, -5}).Key("Body/ArmL", kRot, 0.8f, {-160, 0, -25});
        win->Key("Body/ArmR", kRot, 0.4f, {-150, 0, 5}).Key("Body/ArmR", kRot, 0.8f, {-160, 0, 25});
        win->Key("Body", kPos, 0.0f, {0, 0, 0})
            .Key("Body", kPos, 0.4f, {0, 0.15f, 0})
            .Key("Body", kPos, 0.8f, {0, 0, 0});
        // Body pitch 22 and head pitch 30 add up to a head bowed by 52 degrees.
        auto fail = Pose("Fail", 2.0f, true, {22, 0, 0}, {30, 0, 0}, {60, 0, -10}, {60, 0, 10});
        fail->Key("Body/Head", kRot, 1.0f, {30, 15, 0}).Key("Body/Head", kRot, 2.0f, {30, 0, 0});
        // Only the right arm moves: its roll swings between -15 and 25 and returns to the starting
        // 20.
        auto show1 = Pose("Show1", 1.2f, false, {0, 0, 0}, {-5, 0, 0}, {35, 0, 0}, {-150, 0, 20});
        show1->Key("Body/ArmR", kRot, 0.3f, {-150, 0, -15}).Key("Body/ArmR", kRot, 0.6f, {-150, 0, 25});
        show1->Key("Body/ArmR", kRot, 0.9f, {-150, 0, -15}).Key("Body/ArmR", kRot, 1.2f, {-150, 0, 20});
        // Both arms pump twice, up at 0.3 and 0.9 s, down at 0.6 and 1.2 s.
        auto show2 = Pose("Show2", 1.2f, false, {0, 0, 0}, {-10, 0, 0}, {-100, 0, -30}, {-100, 0, 30});
        show2->Key("Body/ArmL", kRot, 0.3f, {-170, 0, -10}).Key("Body/ArmL", kRot, 0.6f, {-100, 0, -30});
        show2->Key("Body/ArmR", kRot, 0.3f, {-170, 0, 10}).Key("Body/ArmR", kRot, 0.6f, {-100, 0, 30});
        show2->Key("Body/ArmL", kRot, 0.9f, {-170, 0, -10}).Key("Body/ArmR", kRot, 0.9f, {-170, 0, 10});
        show2->Key("Body/ArmL", kRot, 1.2f, {-100, 0, -30}).Key("Body/ArmR", kRot, 1.2f, {-100, 0, 30});
        // The head starts and ends at pitch 0, not at Run's -4; the 0.15 blend back to Run covers
        // the difference.
        auto petty = Pose("PettyAction", 0.8f, false, {4, 0, 0}, {0, 0, 0}, kArmRest, kArmRest);
        petty->Key("Body/Head", kRot, 0.2f, {0, 25, 0}).Key("Body/Head", kRot, 0.4f, {0, -25, 0});
        petty->Key("Body/Head", kRot, 0.6f, {0, 20, 0}).Key("Body/Head", kRot, 0.8f, {0, 0, 0});
        // Starts already thrown back, so the jolt comes from the short 0.05 blend into the state;
        // the keys hold only the recovery to Run's first pose.
        auto crash = Pose("Crash", 0.5f, false, {-18, 0, 0}, {-20, 0, 0}, {-20, 0, -30}, {-20, 0, 30});
        crash->Key("Body", kRot, 0.5f, {4, 0, 0}).Key("Body/Head", kRot, 0.5f, {-4, 0, 0});
        crash->Key("Body/ArmL", kRot, 0.5f, kArmRest).Key("Body/ArmR", kRot, 0.5f, kArmRest);
        // One strike shape for three attacks: the pose is reached at 0.15 s and the remaining 0.3
        // s return to Run's first pose. Only the roll and the right arm differ; the left arm stays
        // at rest.
        auto attack = [](const char* n, float roll, Vector3 arm) {
            auto a = Pose(n, 0.45f, false, {4, 0, 0}, {-4, 0, 0}, kArmRest, kArmRest);
            a->Key("Body", kRot, 0.15f, {0, -20, roll}).Key("Body", kRot, 0.45f, {4, 0, 0});
            a->Key("Body/ArmR", kRot, 0.15f, arm).Key("Body/ArmR", kRot, 0.45f, kArmRest);
            return a;
        };

        // The returned indices tie the transitions below to their states. Add new states before
        // the callback loop at the end, which covers only the states present when it runs.
        int sEnter = c->AddState("chuchang", enter);
        int sIdle = c->AddState("Idle", idle);
        int sRun = c->AddState("Run", run);
        int sLeft = c->AddState("LeftMove", left);
        int sRight = c->AddState("RightMove", right);
        int sSpeed = c->AddState("SpeedUp", speed);
        int sBack = c->AddState("jiasuback", back);
        int sWin = c->AddState("Win", win);
        int sFail = c->AddState("Fail", fail);
        int sShow1 = c->AddState("Show1", show1);
        int sShow2 = c->AddState("Show2", show2);
        int sPetty = c->AddState("PettyAction", petty);
        int sCrash = c->AddState("Crash", crash);
        int sA1 = c->AddState("Attack1", attack("Attack1", -10, {-40, 0, 0}));
        int sA2 = c->AddState("Attack2", attack("Attack2", 10, {-70, 0, -20}));
        int sA3 = c->AddState("Attack3", attack("Attack3", 0, {-120, 0, 0}));
        c->defaultState = sEnter;
        // The entrance is the default state and no transition leads back to it, so it plays only
        // at the start.
        c->AddExitTransition(sEnter, sIdle, 1.0f, 0.2f);
        // The source -1 is no state's index, as those start at 0: such a transition is not tied to
        // one state. This is the only trigger that leads to Run without naming the state it
        // leaves.
        c->AddTransition(-1, sRun, "SittingTrigger", 0.2f);
        c->AddTransition(-1, sLeft, "LeftMoveTrigger", 0.12f);
        // Tied to LeftMove: the back trigger of one side does not end the lean to the other.
        c->AddTransition(sLeft, sRun, "LeftMoveBackTrigger", 0.15f);
        c->AddTransition(-1, sRight, "RightMoveTrigger", 0.12f);
        c->AddTransition(sRight, sRun, "RightMoveBackTrigger", 0.15f);
        c->AddTransition(-1, sSpeed, "SpeedUpTrigger", 0.15f);
        // Leaving the speed-up takes two steps: the trigger starts jiasuback, and that clip's end
        // leads on to Run without a trigger.
        c->AddTransition(sSpeed, sBack, "SpeedUpBackTrigger", 0.1f);
        c->AddExitTransition(sBack, sRun, 1.0f, 0.1f);
        // Win and Fail have no transition of their own out, so their clips loop until one of the
        // -1 triggers moves the driver on.
        c->AddTransition(-1, sWin, "WinTrigger", 0.25f);
        c->AddTransition(-1, sFail, "FailTrigger", 0.3f);
        c->AddTransition(-1, sShow1, "ShowTrigger1", 0.2f);
        c->AddTransition(-1, sShow2, "ShowTrigger2", 0.2f);
        // The shows end in Idle, whereas the small action, the crash and the attacks end in Run.
        c->AddExitTransition(sShow1, sIdle, 1.0f, 0.25f);
        c->AddExitTransition(sShow2, sIdle, 1.0f, 0.25f);
        c->AddTransition(-1, sPetty, "PettyActionTrigger", 0.15f);
        c->AddExitTransition(sPetty, sRun, 1.0f, 0.15f);
        c->AddTransition(-1, sCrash, "CrashTrigger", 0.05f);
        c->AddExitTransition(sCrash, sRun, 1.0f, 0.15f);
        c->AddTransition(-1, sA1, "Attack1Trigger", 0.05f);
        c->AddTransition(-1, sA2, "Attack2Trigger", 0.05f);
        c->AddTransition(-1, sA3, "Attack3Trigger", 0.05f);
        for (int s : {sA1, sA2, sA3})
            c->AddExitTransition(s, sRun, 1.0f, 0.1f);
        // Every state reports its entry and exit to the character's animation manager.
        for (int s = 0; s < static_cast<int>(c->states.size()); ++s)
            c->AddBehaviour(s, [] { return std::make_unique<AnimatorStateCallBack>(); });
        return c;
    }();
    return ctrl;
}

// Also built once and shared, but separate from the driver's: trigger names such as
// LeftMoveTrigger occur in both, while the states and callbacks are the robot's own.
const engine::AnimatorControllerPtr& MechaController() {
    static engine::AnimatorControllerPtr ctrl = [] {
        auto c = std::make_shared<engine::AnimatorController>("Mecha");
        // Unlike Pose above, this sets no starting keys: a clip holds only the parts keyed below.
        auto pose = [](const char* n, float len, bool loop) {
            auto k = std::make_shared<AnimationClip>(n, len, loop);
            return k;
        };
        auto open = pose("Open", 0.7f, false);
        // Grows from a fifth of full size to 1.1 at 0.45 s, then shrinks to exactly 1, while a
        // half turn runs over the whole 0.7 s.
        open->Key("", kScale, 0.0f, {0.2f, 0.2f, 0.2f})
            .Key("", kScale, 0.45f, {1.1f, 1.1f, 1.1f})
            .Key("", kScale, 0.7f, {1, 1, 1});
        open->Key("", kRot, 0.0f, {0, -180, 0}).Key("", kRot, 0.7f, {0, 0, 0});
        auto runClip = pose("Run", 0.6f, true);
        // The sign puts the legs in opposite phase: at 0 s LegL is at 35 and LegR at -35, and at
        // 0.3 s they have changed places.
        for (auto [part, sign] : {std::pair{"LegL", 1.0f}, std::pair{"LegR", -1.0f}}) {
            runClip->Key(part, kRot, 0.0f, {35 * sign, 0, 0})
                .Key(part, kRot, 0.3f, {-35 * sign, 0, 0})
                .Key(part, kRot, 0.6f, {35 * sign, 0, 0});
        }
        // The signs are the reverse of the legs', so each arm swings against the leg on its own
        // side: ArmL is at -30 while LegL is at 35.
        for (auto [part, sign] : {std::pair{"Body/ArmL", -1.0f}, std::pair{"Body/ArmR", 1.0f}}) {
            runClip->Key(part, kRot, 0.0f, {30 * sign, 0, 0})
                .Key(part, kRot, 0.3f, {-30 * sign, 0, 0})
                .Key(part, kRot, 0.6f, {30 * sign, 0, 0});
        }
        runClip->Key("Body", kRot, 0.0f, {8, 0, 0})
            .Key("Body", kRot, 0.15f, {8, 0, 2})
            .Key("Body", kRot, 0.45f, {8, 0, -2})
            .Key("Body", kRot, 0.6f, {8, 0, 0});
        // Two rises per cycle, one for each step: the body is highest at 0.15 and 0.45 s, midway
        // between the leg extremes, and lowest when the legs are furthest apart.
        runClip->Key("Body", kPos, 0.0f, {0, 0, 0})
            .Key("Body", kPos, 0.15f, {0, 0.12f, 0})
            .Key("Body", kPos, 0.3f, {0, 0, 0});
        runClip->Key("Body", kPos, 0.45f, {0, 0.12f, 0}).Key("Body", kPos, 0.6f, {0, 0, 0});
        auto idle = pose("Idle", 2.0f, true);
        idle->Key("Body", kRot, 0.0f, {0, 0, 0})
            .Key("Body", kRot, 1.0f, {-3, 0, 0})
            .Key("Body", kRot, 2.0f, {0, 0, 0});
        auto attack = pose("Attack", 0.6f, false);
        // The blow lands at 0.2 s, with the body turned 25 degrees behind it, and the return takes
        // twice as long.
        attack->Key("Body/ArmR", kRot, 0.0f, {0, 0, 0})
            .Key("Body/ArmR", kRot, 0.2f, {-95, 0, 0})
            .Key("Body/ArmR", kRot, 0.6f, {0, 0, 0});
        attack->Key("Body", kRot, 0.0f, {0, 0, 0})
            .Key("Body", kRot, 0.2f, {0, -25, 0})
            .Key("Body", kRot, 0.6f, {0, 0, 0});
        auto show = pose("Show", 1.2f, false);
        show->Key("Body/ArmL", kRot, 0.0f, {0, 0, 0})
            .Key("Body/ArmL", kRot, 0.4f, {-170, 0, -20})
            .Key("Body/ArmL", kRot, 1.2f, {0, 0, 0});
        show->Key("Body/ArmR", kRot, 0.0f, {0, 0, 0})
            .Key("Body/ArmR", kRot, 0.4f, {-170, 0, 20})
            .Key("Body/ArmR", kRot, 1.2f, {0, 0, 0});
        auto left = pose("LeftMove", 0.25f, false);
        // Starts at Run's pitch of 8 and adds only roll; as with the driver, the return is left to
        // the blend back to Run.
        left->Key("Body", kRot, 0.0f, {8, 0, 0}).Key("Body", kRot, 0.25f, {8, 0, 14});
        auto right = pose("RightMove", 0.25f, false);
        right->Key("Body", kRot, 0.0f, {8, 0, 0}).Key("Body", kRot, 0.25f, {8, 0, -14});
        auto hit = pose("BeAttack", 0.5f, false);
        hit->Key("Body", kRot, 0.0f, {0, 0, 0})
            .Key("Body", kRot, 0.1f, {-25, 0, 0})
            .Key("Body", kRot, 0.5f, {0, 0, 0});
        auto fail = pose("Fail", 1.0f, true);
        // One key per part makes a still pose, so looping only holds it.
        fail->Key("Body", kRot, 0.0f, {30, 0, 0}).Key("Body/Head", kRot, 0.0f, {35, 0, 0});
        fail->Key("Body/ArmL", kRot, 0.0f, {10, 0, -5}).Key("Body/ArmR", kRot, 0.0f, {10, 0, 5});

        int sOpen = c->AddState("Open", open);
        int sRun = c->AddState("Run", runClip);
        int sIdle = c->AddState("Idle", idle);
        int sAttack = c->AddState("Attack", attack);
        int sShow = c->AddState("Show", show);
        int sLeft = c->AddState("LeftMove", left);
        int sRight = c->AddState("RightMove", right);
        int sHit = c->AddState("BeAttack", hit);
        int sFail = c->AddState("Fail", fail);
        // The robot starts out running; Open plays only when its trigger asks for it.
        c->defaultState = sRun;
        // No blend here: the clip starts at scale 0.2, and blending would show the full-sized
        // robot shrinking first.
        c->AddTransition(-1, sOpen, "OpenTrigger", 0.0f);
        c->AddExitTransition(sOpen, sRun, 1.0f, 0.15f);
        c->AddTransition(-1, sAttack, "AttackTrigger", 0.05f);
        c->AddExitTransition(sAttack, sRun, 1.0f, 0.15f);
        // No trigger leads from Idle straight to Run; the robot gets there through a state that
        // returns to it, such as Open or Attack.
        c->AddTransition(-1, sIdle, "IdleTrigger", 0.2f);
        c->AddTransition(-1, sShow, "ShowTrigger", 0.2f);
        c->AddExitTransition(sShow, sIdle, 1.0f, 0.2f);
        c->AddTransition(-1, sLeft, "LeftMoveTrigger", 0.12f);
        c->AddTransition(sLeft, sRun, "LeftMoveBackTrigger", 0.15f);
        c->AddTransition(-1, sRight, "RightMoveTrigger", 0.12f);
        c->AddTransition(sRight, sRun, "RightMoveBackTrigger", 0.15f);
        c->AddTransition(-1, sHit, "BeAttackTrigger", 0.05f);
        c->AddExitTransition(sHit, sRun, 1.0f, 0.15f);
        c->AddTransition(-1, sFail, "FailTrigger", 0.3f);
        // Runs after the last AddState so that no state is left out. It passes a function that
        // makes a callback, not one shared object.
        for (int s = 0; s < static_cast<int>(c->states.size()); ++s)
            c->AddBehaviour(s, [] { return std::make_unique<MechaAnimStateCallBack>(); });
        return c;
    }();
    return ctrl;
}

}  // namespace content
