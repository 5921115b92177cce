/*
 * Runs tweens, which carry a value from a start to an end over time, and sequences that place
 * tweens and callbacks on a common timeline. Factories build a Core and hand out a Tween holding
 * just its id, so a handle may outlive its tween. Tweens::Update advances each top-level Core:
 * Advance handles delay and completion, Seek finds the loop and the time within it, and ApplyAt
 * eases that time and calls the setter or passes it on to a sequence's items. Cores killed during
 * Update are merely flagged and are destroyed after the pass.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/detail/Guard.h"

namespace engine {

// Maps linear progress to eased progress. The ends are fixed at exactly 0 and 1 before the curves
// are used, since some formulas only come near them: InExpo would give about 0.001 at 0. Back and
// elastic curves leave the range 0 to 1 on the way.
float EaseValue(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * pi / 3.0f;
    constexpr float c5 = 2.0f * pi / 4.5f;
    // Four parabolas, each shifted to its own centre and lifted. As 7.5625 is 2.75 squared,
    // neighbouring pieces meet at exactly 1: at x = 1/2.75 the first gives 1 and the second gives
    // 0.25 + 0.75.
    auto outBounce = [](float x) {
        constexpr float n1 = 7.5625f, d1 = 2.75f;
        if (x < 1.0f / d1) return n1 * x * x;
        if (x < 2.0f / d1) {
            x -= 1.5f / d1;
            return n1 * x * x + 0.75f;
        }
        if (x < 2.5f / d1) {
            x -= 2.25f / d1;
            return n1 * x * x + 0.9375f;
        }
        x -= 2.625f / d1;
        return n1 * x * x + 0.984375f;
    };
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack:
            // c3 is c1 + 1, so the two terms leave exactly 1 at t = 1.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            // Runs past the end and comes back: at t = 0.5 it is about 1.088.
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) /
                             2.0f;
        case Ease::InBounce:
            // The in curve is the out curve turned around in both time and value.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            // The power grows the swing towards the end; at t = 1 the sine is -1, so the curve
            // arrives at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f +
                             1.0f;
    }
    // Reached with a value outside the enum, which then acts as Linear.
    return t;
}

namespace {

// Frame times that add up to a duration must reach it despite rounding.
constexpr float kSlack = 1e-5f;

struct Core;

// One entry on a sequence's timeline, holding either a tween it owns or a callback. Its time
// counts from the start of a sequence loop.
struct SeqItem {
    float at = 0.0f;
    std::unique_ptr<Core> tween;     // a tween, or
    std::function<void()> callback;  // a callback at `at`
    // Set once the entry has finished, so later frames of the same loop skip it; a new loop clears
    // it.
    bool done = false;
    bool reached = false;
};

// The full state of one tween or sequence. Handles refer to it by id, and it stays at one address
// for life because a unique_ptr holds it.
struct Core {
    uint64_t id = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    // A negative count repeats without end. SetLoops turns 0 into 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string idText;
    std::string tag;
    bool hasTarget = false;
    Ref<Object> target;
    bool autoKill = true;
    bool ignorePauseAll = false;

    // Reads the start value when the delay is over, not when the tween is created, so changes made
    // in between are picked up.
    std::function<void()> capture;
    // Receives the eased progress and the loop number, which is 0 unless the loop type is
    // Incremental.
    std::function<void(float, int)> apply;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    float delayElapsed = 0.0f;
    // Time since the delay ended, over all loops.
    float elapsed = 0.0f;
    // The loop reached so far; Seek compares it with the new loop to see how many ends were
    // crossed.
    int lastCycle = 0;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    // Set while a sequence drives this tween. Kill and Restart through its own handle then do
    // nothing.
    Core* parent = nullptr;  // the sequence that owns it

    bool isSequence = false;
    std::vector<SeqItem> items;
    // Start time of the last appended tween, which is where Join places the next one.
    float lastAppendAt = 0.0f;

    /// Seconds from start to end of all loops; infinite loops count one loop.
    float FullLength() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
};

// Owns the running tweens and indexes them by id. The index holds plain pointers, so Forget must
// run before a Core is destroyed.
struct Manager {
    std::vector<std::unique_ptr<Core>> top;    // running on their own, in creation order
    std::unordered_map<uint64_t, Core*> byId;  // every live tween, nested ones too
    // Starts at 1 and only grows, so an id is not used twice.
    uint64_t nextId = 1;
    // While set, KillCore flags tweens but leaves the list alone, because Update is walking it.
    bool updating = false;
};

Manager& M() {
    static Manager m;
    return m;
}

// Gives null once a tween has been removed, which turns calls through an old handle into no-ops.
Core* Find(uint64_t id) {
    auto it = M().byId.find(id);
    return it == M().byId.end() ? nullptr : it->second;
}

Tween Make(std::unique_ptr<Core> c) {
    auto& m = M();
    c->id = m.nextId++;
    Tween t(c->id);
    m.byId[c->id] = c.get();
    m.top.push_back(std::move(c));
    return t;
}

// Drops nested tweens from the index too, as they are destroyed together with their sequence.
void Forget(Core* c) {
    M().byId.erase(c->id);
    for (auto& item : c->items) {
        if (item.tween) Forget(item.tween.get());
    }
}

bool TargetGone(const Core* c) {
    // hasTarget tells a tween whose target was destroyed from one that never had a target.
    return c->hasTarget && !c->target;
}

// Puts a tween at `t` seconds after its delay (clamped to its length); fires loop callbacks.
void Seek(Core* c, float t);

void SeekSequence(Core* c, float local, int /*cycle*/) {
    for (auto& item : c->items) {
        // Goes on to the next item instead of stopping: Join and Insert add at the end of the list
        // without sorting, so a later entry may start earlier.
        if (local + kSlack < item.at) continue;
        if (item.callback) {
            if (!item.done) {
                // Marked before the call, so the callback cannot be run again by a nested seek.
                item.done = true;
                item.callback();
            }
            continue;
        }
        Core* child = item.tween.get();
        if (!child || item.done) continue;
        float full = child->FullLength();
        // Converts to the child's own time, delay included. A child at 1.0 with delay 0.5 and
        // duration 2 has length 2.5; at sequence time 2.0 its time is 1.0, and it is put 0.5
        // seconds past its delay.
        float childLocal = std::min(local - item.at, full);
        if (full - childLocal < kSlack) childLocal = full;
        if (!child->started && childLocal >= child->delay) {
            child->started = true;
            // Captured when the child's turn comes, so it starts from whatever earlier items have
            // left behind.
            if (child->capture) child->capture();
            if (child->onStart) child->onStart();
        }
        if (child->started) Seek(child, std::min(childLocal - child->delay, full - child->delay));
        if (childLocal >= full) {
            // Once finished the child is not applied again in this loop, so it cannot overwrite a
            // later tween of the same property.
            item.done = true;
            child->complete = true;
            if (child->onComplete) child->onComplete();
        }
    }
}

