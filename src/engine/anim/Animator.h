#pragma once
// Models with named-trigger state machines whose states are procedural poses.
//
// A controller (shared by every model of a kind) holds parameters (triggers, bools, floats,
// ints), states and transitions. A state plays a clip: key-framed local positions, rotations
// (Euler degrees) and scales of the model's parts, addressed by path from the animated object
// ("Driver/Body/ArmL"). A transition fires when its conditions hold (a trigger it waits for is
// then consumed) and blends the poses over its duration. Parts that a clip does not key keep
// their rest pose (as they stood when the animator bound them).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Animator;
class Transform;

enum class AnimProperty { LocalPosition, LocalEuler, LocalScale };

struct Keyframe {
    float time = 0.0f;
    Vector3 value{0.0f};
};

struct AnimationChannel {
    std::string path;  // from the animated object; "" is the object itself
    AnimProperty property = AnimProperty::LocalEuler;
    std::vector<Keyframe> keys;  // ascending time
    /// Eased between keys (zero slopes at each key) rather than straight.
    bool smooth = true;
    Vector3 Sample(float time) const;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 1.0f, bool loop = true)
        : name(std::move(name)), length(length), loop(loop) {}
    std::string name;
    float length;  // seconds
    bool loop;
    std::vector<AnimationChannel> channels;
    /// Adds a key (creating the channel); returns the clip for chaining.
    AnimationClip& Key(std::string_view path, AnimProperty property, float time, const Vector3& value);
    const AnimationChannel* Find(std::string_view path, AnimProperty property) const;
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f;  // 1 per clip length played (grows past 1 on loops)
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

/// Behaviour attached to a state: hears when the state is entered and left.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
};

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.15f;  // seconds of blending
    /// Also waits until the source state played this share of its clip (no conditions: fires
    /// by itself then).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}
    std::string name;

    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    void AddTrigger(std::string name) { AddParameter(std::move(name), AnimatorParameterType::Trigger); }
    /// Returns the state's index; the first state added is the default.
    int AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
    int FindState(std::string_view name) const;
    AnimatorTransition& AddTransition(int from, int to, std::string_view trigger = {},
                                      float duration = 0.15f);
    /// The state plays to its end, then moves on.
    AnimatorTransition& AddExitTransition(int from, int to, float exitTime = 1.0f, float duration = 0.2f);
    void AddBehaviour(int state, std::function<std::unique_ptr<StateMachineBehaviour>()> factory);

    struct Parameter {
        std::string name;
        int hash;
        AnimatorParameterType type;
        float defaultValue;
    };
    struct State {
        std::string name;
        int hash;
        AnimationClipPtr clip;
        float speed;
        std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
    };
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

class Animator final : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    /// Playback speed of the whole machine.
    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Jumps to a state at once (no blend).
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    const std::string& currentStateName() const;

    template <typename T>
    T* GetBehaviour() const {
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.second.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.second.get())) out.push_back(t);
        }
        return out;
    }

    /// Finds the animated parts again and takes their present pose as the rest pose.
    void Rebind();
    /// Advances the machine and poses the model (the loop does this once per frame).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    struct Binding {
        std::string path;
        AnimProperty property;
        Ref<Transform> target;
        Vector3 rest{0.0f};
        // What the last pose gave the part: a pose that gives it the same again leaves it be.
        bool posed = false;
        Vector3 posedValue{0.0f};
        Quaternion posedRotation{1, 0, 0, 0};
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds into the clip
    };
    int ParamIndex(std::string_view name) const;
    /// The parameter index of condition `c` of transition `t`.
    int ConditionParam(size_t t, size_t c) const;
    AnimatorStateInfo Info(const Playing& p) const;
    void Enter(int state, float duration);
    bool ConditionsHold(size_t transition, const Playing& p) const;
    void Pose();
    void Apply(Binding& b, const Vector3& v);

    AnimatorControllerPtr controller_;
    std::vector<float> values_;  // parameter values; triggers: 1 set, 0 not
    std::vector<Binding> bindings_;
    // Looked up when the animator binds (SetController, Rebind), not by name every frame: the
    // channel of each state's clip for each binding (channels_[state * bindings + binding], null
    // where the clip does not key the part), and the parameter of each transition's conditions
    // (conditionParams_[conditionStart_[transition] + condition]).
    std::vector<const AnimationChannel*> channels_;
    std::vector<int> conditionParams_;
    std::vector<size_t> conditionStart_;
    // Which transition fires is a matter of the state and the parameter values alone, unless a
    // transition that can leave the state waits for an exit time (timedExits_, by state). A step
    // that found none remembers the state and valuesVersion_; the same again finds none again.
    std::vector<bool> timedExits_;
    size_t transitionsBound_ = 0;
    uint64_t valuesVersion_ = 0;  // bumps with every change of values_
    int settledState_ = -1;
    uint64_t settledVersion_ = 0;
    std::vector<std::pair<int, std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // by state
    Playing current_, previous_;
    float blend_ = 1.0f, blendDuration_ = 0.0f;
    bool registered_ = false;
    bool bound_ = false;
};

}  // namespace engine
