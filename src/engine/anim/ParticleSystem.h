#pragma once
// CPU particle effects drawn as camera-facing billboards. Each effect keeps a fixed pool of
// particles (its maximum), so playing, emitting and dying never allocate; every effect in view
// draws in one call per blend mode, from a shared sheet of generated particle shapes.
//
// Randomness comes from the effect's own stream: effects never disturb the game's random
// numbers, so a headless race and a drawn one play out alike.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/Material.h"

namespace engine {

struct MinMax {
    float min = 1.0f, max = 1.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// The shapes on the particle sheet.
enum class ParticleShape { SoftDot, Spark, Star, Ring, Smoke, Flash, Square, Bolt };

class ParticleSystem final : public Component {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    enum class EmitShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
    enum class RenderMode { Billboard, Stretched, Horizontal };

    // ---- main ----
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = true;
    float startDelay = 0.0f;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{3.0f};
    MinMax startSize{1.0f};
    MinMax startRotation{0.0f};  // degrees
    MinMax rotationSpeed{0.0f};  // degrees per second
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle picks between the two
    float gravityModifier = 0.0f;        // times 9.81 downwards
    float drag = 0.0f;                   // velocity loss per second (0..)
    bool worldSpace = true;              // particles stay where they were born
    int maxParticles = 64;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;

    // ---- emission ----
    float rateOverTime = 10.0f;  // per second
    std::vector<Burst> bursts;

    // ---- shape ----
    EmitShape shape = EmitShape::Point;
    float radius = 0.5f;
    float angle = 25.0f;  // cone half-angle, degrees
    Vector3 boxSize{1.0f};
    /// Directions random instead of along the shape's normal.
    bool randomDirection = false;
    /// Extra velocity in the effect's local space.
    Vector3 baseVelocity{0.0f};

    // ---- over lifetime ----
    float sizeStart = 1.0f, sizeEnd = 1.0f;  // size multipliers from birth to death
    Color colorEnd = Color(1, 1, 1, 0);      // colour multiplier at death (from white at birth)

    // ---- drawing ----
    ParticleShape sprite = ParticleShape::SoftDot;
    BlendMode blend = BlendMode::Additive;
    RenderMode renderMode = RenderMode::Billboard;
    float lengthScale = 2.0f;  // stretched: length per unit of speed

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Pause() { paused_ = true; }
    /// Emits `count` particles at once.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    /// Still playing or with particles alive.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// Advances the effect (the loop calls it once per frame).
    void Simulate(float dt);

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float rotation;
        float rotationSpeed;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

    static const std::vector<ParticleSystem*>& Active();

private:
    void EmitOne();
    std::vector<Particle> particles_;
    RandomStream random_;
    bool playing_ = false;
    bool stopped_ = false;
    bool paused_ = false;
    float time_ = 0.0f;  // since Play, delay included
    float emitAccumulator_ = 0.0f;
    size_t nextBurst_ = 0;
    int registryIndex_ = -1;
};

}  // namespace engine
