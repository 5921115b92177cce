#pragma once
// Values shared by every subsystem: the start-up and scene flags, the park positions of the
// sliding boxes, and the constants the tables decide.
#include "engine/Math.h"

/// The two scenes; a scene is loaded by exactly this name.
enum class SceneType { UIScene = 0, GameScene = 1 };

// The module numbers of the boxes (ui/UISceneModuleType.h); only stored here.
enum class UISceneModuleType;

class GlobalConst {
public:
    /// The program has not yet created its persistent objects (the settings object and the
    /// loading page); true exactly until the first scene manager starts.
    static inline bool FirstIn = true;
    /// Today's sign-in gift is claimed (the sign-in box sets it from the record and the clock
    /// whenever it opens or the menu starts).
    static inline bool IsSignIn = false;
    /// The box the menu opens after the next load of the menu scene (MainInterface, 0, at first).
    static inline UISceneModuleType ShowModuleType{};
    /// The scene being loaded or shown.
    static inline SceneType SceneName = SceneType::UIScene;
    /// The new scene's logic is ready; its first boxes exist.
    static inline bool IsReady = false;
    static inline bool IsUIReady = false;

    /// Park positions of the boxes that slide in and out (UI units).
    static inline const engine::Vector3 ShowPos{0, 0, 0};
    static inline const engine::Vector3 LeftHidePos{-1000, 0, 0};
    static inline const engine::Vector3 RightHidePos{1000, 0, 0};
    static inline const engine::Vector3 TopHidePos{0, 1000, 0};
    static inline const engine::Vector3 BottomHidePos{0, -1000, 0};

    /// Seconds of the panel slides of the result screen and briefings.
    static constexpr float PlayTime = 0.4f;
    /// Number of levels: the rows of the level table.
    static int MaxLevel();
    /// The level from which the endless mode is open: 1 in the distributions that open
    /// everything at once (store review, free play, broadcast), else 8. The settings object keeps
    /// it in step with the distribution's pay version.
    static inline int UnlockWujinLevel = 8;
    static constexpr int kUnlockWujinLevelDefault = 8;
    static constexpr int kUnlockWujinLevelOpen = 1;
};

inline constexpr const char* SceneTypeName(SceneType s) {
    return s == SceneType::GameScene ? "GameScene" : "UIScene";
}
