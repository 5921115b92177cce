#pragma once
// Value animation. A tween drives one value from where it is to a target over a duration, with
// an ease, loops, a delay, an id and a tag (for killing groups), and callbacks; a sequence runs
// tweens one after another or side by side. Tweens advance with the frame time after Update.
//
//   Tweens::Scale(label, Vector3(1.3f), 0.1f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   auto s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(t, Vector3(1.3f), 0.1f)).Append(Tweens::Scale(t, Vector3(1), 0.4f));
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Object;
class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The eased value of t in [0, 1]; 0 maps to 0 and 1 to 1 (back and elastic overshoot between).
float EaseValue(Ease ease, float t);

enum class LoopType {
    Restart,      // every loop runs from the start again
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop continues from where the last ended
};

/// A handle to a tween. Safe to keep after the tween ended: it then reads as inactive.
class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    Tween& SetEase(Ease ease);
    /// `loops` = -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string id);
    Tween& SetTag(std::string tag);
    /// Ends the tween silently when this object is destroyed (the driving tweens set it).
    Tween& SetTarget(Object* target);
    /// Whether the tween is removed when it completes (default true).
    Tween& SetAutoKill(bool autoKill);
    /// Also runs while every tween is paused (screens of a paused game animate on).
    Tween& SetIgnorePauseAll(bool ignore);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    /// After each loop.
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    /// Ends it; with `complete`, first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void Restart();
    /// Jumps to the end (of the last loop) and completes.
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played, loops included, delay excluded.
    float Elapsed() const;
    /// One loop, in seconds.
    float Duration() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

protected:
    uint64_t id_ = 0;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : Tween(id) {}
    /// After everything added so far.
    Sequence& Append(Tween t);
    /// At the same start as the last appended item.
    Sequence& Join(Tween t);
    /// Before everything (shifting the rest later).
    Sequence& Prepend(Tween t);
    /// At `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);
};

class Tweens {
public:
    // Transform tweens; they end when the transform's object is destroyed.
    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    /// To world Euler angles, turning the short way.
    static Tween Rotate(Transform* t, const Vector3& eulerTo, float duration);
    static Tween LocalRotate(Transform* t, const Vector3& eulerTo, float duration);
    /// Turns by `eulerBy` in local space (may be more than a full turn).
    static Tween LocalRotateBy(Transform* t, const Vector3& eulerBy, float duration);

    // Generic tweens over a setter; `from` is fixed when the tween is made.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Vector(const Vector3& from, const Vector3& to, float duration,
                        std::function<void(Vector3)> setter);
    static Tween ColorTo(const Color& from, const Color& to, float duration,
                         std::function<void(Color)> setter);
    /// From whatever `getter` reads when the tween starts (after its delay).
    static Tween FloatFrom(std::function<float()> getter, float to, float duration,
                           std::function<void(float)> setter);
    static Tween ColorFrom(std::function<Color()> getter, const Color& to, float duration,
                           std::function<void(Color)> setter);
    /// Nothing but time: for delays with callbacks.
    static Tween Delay(float seconds);

    static Sequence NewSequence();

    /// Kills the tweens of this id / tag / target; returns how many.
    static int Kill(std::string_view id, bool complete = false);
    static int KillByTag(std::string_view tag, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static void KillAll();
    static void PauseAll();
    static void PlayAll();
    static int ActiveCount();
    static bool IsTweening(std::string_view id);

    /// Advances every tween; the loop calls it each frame.
    static void Update(float dt);
    static void Clear();

    /// Core factory for custom tweens: `capture` runs when the tween starts; `apply` gets the
    /// eased progress and the loop index (for incremental loops).
    static Tween Custom(float duration, std::function<void()> capture,
                        std::function<void(float eased, int cycle)> apply, Object* target = nullptr);
};

}  // namespace engine
