/*
 * Plays keyframed clips on a hierarchy of transforms, driven by a state machine with parameters,
 * transitions and cross-fades. The controller holds the shared description; an animator keeps its
 * own parameter values, playing states, behaviours and bindings to transforms. One frame hook
 * steps the enabled animators after LateUpdate: Step picks a transition, advances the times and
 * calls Pose, which samples the clips and writes through Apply. SetController must come first,
 * since it fills the values and bindings the rest relies on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::vector<Animator*>& Registry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<Animator*>();
    return *list;
}

bool g_hooked = false;

// A single hook serves every animator, installed by the first one to awake.
void EnsureHook() {
    if (g_hooked) return;
    g_hooked = true;
    Engine::AddHook(FramePhase::AfterLateUpdate, [] {
        float dt = Time::deltaTime();
        // Index loop: a behaviour may enable or disable animators.
        auto& list = Registry();
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->Step(dt);
    });
}

// Smoothstep: 0 stays 0, 1 stays 1, and the slope is zero at both ends; 0.25 becomes 0.15625. Used
// between keys and for the weight of a cross-fade.
float Ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// ---- clips ----

Vector3 AnimationChannel::Sample(float t) const {
    // A channel without keys gives zero. Outside the keyed range the nearest end value is held.
    if (keys.empty()) return Vector3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key not earlier than t. The checks above put t strictly between the first
    // and last key, so there is a key on either side. This relies on the time order that Key
    // keeps.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t)
        ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // With keys 0 at 1 s and 10 at 3 s, t = 1.5 gives u = 0.25: the result is 2.5 when linear and
    // 1.5625 when smooth.
    float u = (b.time > a.time) ? (t - a.time) / (b.time - a.time) : 1.0f;
    if (smooth) u = Ease(u);
    return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::Key(std::string_view path, AnimProperty property, float time,
                                  const Vector3& value) {
    AnimationChannel* ch = nullptr;
    for (auto& c : channels) {
        if (c.path == path && c.property == property) ch = &c;
    }
    if (!ch) {
        channels.push_back({std::string(path), property, {}, true});
        ch = &channels.back();
    }
    // Keeps the keys sorted whatever order they are added in. A key at a time already present goes
    // behind it, which makes a jump in the middle of a channel: at that exact time the first value
    // holds, just after it the second.
    auto it = std::upper_bound(ch->keys.begin(), ch->keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    ch->keys.insert(it, Keyframe{time, value});
    return *this;
}

// Null means that the clip does not drive this property of this part; Pose then uses the rest
// value.
const AnimationChannel* AnimationClip::Find(std::string_view path, AnimProperty property) const {
    for (const auto& c : channels) {
        if (c.path == path && c.property == property) return &c;
    }
    return nullptr;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

// ---- controller ----

void AnimatorController::AddParameter(std::string n, AnimatorParameterType type, float def) {
    int h = Animator::StringToHash(n);
    for (auto& p : parameters) {
        // A known name keeps its first type and default, which lets AddTransition declare its
        // trigger again freely.
        if (p.hash == h) return;
    }
    parameters.push_back({std::move(n), h, type, def});
}

// The returned index is what transitions and AddBehaviour refer to. Names are not checked for
// duplicates; FindState gives the first match.
int AnimatorController::AddState(std::string n, AnimationClipPtr clip, float spd) {
    int h = Animator::StringToHash(n);
    states.push_back({std::move(n), h, std::move(clip), spd, {}});
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

// A `from` of -1 means from any state. With an empty trigger the transition has no condition, and
// ConditionsHold refuses it until a condition or an exit time is added.
AnimatorTransition& AnimatorController::AddTransition(int from, int to, std::string_view trigger,
                                                      float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    if (!trigger.empty()) {
        AddTrigger(std::string(trigger));
        t.conditions.push_back({std::string(trigger), AnimatorCondition::Mode::If, 0.0f});
    }
    transitions.push_back(std::move(t));
    return transitions.back();
}

// `exitTime` counts in clip lengths: 0.9 lets a 2 s clip go at 1.8 s. Conditions added to the
// returned transition must hold as well.
AnimatorTransition& AnimatorController::AddExitTransition(int from, int to, float exitTime, float duration) {
    AnimatorTransition& t = AddTransition(from, to, {}, duration);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

void AnimatorController::AddBehaviour(int state,
                                      std::function<std::unique_ptr<StateMachineBehaviour>()> factory) {
    // An index out of range is ignored. A factory is stored rather than a behaviour, so that each
    // animator makes an instance of its own in SetController.
    if (state >= 0 && state < static_cast<int>(states.size()))
        states[static_cast<size_t>(state)].behaviours.push_back(std::move(factory));
}

// ---- animator ----

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // The cast to an unsigned byte gives non-ASCII characters the same hash whether char is
        // signed or not.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Starts over: values, behaviours and playing states of the old controller are dropped without
// exit callbacks. A null controller leaves the animator idle.
void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    values_.clear();
    behaviours_.clear();
    bound_ = false;
    current_ = previous_ = {};
    blend_ = 1.0f;
    if (!controller_) return;
    for (auto& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    ++valuesVersion_;
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        for (auto& f : controller_->states[s].behaviours)
            behaviours_.emplace_back(static_cast<int>(s), f());
    }
    // Binding precedes Enter, so a behaviour that calls Play on entering already finds the
    // bindings to pose.
    Rebind();
    if (!controller_->states.empty()) Enter(controller_->defaultState, 0.0f);
}

// Resolves names once so that a step need not: parts to transforms, state and part to channel,
// conditions to parameter indexes. One binding is made for each path and property that some clip
// drives and the hierarchy contains.
void Animator::Rebind() {
    bindings_.clear();
    bound_ = true;
    if (!controller_) return;
    for (const auto& st : controller_->states) {
        if (!st.clip) continue;
        for (const auto& ch : st.clip->channels) {
            bool known = false;
            for (auto& b : bindings_)
                known = known || (b.path == ch.path && b.property == ch.property);
            if (known) continue;
            Transform* t = ch.path.empty() ? transform() : transform()->Find(ch.path);
            // A part missing from the hierarchy is left out, and the clip still plays on the
            // others.
            if (!t) continue;
            // The value at this moment becomes the rest value, shown whenever a playing state has
            // no channel for the part. Rebinding in the middle of a pose would therefore make that
            // pose the new rest.
            Vector3 rest = ch.property == AnimProperty::LocalPosition ? t->localPosition()
                           : ch.property == AnimProperty::LocalScale  ? t->localScale()
                                                                      : t->localEulerAngles();
            // For example 350 becomes -10, so halfway to a key of 10 lies 0 and not 180.
            if (ch.property == AnimProperty::LocalEuler) {
                // Rest angles in (-180, 180] so they blend with keys the short way.
                for (int i = 0; i < 3; ++i)
                    rest[i] = rest[i] > 180.0f ? rest[i] - 360.0f : rest[i];
            }
            bindings_.push_back({ch.path, ch.property, t, rest});
        }
    }
    const size_t n = bindings_.size();
    // One row per state, one column per binding: with 3 bindings, state 2 and binding 1 sit at 2 *
    // 3 + 1 = 7. Null stands for no channel.
    channels_.assign(controller_->states.size() * n, nullptr);
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const auto& clip = controller_->states[s].clip;
        for (size_t i = 0; clip && i < n; ++i)
            channels_[s * n + i] = clip->Find(bindings_[i].path, bindings_[i].property);
    }
    // The conditions of all transitions lie in one flat list, and conditionStart_ says where each
    // transition's part begins. Transitions with 2, 0 and 1 conditions give the starts 0, 2, 2, 3.
    conditionParams_.clear();
    conditionStart_.clear();
    for (const auto& t : controller_->transitions) {
        conditionStart_.push_back(conditionParams_.size());
        for (const auto& c : t.conditions)
            conditionParams_.push_back(ParamIndex(c.parameter));
    }
    // The closing entry gives the last transition an end to be measured against.
    conditionStart_.push_back(conditionParams_.size());
    // Marks the states that a transition with an exit time can leave. These may change through
    // time alone, so Step must test them on every call.
    timedExits_.assign(controller_->states.size(), false);
    for (const auto& t : controller_->transitions) {
        if (!t.hasExitTime) continue;
        for (size_t s = 0; s < timedExits_.size(); ++s)
            if (t.from == -1 || t.from == static_cast<int>(s)) timedExits_[s] = true;
    }
    // Lets Step notice transitions added since the binding.
    transitionsBound_ = controller_->transitions.size();
    settledState_ = -1;
}

int Animator::ConditionParam(size_t t, size_t c) const {
    // A controller that grew after the animator bound it is asked by name.
    if (t + 1 < conditionStart_.size() && conditionStart_[t] + c < conditionStart_[t + 1])
        return conditionParams_[conditionStart_[t] + c];
    return ParamIndex(controller_->transitions[t].conditions[c].parameter);
}

// Returns -1 without a controller or for an unknown name; the callers check for it before
// indexing.
int Animator::ParamIndex(std::string_view name) const {
    if (!controller_) return -1;
    int h = StringToHash(name);
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
        if (controller_->parameters[i].hash == h) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    int i = ParamIndex(name);
    if (i < 0) {
        Log::Warningf("animator {}: no parameter {}", controller_ ? controller_->name : "-", name);
        return;
    }
    // The trigger stays set until a transition uses it up or ResetTrigger clears it, so it may be
    // set before the state that waits for it is reached.
    values_[static_cast<size_t>(i)] = 1.0f;
    // A new version ends the settled shortcut in Step, so the transitions are tested again. Every
    // write to values_ needs this.
    ++valuesVersion_;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = ParamIndex(name);
    if (i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
    ++valuesVersion_;
}

void Animator::SetBool(std::string_view name, bool v) {
    int i = ParamIndex(name);
    if (i >= 0) values_[static_cast<size_t>(i)] = v ? 1.0f : 0.0f;
    ++valuesVersion_;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(name);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
// Unlike SetTrigger, an unknown name is passed over without a warning.
void Animator::SetFloat(std::string_view name, float v) {
    int i = ParamIndex(name);
    if (i >= 0) values_[static_cast<size_t>(i)] = v;
    ++valuesVersion_;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParamIndex(name);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
// Integers are kept as floats, which is exact up to 16777216 in size.
void Animator::SetInteger(std::string_view name, int v) {
    SetFloat(name, static_cast<float>(v));
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    int s = controller_->FindState(stateName);
    if (s < 0) return;
    // No blend, and a state that is already playing is left and entered again, with both
    // callbacks.
    Enter(s, 0.0f);
    const auto& st = controller_->states[static_cast<size_t>(s)];
    // Set after Enter, which puts the time at 0. A start of 0.5 in a 2 s clip means 1 s; a state
    // without a clip counts as 1 s long.
    current_.time = normalizedTime * (st.clip ? st.clip->length : 1.0f);
    // Shows the pose at once instead of at the next step.
    Pose();
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const auto& st = controller_->states[static_cast<size_t>(p.state)];
    info.shortNameHash = st.hash;
    info.length = st.clip ? st.clip->length : 0.0f;
    info.loop = st.clip && st.clip->loop;
    // Not wrapped for loops: 5 s into a 2 s clip is 2.5. A state without length reads as 1,
    // finished, so an exit time up to 1 is met immediately.
    info.normalizedTime = info.length > 0.0f ? p.time / info.length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return Info(current_);
}
bool Animator::IsInTransition(int) const {
    return blend_ < 1.0f;
}

const std::string& Animator::currentStateName() const {
    // Gives the returned reference something lasting to point to when no state is playing.
    static const std::string none;
    if (!controller_ || current_.state < 0) return none;
    return controller_->states[static_cast<size_t>(current_.state)].name;
}

// Makes `state` the current one and the old one the previous, which fades out over `duration`. In
// a blend the new state's OnStateEnter runs now and the old one's OnStateExit when the fade ends
// in Step; without a blend the exit comes first, then the enter.
void Animator::Enter(int state, float duration) {
    // Leaving: a state still blending out is left for good now.
    if (blend_ < 1.0f && previous_.state >= 0) {
        AnimatorStateInfo info = Info(previous_);
        for (auto& [s, b] : behaviours_) {
            if (s == previous_.state) b->OnStateExit(*this, info, 0);
        }
    }
    previous_ = current_;
    current_ = {state, 0.0f};
    blendDuration_ = duration;
    // The first state entered has nothing to fade from, so it shows in full whatever the duration.
    blend_ = (duration > 0.0f && previous_.state >= 0) ? 0.0f : 1.0f;
    if (blend_ >= 1.0f && previous_.state >= 0) {
        AnimatorStateInfo info = Info(previous_);
        for (auto& [s, b] : behaviours_) {
            if (s == previous_.state) b->OnStateExit(*this, info, 0);
        }
        previous_ = {};
    }
    // Runs after the fields are updated, so a behaviour that asks the animator sees the new state.
    AnimatorStateInfo info = Info(current_);
    for (auto& [s, b] : behaviours_) {
        if (s == state) b->OnStateEnter(*this, info, 0);
    }
}

bool Animator::ConditionsHold(size_t transition, const Playing& p) const {
    const AnimatorTransition& t = controller_->transitions[transition];
    if (t.hasExitTime && Info(p).normalizedTime < t.exitTime) return false;
    // Without this, a transition with neither condition nor exit time would fire at once.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        int i = ConditionParam(transition, k);
        // A condition on an unknown parameter never holds.
        if (i < 0) return false;
        float v = values_[static_cast<size_t>(i)];
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (v == 0.0f) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (v != 0.0f) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                // Written as a negated test so that a NaN value fails the condition.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Equals:
                if (v != c.threshold) return false;
                break;
        }
    }
    return true;
}

// Advances by `dt` seconds in the order transition, clocks, fade, pose; a state entered now
// already plays this step's time.
void Animator::Step(float dt) {
    if (!controller_ || controller_->states.empty()) return;
    if (!bound_) Rebind();
    // Scales the cross-fade along with the clips; at speed 0 both stand still.
    dt *= speed;
    const size_t state = static_cast<size_t>(current_.state);
    // Skips the transition tests when they must come out as before: an earlier step found none to
    // take from this state, no value has been written since, no transition was added, and none out
    // of this state depends on time. A state of -1 turns into a huge index and fails the size
    // check.
    const bool settled = current_.state == settledState_ && valuesVersion_ == settledVersion_ &&
                         transitionsBound_ == controller_->transitions.size() && state < timedExits_.size() &&
                         !timedExits_[state];
    bool anyFired = false;
    // At most one transition per step: from any state first, then from the current one.
    for (int pass = 0; pass < 2 && !settled; ++pass) {
        bool fired = false;
        for (size_t n = 0; n < controller_->transitions.size(); ++n) {
            const AnimatorTransition& t = controller_->transitions[n];
            bool fromHere = pass == 0 ? t.from == -1 : t.from == current_.state;
            if (!fromHere) continue;
            if (t.to == current_.state && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(n, current_)) continue;
            // Uses up the triggers of the transition that fires, and no others. This comes before
            // Enter, so a trigger set again by a behaviour's callback is not wiped.
            for (size_t k = 0; k < t.conditions.size(); ++k) {
                int i = ConditionParam(n, k);
                if (i >= 0 &&
                    controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger) {
                    values_[static_cast<size_t>(i)] = 0.0f;  // consumed
                    ++valuesVersion_;
                }
            }
            Enter(t.to, t.duration);
            fired = true;
            break;
        }
        anyFired = anyFired || fired;
        if (fired) break;
    }
    if (!settled) {
        // After a transition the new state has not been tested yet, so it may not count as
        // settled.
        settledState_ = anyFired ? -1 : current_.state;
        settledVersion_ = valuesVersion_;
    }
    const auto& st = controller_->states[static_cast<size_t>(current_.state)];
    current_.time += dt * st.speed;
    if (previous_.state >= 0 && blend_ < 1.0f) {
        previous_.time += dt * controller_->states[static_cast<size_t>(previous_.state)].speed;
        // With a fade of 0.25 s, a step of 0.05 s adds 0.2. The previous state's clock runs on
        // meanwhile, at its own speed.
        blend_ = blendDuration_ > 0.0f ? std::min(1.0f, blend_ + dt / blendDuration_) : 1.0f;
        if (blend_ >= 1.0f) {
            // The info and the index are copied before previous_ is emptied, so the exit callbacks
            // still get the old state's data while the animator already reports the blend as over.
            AnimatorStateInfo info = Info(previous_);
            int leaving = previous_.state;
            previous_ = {};
            for (auto& [s, b] : behaviours_) {
                if (s == leaving) b->OnStateExit(*this, info, 0);
            }
        }
    }
    Pose();
}

void Animator::Pose() {
    const size_t n = bindings_.size();
    // Where each playing state is in its clip.
    auto clipTime = [&](const Playing& p) {
        if (p.state < 0) return 0.0f;
        const auto& clip = controller_->states[static_cast<size_t>(p.state)].clip;
        if (!clip) return 0.0f;
        // The floor keeps fmod from dividing by zero on an empty clip. A looping 2 s clip at 5 s
        // is sampled at 1 s; one that does not loop holds its end.
        float len = std::max(clip->length, 1e-4f);
        return clip->loop ? std::fmod(p.time, len) : std::min(p.time, len);
    };
    const float currentTime = clipTime(current_);
    const float previousTime = clipTime(previous_);
    auto sample = [&](const Playing& p, float time, size_t i) {
        const Binding& b = bindings_[i];
        const size_t s = static_cast<size_t>(p.state);
        const auto& clip = controller_->states[s].clip;
        // A state without a clip shows the rest pose, so entering it brings the bound parts home.
        if (!clip) return b.rest;
        // A state added after the animator bound is looked up by name.
        const AnimationChannel* ch =
            s * n + i < channels_.size() ? channels_[s * n + i] : clip->Find(b.path, b.property);
        if (!ch) return b.rest;
        return ch->Sample(time);
    };
    // The weight of the current state. A quarter of the way through a fade it is about 0.16,
    // leaving 0.84 for the previous one.
    float w = previous_.state >= 0 ? Ease(blend_) : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector3 v = sample(current_, currentTime, i);
        // Euler angles are mixed as plain numbers, axis by axis, which is why Rebind brings the
        // rest angles close to zero.
        if (w < 1.0f) v = sample(previous_, previousTime, i) * (1.0f - w) + v * w;
        Apply(bindings_[i], v);
    }
}

namespace {
// Unlike ==, this tells 0 from -0 and finds a NaN equal to itself when the bits match.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void Animator::Apply(Binding& b, const Vector3& v) {
    Transform* t = b.target.get();
    // The part may have been destroyed since the binding; the other parts go on.
    if (!t) return;
    // Most parts hold still most frames (a state's rest, a held pose): setting what the part
    // already has would only mark its subtree moved. Bit for bit, so the part ends the same.
    switch (b.property) {
        case AnimProperty::LocalPosition:
            if (!SameBits(t->localPosition(), v)) t->SetLocalPosition(v);
            break;
        case AnimProperty::LocalScale:
            if (!SameBits(t->localScale(), v)) t->SetLocalScale(v);
            break;
        case AnimProperty::LocalEuler:
            // The transform stores a quaternion, so the angles cannot be compared directly. The
            // last angles written and the rotation they gave are both checked: if other code has
            // turned the part since, the second test fails and the pose is written again.
            if (b.posed && SameBits(b.posedValue, v) && SameBits(t->localRotation(), b.posedRotation)) break;
            t->SetLocalEulerAngles(v);
            b.posed = true;
            b.posedValue = v;
            // Read back after the write because the setter normalizes; a value computed here might
            // differ in its last bits.
            b.posedRotation = t->localRotation();
            break;
    }
}

void Animator::Awake() {
    EnsureHook();
}

// Appended at the end, so an animator enabled by a behaviour during the hook is still stepped in
// that frame.
void Animator::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

// Only stops the stepping; the state, times and values stay, and playing resumes from there once
// enabled again.
void Animator::OnDisable() {
    if (!registered_) return;
    std::erase(Registry(), this);
    registered_ = false;
}

// Covers an animator that goes away while still registered; otherwise the hook would step a
// dangling pointer.
Animator::~Animator() {
    if (registered_) std::erase(Registry(), this);
}

}  // namespace engine
