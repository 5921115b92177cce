#pragma once
// The five characters, each a kart with its driver seated in it, in five levels, and the robot
// form of each kind. Built from primitives; the meshes of a kind and level are made once and
// shared by every instance.
//
// A character "CharacterKL" (kind K, level L) is laid out as the race expects:
//   CharacterKL
//     CharacterKLche        the kart body (its renderer blinks while invincible)
//       lun_FL lun_FR lun_RL lun_RR   the four wheels, turned about x (roll) and y (steer)
//     Driver                the seated driver, with the animator: Body, Body/Head, Body/ArmL, Body/ArmR
//     Shadow                the blob shadow
// A robot "MechaKL" has Body, Body/Head, Body/ArmL, Body/ArmR, LegL, LegR and its own animator.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace content {

/// Kind 1..5 and level 1..5 (out-of-range values are clamped).
engine::GameObject* BuildCharacter(int kind, int level, std::string_view name, engine::Transform* parent);
engine::GameObject* BuildMecha(int kind, int level, std::string_view name, engine::Transform* parent);

/// The seated driver's state machine: "chuchang" (entrance) to "Idle"; "Run" (driving) on
/// SittingTrigger; leans, speed-up ("jiasuback" on the way back), win, fail, show poses, petty
/// action, crash and three attacks on their triggers.
const engine::AnimatorControllerPtr& DriverController();
/// The robot's: "Open" (unfolding) to "Run", and idle, attack, show, leans, hit and fail.
const engine::AnimatorControllerPtr& MechaController();

}  // namespace content