void ApplyAt(Core* c, float local, int cycle) {
    if (c->isSequence) {
        SeekSequence(c, local, cycle);
        return;
    }
    // A zero duration goes straight to the end value and avoids the division.
    float t = c->duration > 0.0f ? local / c->duration : 1.0f;
    // Odd loops run backwards: with duration 2, 0.5 seconds into loop 1 gives 0.25, flipped to
    // 0.75. Flipping before easing retraces the same curve.
    if (c->loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0f - t;
    float e = EaseValue(c->ease, std::clamp(t, 0.0f, 1.0f));
    if (c->apply) c->apply(e, c->loopType == LoopType::Incremental ? cycle : 0);
}

void Seek(Core* c, float t) {
    c->elapsed = t;
    int cycle = 0;
    float local = t;
    if (c->duration > 0.0f) {
        // With duration 2 and 3 loops, t = 5 is loop 2 at 1 second. At t = 6 the division gives 3,
        // so it is held at the end of loop 2 instead of starting a fourth loop.
        cycle = static_cast<int>(std::floor(t / c->duration));
        if (c->loops > 0 && cycle >= c->loops) {
            cycle = c->loops - 1;
            local = c->duration;
        } else {
            local = t - static_cast<float>(cycle) * c->duration;
        }
    } else {
        local = 0.0f;
        // With no duration all loops are over at once: 3 loops go straight to loop 2.
        cycle = std::max(c->loops, 1) - 1;
    }
    if (c->isSequence && cycle != c->lastCycle) {
        // A new loop of a sequence: finish the old loop's items, then start over.
        SeekSequence(c, c->duration, c->lastCycle);
        for (auto& item : c->items) {
            item.done = false;
            if (item.tween) {
                item.tween->started = false;
                item.tween->complete = false;
            }
        }
    }
    while (cycle > c->lastCycle) {
        // Fires once for each loop end crossed, even when one long frame crosses several. The end
        // of the last loop is told by onComplete instead.
        ++c->lastCycle;
        if (c->onStepComplete) c->onStepComplete();
    }
    // A sequence without duration has its items at 0; passing 1 puts it past them, so they run.
    ApplyAt(c, c->duration > 0.0f ? local : 1.0f, cycle);
}

// Advances a top-level tween by dt. Returns true when it completed this frame.
bool Advance(Core* c, float dt) {
    if (c->delayElapsed < c->delay) {
        c->delayElapsed += dt;
        if (c->delayElapsed < c->delay) return false;
        // Time left over from the delay goes into the tween: with delay 0.5 and frames of 0.2, the
        // third frame starts it and advances it by 0.1.
        dt = c->delayElapsed - c->delay;
    }
    if (!c->started) {
        // Capture comes before onStart, and both run once, in the frame in which the delay ends.
        c->started = true;
        if (c->capture) c->capture();
        if (c->onStart) c->onStart();
    }
    float t = c->elapsed + dt;
    bool finite = c->loops > 0;
    float total = c->duration * static_cast<float>(std::max(c->loops, 1));
    // Snapping to the exact total makes the last value applied the exact end value. Endless tweens
    // skip this and never complete by themselves.
    if (finite && t + kSlack >= total) t = total;
    Seek(c, t);
    if (c->onUpdate) c->onUpdate();
    if (finite && t >= total) {
        c->complete = true;
        if (c->onComplete) c->onComplete();
        return true;
    }
    return false;
}

// Ends a top-level tween, on request after jumping to its end. onComplete comes before onKill, and
// a tween already killed is left as it is.
void KillCore(Core* c, bool complete) {
    if (c->killed) return;
    if (c->parent) return;  // nested tweens go with their sequence
    if (complete && !c->complete) {
        if (!c->started) {
            c->started = true;
            // A tween killed before it started has no start value yet, and the setter needs one.
            if (c->capture) c->capture();
        }
        float total = c->duration * static_cast<float>(std::max(c->loops, 1));
        Seek(c, total);
        c->complete = true;
        if (c->onComplete) c->onComplete();
    }
    // Set before onKill, so a callback that kills the same tween returns at the top.
    c->killed = true;
    if (c->onKill) c->onKill();
    if (!M().updating) {
        auto& top = M().top;
        for (auto& p : top) {
            if (p.get() == c) {
                // Outside Update the tween can go at once; Forget reads it, so it runs before the
                // reset.
                Forget(c);
                p.reset();
                break;
            }
        }
        std::erase_if(top, [](const std::unique_ptr<Core>& p) { return !p; });
    }
}

template <typename Pred>
int KillWhere(Pred pred, bool complete) {
    // Collected first, because KillCore removes entries from the list and callbacks may add some.
    std::vector<Core*> victims;
    for (auto& p : M().top) {
        if (p && !p->killed && pred(p.get())) victims.push_back(p.get());
    }
    for (Core* c : victims)
        KillCore(c, complete);
    return static_cast<int>(victims.size());
}

// Detaches a tween from the top level so that a sequence can own it.
std::unique_ptr<Core> Adopt(uint64_t id) {
    auto& top = M().top;
    for (auto& p : top) {
        if (p && p->id == id && !p->killed) {
            // Only the owner changes: the Core stays where it is and in the index, so the handle
            // still reaches it. Nested, killed or unknown tweens give null.
            std::unique_ptr<Core> owned = std::move(p);
            std::erase_if(top, [](const std::unique_ptr<Core>& q) { return !q; });
            return owned;
        }
    }
    return nullptr;
}

Vector3 ShortEuler(const Vector3& from, const Vector3& to) {
    // Picks the equivalent end angle nearest the start: from 350 to 10 it gives 370, a turn of 20
    // degrees instead of 340 the other way.
    return {from.x + mathf::DeltaAngle(from.x, to.x), from.y + mathf::DeltaAngle(from.y, to.y),
            from.z + mathf::DeltaAngle(from.z, to.z)};
}

}  // namespace

