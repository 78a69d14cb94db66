// SPDX-License-Identifier: MIT
#include "platform/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/log/Trace.h"

namespace hs {

// Simulates a capped pool of particles and works out how each should look. play() seeds the
// generator once, emits the burst and sets the emission state; update() ages and moves the live
// particles, then emits what the rate owes and handles the end of a duration. Position, size and
// opacity are derived on request from a particle's stored state. Random values come from one
// generator, so the order of draws decides how a run replays.
const ComponentType& ParticleEffect::type() {
    using P = ParticleEffect;
    static const ComponentType t = ComponentType::make<P>("ParticleEffect")
                                       .field("image", &P::image)
                                       .field("colors", &P::colors)
                                       .field("order", &P::order)
                                       .field("burst", &P::burst)
                                       .field("rate", &P::rate)
                                       .field("duration", &P::duration)
                                       .field("loop", &P::loop)
                                       .field("playOnAwake", &P::playOnAwake)
                                       .field("lifetime", &P::lifetime)
                                       .field("lifetimeSpread", &P::lifetimeSpread)
                                       .field("speed", &P::speed)
                                       .field("speedSpread", &P::speedSpread)
                                       .field("direction", &P::direction)
                                       .field("spread", &P::spread)
                                       .field("radius", &P::radius)
                                       .field("gravity", &P::gravity)
                                       .field("startSize", &P::startSize)
                                       .field("endSize", &P::endSize)
                                       .field("fadeOut", &P::fadeOut)
                                       .field("fadeIn", &P::fadeIn)
                                       .field("spin", &P::spin)
                                       .field("randomRotation", &P::randomRotation)
                                       .field("localSpace", &P::localSpace)
                                       .field("maxParticles", &P::maxParticles)
                                       .op("play", &P::play)
                                       .op("stop", &P::stop);
    return t;
}

void ParticleEffect::awake() {
    // The whole budget up front: update() never allocates.
    particles_.reserve(std::size_t(std::max(maxParticles, 0)));
    if (playOnAwake) play();
}

template <class Fn>
void ParticleEffect::forEffectsBelow(const GameObject& object, Fn fn) {
    // The search stops at the first effect on each branch, since that effect's own play() or
    // stop() covers what lies below it. Descending further here would reach deeper effects more
    // than once.
    for (GameObject* child : object.children()) {
        if (auto* e = child->get<ParticleEffect>())
            fn(*e);  // which passes it on to its own children
        else
            forEffectsBelow(*child, fn);
    }
}

// Live particles are kept, so playing again adds a burst on top of them, up to the cap. A disabled
// effect returns before reaching its children, so they do not play either.
void ParticleEffect::play() {
    if (!activeAndEnabled()) return;
    world().trace().line("@particles " + gameObject().name());
    if (!seeded_) {
        // The run's seed and the object's path: effects differ from each
        // other, and each replays the same way under the same seed.
        std::uint64_t h = 1469598103934665603ull;
        // The cast to an unsigned byte gives non-ASCII names the same hash whether char is signed
        // or not.
        for (char c : gameObject().path()) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
        rng_ = h ^ (std::uint64_t(world().services().seed) * 0x9e3779b97f4a7c15ull);
        if (rng_ == 0) rng_ = 0x9e3779b97f4a7c15ull;  // the generator's one dead state
        seeded_ = true;
    }
    // A looping effect with rate 0 must still count as emitting, because update() repeats its
    // burst only then. A single burst with rate 0 needs no further emission.
    emitting_ = rate > 0 || (loop && duration > 0);
    elapsed_ = 0;
    owed_ = 0;
    emit(burst);
    forEffectsBelow(gameObject(), [](ParticleEffect& e) { e.play(); });
}

// Particles already in flight are left to live out their time; only new ones cease.
void ParticleEffect::stop() {
    emitting_ = false;
    owed_ = 0;
    forEffectsBelow(gameObject(), [](ParticleEffect& e) { e.stop(); });
}

void ParticleEffect::onDisable() {
    // Only this one: the effects below are disabled along with their objects, or not at all.
    emitting_ = false;
    owed_ = 0;
    clear();
}

float ParticleEffect::random01() {
    // xorshift64*: tiny, fast, and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The shift leaves the top 24 bits, which a float holds exactly, so the result can reach 0 but
    // stays below 1.
    return float((rng_ * 2685821657736338717ull) >> 40) / float(1 << 24);
}

void ParticleEffect::emit(int count) {
    const std::size_t cap = std::size_t(std::max(maxParticles, 0));
    if (count <= 0 || particles_.size() >= cap) return;
    if (particles_.capacity() < cap) particles_.reserve(cap);  // maxParticles grew
    // Trims the request to the free room: with a cap of 100 and 95 alive, asking for 20 emits 5.
    // The rest are dropped, not postponed.
    count = int(std::min(std::size_t(count), cap - particles_.size()));

    Vec2 origin;
    float turn = 0;  // degrees the emitter's directions are turned by
    // In world space the emitter's place and rotation are baked in at birth, so later moves leave
    // the particle behind. In local space both stay zero here and worldPosition() applies the
    // transform.
    if (!localSpace) {
        const GameObject& o = gameObject();
        origin = o.position().xy();
        turn = o.rotation().z;
    }
    for (int i = 0; i < count; ++i) {
        Particle p;
        float r = 0, a = 0;
        if (radius > 0) {
            // A draw of 0.25 gives half the radius, which encloses a quarter of the disc's area.
            r = radius * std::sqrt(random01());  // even over the disc
            a = random01() * 2 * kPi;
        }
        p.pos = origin + Vec2{r * std::cos(a), r * std::sin(a)};
        const float dir = (direction + turn + randomSigned() * spread * 0.5f) * kDegToRad;
        // Clamped at 0 so that a large speedSpread cannot send a particle backwards.
        const float v = std::max(0.0f, speed + randomSigned() * speedSpread);
        p.vel = {v * std::cos(dir), v * std::sin(dir)};
        // The floor also keeps the divisions by life in sizeOf() and alphaOf() away from zero.
        p.life = std::max(0.01f, lifetime + randomSigned() * lifetimeSpread);
        p.angle = randomRotation ? random01() * 360 : 0;
        p.spin = spin * randomSigned();
        // Stores an index, not a colour: with 3 colours a draw of 0.5 gives 1. With fewer than two
        // colours no number is drawn, so changing the list also shifts the random values that
        // follow.
        p.color = colors.size() > 1
                      ? std::uint16_t(std::min<std::size_t>(
                            std::size_t(random01() * float(colors.size())), colors.size() - 1))
                      : 0;
        particles_.push_back(p);
    }
    emitted_ += std::uint64_t(count);
}

// Survivors are packed towards the front in place; kept never passes i, so no unread particle is
// overwritten. Emission comes after ageing, so new particles are first moved in the next update.
void ParticleEffect::update(float dt) {
    // Age and move the live ones, keeping their order (no popping on top).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        // Velocity changes before position, so this step already moves with the new speed.
        p.vel.y += gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
        // Wraps into one turn from either side: 725 becomes 5, and -30 becomes 330 because floor
        // gives -1.
        if (p.angle >= 360 || p.angle < 0) p.angle -= 360 * std::floor(p.angle / 360);
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (!emitting_) return;
    elapsed_ += dt;
    owed_ += double(rate) * double(dt);
    // The small allowance keeps 10 per second over 60 steps of 1/60 s at 10.
    const int due = int(std::floor(owed_ + 1e-6));
    // The fraction carries over: at 100 per second and dt 0.016, 1.6 is owed, one is emitted and
    // 0.6 remains, so the next step reaches 2.2 and emits two.
    owed_ -= due;
    emit(due);
    if (duration > 0 && elapsed_ >= duration - 1e-6f) {
        if (loop) {
            // Subtracting keeps the overshoot, so loops do not drift: with duration 1, an elapsed
            // 1.01 restarts at 0.01. At most one burst repeats per update, however long dt is.
            elapsed_ -= duration;
            emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

Vec2 ParticleEffect::worldPosition(const Particle& p) const {
    // Local particles are transformed at the time of asking, so they follow the emitter as it
    // moves.
    if (!localSpace) return p.pos;
    return gameObject().toWorld({p.pos.x, p.pos.y, 0}).xy();
}

float ParticleEffect::sizeOf(const Particle& p) const {
    return lerp(startSize, endSize, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

float ParticleEffect::alphaOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // The index is clamped again because the colour list may have shrunk since the particle was
    // born. An empty list means fully opaque.
    float a = colors.empty() ? 1.0f : colors[std::min<std::size_t>(p.color, colors.size() - 1)].a;
    // fadeIn is a fraction of the lifetime, and both fades multiply: with fadeIn 0.2 at t = 0.1
    // the factor is 0.5, and fadeOut brings it to 0.45.
    if (fadeIn > 0 && t < fadeIn) a *= t / fadeIn;
    if (fadeOut) a *= 1 - t;
    return a;
}

}  // namespace hs
