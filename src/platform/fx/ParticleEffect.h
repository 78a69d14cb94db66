// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

/// A particle effect on its object: sparkles, water drops, a poured stream.
/// Particles are plain values owned by the effect (no objects), drawn by the
/// renderer with the world sprites at `order`. Units: world units, seconds,
/// degrees (90 = up). Every play() writes "@particles NAME" (the object's
/// name) to the trace. Random choices come from the effect's own generator,
/// seeded from Services::seed and the object's path, so a run with the same
/// seed and frame times replays exactly. Disabling the component (or
/// deactivating its object) stops it and drops its particles.
class ParticleEffect : public Component {
public:
    static const ComponentType& type();

    Image image;                ///< the particle's picture; empty: a small white square
    std::vector<Color> colors;  ///< each particle takes one at random; empty: white
    int order = 0;              ///< render order among the world sprites

    int burst = 0;       ///< particles emitted at once by play()
    float rate = 0;      ///< particles per second while emitting (0: a burst only)
    float duration = 0;  ///< seconds of emission; <= 0: until stop() (when rate > 0)
    bool loop = false;   ///< with duration > 0: emission starts over (burst included)
    bool playOnAwake = false;

    float lifetime = 1;        ///< seconds
    float lifetimeSpread = 0;  ///< each particle's lifetime is lifetime ± this
    float speed = 1;           ///< world units per second at birth
    float speedSpread = 0;     ///< ± units per second
    float direction = 90;      ///< degrees, 0 = right, 90 = up
    float spread = 0;          ///< width of the cone of directions, degrees (360: all round)
    float radius = 0;          ///< particles are born anywhere within this distance
    float gravity = 0;         ///< added to the vertical speed, units/s² (negative: falls)
    float startSize = 1, endSize = 1;  ///< scale of the image's natural size over the life
    bool fadeOut = false;              ///< alpha falls to 0 over the life
    float fadeIn = 0;                  ///< fraction of the life over which alpha rises from 0
    float spin = 0;                    ///< degrees per second, each particle ± at random
    bool randomRotation = false;       ///< each particle starts at a random angle
    /// Particles move with the emitter (its position, turn and scale). Off:
    /// they live in the world, so a moving shower leaves its water behind.
    bool localSpace = false;
    int maxParticles = 200;  ///< emission beyond this many live particles is dropped

    struct Particle {
        Vec2 pos, vel;  ///< world units (local to the emitter with localSpace)
        float age = 0, life = 1;
        float angle = 0, spin = 0;  ///< degrees, degrees per second
        std::uint16_t color = 0;    ///< index into colors
    };

    /// Starts emitting: `burst` particles at once, then `rate` per second.
    /// Ignored (and not traced) on an inactive object or a disabled component.
    /// Also plays the effects below the object (the nearest one down each
    /// branch, which passes it on), so one name starts a compound effect.
    void play();
    /// No new particles; the live ones finish their lives. Also reaches the
    /// effects below, as play() does.
    void stop();
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    /// Drops every live particle at once.
    void clear() { particles_.clear(); }

    const std::vector<Particle>& particles() const { return particles_; }
    /// Particles emitted since the component was made.
    std::uint64_t emitted() const { return emitted_; }
    /// Where a particle is in the world.
    Vec2 worldPosition(const Particle& p) const;
    /// Its scale and alpha now (the size multiplies the image's natural size).
    float sizeOf(const Particle& p) const;
    float alphaOf(const Particle& p) const;

    void awake() override;
    void update(float dt) override;
    void onDisable() override;

private:
    void emit(int count);
    template <class Fn>
    void forEffectsBelow(const GameObject& object, Fn fn);
    float random01();
    float randomSigned() { return random01() * 2 - 1; }

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0;
    double owed_ = 0;  // particles due but not yet emitted (the fraction of the next)
    std::uint64_t emitted_ = 0;
    std::uint64_t rng_ = 0;
    bool seeded_ = false;
};

}  // namespace hs