// ---- handle ----

#define KR_TWEEN_SET(body)         \
    if (Core* c = Find(id_)) body; \
    return *this

// Like the setters below, it does nothing when the tween is gone and still returns the handle, so
// chains work.
Tween& Tween::SetEase(Ease ease) {
    KR_TWEEN_SET({ c->ease = ease; });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    KR_TWEEN_SET({
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
    });
}
// Set delay and loops before adding the tween to a sequence, which reads its length once when it
// is added.
Tween& Tween::SetDelay(float seconds) {
    KR_TWEEN_SET({ c->delay = std::max(0.0f, seconds); });
}
Tween& Tween::SetId(std::string id) {
    KR_TWEEN_SET({ c->idText = std::move(id); });
}
Tween& Tween::SetTag(std::string tag) {
    KR_TWEEN_SET({ c->tag = std::move(tag); });
}
Tween& Tween::SetTarget(Object* target) {
    KR_TWEEN_SET({
        c->hasTarget = target != nullptr;
        c->target = Ref<Object>(target);
    });
}
// With false a finished tween stays in the manager until it is killed, so it can be played again
// through Restart.
Tween& Tween::SetAutoKill(bool autoKill) {
    KR_TWEEN_SET({ c->autoKill = autoKill; });
}
Tween& Tween::SetIgnorePauseAll(bool ignore) {
    KR_TWEEN_SET({ c->ignorePauseAll = ignore; });
}
Tween& Tween::OnStart(std::function<void()> fn) {
    KR_TWEEN_SET({ c->onStart = std::move(fn); });
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    KR_TWEEN_SET({ c->onUpdate = std::move(fn); });
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    KR_TWEEN_SET({ c->onStepComplete = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    KR_TWEEN_SET({ c->onComplete = std::move(fn); });
}
Tween& Tween::OnKill(std::function<void()> fn) {
    KR_TWEEN_SET({ c->onKill = std::move(fn); });
}

#undef KR_TWEEN_SET

void Tween::Kill(bool complete) {
    if (Core* c = Find(id_)) KillCore(c, complete);
}
void Tween::Pause() {
    if (Core* c = Find(id_)) c->playing = false;
}
void Tween::Play() {
    if (Core* c = Find(id_)) c->playing = true;
}
// Starts over, delay included, from the start value captured the first time; a tween that has
// started is put back to that value right away.
void Tween::Restart() {
    Core* c = Find(id_);
    if (!c || c->parent) return;
    c->delayElapsed = 0.0f;
    c->lastCycle = 0;
    c->complete = false;
    c->playing = true;
    if (c->started) Seek(c, 0.0f);
    c->elapsed = 0.0f;
}
void Tween::Complete() {
    if (Core* c = Find(id_)) {
        // An auto-kill tween is finished and removed in one go; otherwise it jumps to its end and
        // is kept.
        if (c->autoKill) {
            KillCore(c, true);
        } else if (!c->complete) {
            if (!c->started) {
                c->started = true;
                if (c->capture) c->capture();
            }
            Seek(c, c->duration * static_cast<float>(std::max(c->loops, 1)));
            c->complete = true;
            if (c->onComplete) c->onComplete();
        }
    }
}

// Also true for a paused tween and for a finished one kept with auto-kill off.
bool Tween::IsActive() const {
    Core* c = Find(id_);
    return c && !c->killed;
}
// True during the delay as well.
bool Tween::IsPlaying() const {
    Core* c = Find(id_);
    return c && !c->killed && c->playing && !c->complete;
}
bool Tween::IsComplete() const {
    Core* c = Find(id_);
    return c && c->complete;
}
float Tween::Elapsed() const {
    Core* c = Find(id_);
    return c ? c->elapsed : 0.0f;
}
// The length of one loop, without the delay.
float Tween::Duration() const {
    Core* c = Find(id_);
    return c ? c->duration : 0.0f;
}

// ---- sequences ----

namespace {
// Moves a top-level tween into the sequence at the given time. If either handle no longer
// resolves, or the tween already belongs to a sequence, nothing is added.
Sequence& AddToSequence(Sequence& s, float at, Tween t, bool setAppend) {
    Core* seq = Find(s.id());
    if (!seq) return s;
    std::unique_ptr<Core> child = Adopt(t.id());
    if (!child) return s;
    child->parent = seq;
    child->playing = true;
    float end = at + child->FullLength();
    SeqItem item;
    item.at = at;
    item.tween = std::move(child);
    seq->items.push_back(std::move(item));
    if (setAppend) seq->lastAppendAt = at;
    // The sequence grows only when needed: with duration 3, a tween of length 1.5 joined at 1 ends
    // at 2.5 and leaves it at 3.
    seq->duration = std::max(seq->duration, end);
    return s;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    Core* seq = Find(id_);
    if (!seq) return *this;
    // Starts at the present end, after any interval added before.
    return AddToSequence(*this, seq->duration, t, true);
}

Sequence& Sequence::Join(Tween t) {
    Core* seq = Find(id_);
    if (!seq) return *this;
    return AddToSequence(*this, seq->lastAppendAt, t, false);
}

Sequence& Sequence::Prepend(Tween t) {
    Core* seq = Find(id_);
    if (!seq) return *this;
    Core* child = Find(t.id());
    if (!child) return *this;
    // Everything moves later by the new tween's length: items at 0 and 1 in a sequence of 3
    // seconds, prepended with 2 seconds, go to 2 and 3 and the duration becomes 5.
    float shift = child->FullLength();
    for (auto& item : seq->items)
        item.at += shift;
    seq->duration += shift;
    // Shifted too, so that Join still pairs with the same tween.
    seq->lastAppendAt += shift;
    AddToSequence(*this, 0.0f, t, false);
    // Keep items in time order so callbacks fire in order.
    std::stable_sort(seq->items.begin(), seq->items.end(),
                     [](const SeqItem& a, const SeqItem& b) { return a.at < b.at; });
    return *this;
}

Sequence& Sequence::Insert(float time, Tween t) {
    AddToSequence(*this, std::max(0.0f, time), t, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A pause needs no item; raising the duration moves the place of the next append.
    if (Core* seq = Find(id_)) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Core* seq = Find(id_);
    if (!seq) return *this;
    return InsertCallback(seq->duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    Core* seq = Find(id_);
    if (!seq) return *this;
    SeqItem item;
    item.at = std::max(0.0f, time);
    item.callback = std::move(fn);
    seq->items.push_back(std::move(item));
    // A stable sort keeps callbacks at the same time in the order they were added.
    std::stable_sort(seq->items.begin(), seq->items.end(),
                     [](const SeqItem& a, const SeqItem& b) { return a.at < b.at; });
    // The time is a plain float, so it can still be read after the item was moved.
    seq->duration = std::max(seq->duration, item.at);
    return *this;
}

// ---- factories ----

Tween Tweens::Custom(float duration, std::function<void()> capture, std::function<void(float, int)> apply,
                     Object* target) {
    auto c = std::make_unique<Core>();
    // A negative duration counts as 0, which ends the tween on its first advance.
    c->duration = std::max(0.0f, duration);
    c->capture = std::move(capture);
    c->apply = std::move(apply);
    if (target) {
        // Ties the tween to the object: Update ends it once the object is gone.
        c->hasTarget = true;
        c->target = Ref<Object>(target);
    }
    return Make(std::move(c));
}

namespace {
// A tween between a value captured at start and a fixed end, over a getter and a setter.
template <typename T, typename Get, typename Set>
Tween Between(float duration, Get get, Set set, T to, Object* target) {
    // Shared because capture and apply are separate functions that must see the same start value.
    auto from = std::make_shared<T>();
    return Tweens::Custom(
        duration, [from, get] { *from = get(); },
        [from, set, to](float e, int cycle) {
            // Incremental loops add the whole distance for each loop done: from 0 to 10, halfway
            // through loop 2, gives 25.
            T delta = to - *from;
            set(*from + delta * static_cast<float>(cycle) + delta * e);
        },
        target);
}

// A tween of one vector property of a transform, read when the tween starts.
using TransformGet = Vector3 (*)(const Transform&);
using TransformSet = void (*)(Transform&, const Vector3&);

Tween OnTransform(Transform* t, const Vector3& to, float duration, TransformGet get, TransformSet set) {
    // The reference is checked on each use as well, since Update looks for lost targets only on
    // top-level tweens.
    Ref<Transform> r(t);
    return Between<Vector3>(
        duration, [r, get] { return r ? get(*r) : Vector3(0.0f); },
        [r, set](Vector3 v) {
            if (r) set(*r, v);
        },
        to, t);
}

// A turn to Euler angles the short way, from the angles read when the tween starts.
Tween EulerTween(Transform* t, const Vector3& eulerTo, float duration, TransformGet get, TransformSet set) {
    Ref<Transform> r(t);
    auto from = std::make_shared<Vector3>();
    // The end angles are worked out at capture, because the short way depends on the angle at that
    // moment.
    auto target = std::make_shared<Vector3>();
    return Tweens::Custom(
        duration,
        [r, from, target, eulerTo, get] {
            *from = r ? get(*r) : Vector3(0.0f);
            *target = ShortEuler(*from, eulerTo);
        },
        [r, from, target, set](float e, int cycle) {
            Vector3 d = *target - *from;
            if (r) set(*r, *from + d * static_cast<float>(cycle) + d * e);
        },
        t);
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
    return OnTransform(
        t, to, duration, [](const Transform& x) { return x.position(); },
        [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    return OnTransform(
        t, to, duration, [](const Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    return OnTransform(
        t, to, duration, [](const Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

Tween Tweens::Rotate(Transform* t, const Vector3& eulerTo, float duration) {
    return EulerTween(
        t, eulerTo, duration, [](const Transform& x) { return x.eulerAngles(); },
        [](Transform& x, const Vector3& e) { x.SetRotation(Euler(e)); });
}

Tween Tweens::LocalRotate(Transform* t, const Vector3& eulerTo, float duration) {
    return EulerTween(
        t, eulerTo, duration, [](const Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, const Vector3& e) { x.SetLocalRotation(Euler(e)); });
}

Tween Tweens::LocalRotateBy(Transform* t, const Vector3& eulerBy, float duration) {
    Ref<Transform> r(t);
    auto from = std::make_shared<Quaternion>();
    return Custom(
        duration, [r, from] { *from = r ? r->localRotation() : Quaternion(1, 0, 0, 0); },
        [r, from, eulerBy](float e, int cycle) {
            // The angles are scaled before they become a rotation, so turns beyond a full circle
            // work: 720 degrees makes two turns, which a blend between two quaternions would lose.
            Vector3 by = eulerBy * (static_cast<float>(cycle) + e);
            if (r) r->SetLocalRotation(*from * Euler(by));
        },
        t);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    // No target is set, so the tween goes on whatever happens to the things its setter touches;
    // SetTarget can tie it to an object.
    return Between<float>(
        duration, [from] { return from; }, std::move(setter), to, nullptr);
}

Tween Tweens::Vector(const Vector3& from, const Vector3& to, float duration,
                     std::function<void(Vector3)> setter) {
    return Between<Vector3>(
        duration, [from] { return from; }, std::move(setter), to, nullptr);
}

Tween Tweens::FloatFrom(std::function<float()> getter, float to, float duration,
                        std::function<void(float)> setter) {
    return Between<float>(duration, std::move(getter), std::move(setter), to, nullptr);
}

namespace {
// Colors are tweened as Vector4, which supplies the arithmetic Between needs; alpha moves like the
// other channels.
Vector4 V(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color C(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}
}  // namespace

Tween Tweens::ColorTo(const Color& from, const Color& to, float duration, std::function<void(Color)> setter) {
    return ColorFrom([from] { return from; }, to, duration, std::move(setter));
}

Tween Tweens::ColorFrom(std::function<Color()> getter, const Color& to, float duration,
                        std::function<void(Color)> setter) {
    return Between<Vector4>(
        duration, [getter = std::move(getter)] { return V(getter()); },
        [setter = std::move(setter)](Vector4 v) { setter(C(v)); }, V(to), nullptr);
}

Tween Tweens::Delay(float seconds) {
    // Changes no value; it is useful for its callbacks or as a timed gap.
    return Custom(seconds, nullptr, nullptr);
}

// Starts with no duration and grows as items are added. Fill it before the next Update, as an
// empty sequence completes there at once.
Sequence Tweens::NewSequence() {
    auto c = std::make_unique<Core>();
    c->isSequence = true;
    c->ease = Ease::Linear;
    Tween t = Make(std::move(c));
    return Sequence(t.id());
}

// ---- groups ----

int Tweens::Kill(std::string_view id, bool complete) {
    return KillWhere([id](Core* c) { return c->idText == id; }, complete);
}
int Tweens::KillByTag(std::string_view tag, bool complete) {
    return KillWhere([tag](Core* c) { return c->tag == tag; }, complete);
}
int Tweens::KillTarget(const Object* target, bool complete) {
    return KillWhere([target](Core* c) { return c->hasTarget && c->target.get() == target; }, complete);
}
void Tweens::KillAll() {
    // Tweens stop where they are and onKill is called, unlike in Clear.
    KillWhere([](Core*) { return true; }, false);
}

void Tweens::PauseAll() {
    for (auto& p : M().top) {
        // Stopping a sequence also stops the tweens inside it.
        if (p && !p->ignorePauseAll) p->playing = false;
    }
}
void Tweens::PlayAll() {
    for (auto& p : M().top) {
        // Also resumes tweens that were paused one by one.
        if (p) p->playing = true;
    }
}

// A sequence counts as one; paused tweens count too.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& p : M().top) {
        if (p && !p->killed) ++n;
    }
    return n;
}

bool Tweens::IsTweening(std::string_view id) {
    for (auto& p : M().top) {
        if (p && !p->killed && p->idText == id && p->playing && !p->complete) return true;
    }
    return false;
}

void Tweens::Update(float dt) {
    auto& m = M();
    m.updating = true;
    size_t n = m.top.size();  // tweens made during the pass start next frame
    for (size_t i = 0; i < n; ++i) {
        // Reached by index because callbacks may add tweens and make the vector reallocate; the
        // Core itself does not move.
        Core* c = m.top[i].get();
        if (!c || c->killed || !c->playing || c->complete) continue;
        if (TargetGone(c)) {
            // Ends without onComplete or onKill, since the object is gone.
            c->killed = true;
            continue;
        }
        bool completed = false;
        // A tween whose callback throws is ended, or it would throw again every frame.
        if (!detail::Guarded("tween", [&] { completed = Advance(c, dt); })) {
            c->killed = true;
            continue;
        }
        if (completed && c->autoKill) {
            c->killed = true;
            if (c->onKill) c->onKill();
        }
    }
    m.updating = false;
    // Destroying waits until the walk is over, so no Core disappears while its own callback is
    // running.
    for (auto& p : m.top) {
        if (p && p->killed) {
            Forget(p.get());
            p.reset();
        }
    }
    std::erase_if(m.top, [](const std::unique_ptr<Core>& p) { return !p; });
}

// Drops everything without callbacks. The id counter goes on, so handles from before cannot match
// new tweens.
void Tweens::Clear() {
    auto& m = M();
    m.top.clear();
    m.byId.clear();
    m.updating = false;
}

}  // namespace engine
