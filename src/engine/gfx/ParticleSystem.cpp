/*
 * Simulates particles in cohorts, groups born between two steps that share one age, and puts off
 * their motion until it is needed. Step ages the cohorts, counts deaths and logs the step's time,
 * gravity and drag; ApplyMotion replays that log when Draw runs or the log grows long. The
 * particles lie in one array in cohort order, so a cohort's range starts at the sum of the counts
 * before it. Adding or removing particles must keep that order, the counts and live_ in agreement.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/ShapeTextures.h"

namespace engine {
namespace {

Random* g_random = nullptr;

Random& Rng() {
    // The fixed seed makes the fallback sequence repeat from run to run. A generator given to
    // SetRandom is borrowed, so it must outlive its use here.
    static Random fallback(0x5eed);
    return g_random ? *g_random : fallback;
}

float Pick(const FloatRange& r) {
    // A range of a single value draws no random number, so it does not advance the shared
    // sequence.
    return r.min == r.max ? r.min : Rng().Range(r.min, r.max);
}

constexpr float kRadians = std::numbers::pi_v<float> / 180;
// Steps of motion kept for an effect that is not drawn, about four seconds at 60 frames.
constexpr size_t kMaxPendingMotion = 256;

}  // namespace

void ParticleSystem::SetRandom(Random* random) {
    g_random = random;
}

void ParticleSystem::Awake() {
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::Play() {
    SetUpdateIdle(false);
    playing_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Step walks the bursts with one index and stops at the first that is not yet due, so they
    // must be in time order.
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // A burst at time 0 shows in the frame Play is called from.
    Step(0);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (!clear) return;
    particles_.clear();
    cohorts_.clear();
    motion_.clear();
    live_ = 0;
}

void ParticleSystem::Emit(int count) {
    const ParticleSettings& s = settings_;
    if (count <= 0 || static_cast<int>(live_) >= s.maxParticles) return;
    SetUpdateIdle(false);
    // Emissions between two steps join one cohort. The empty test is needed because Stop with
    // clear removes the cohorts but leaves the flag set.
    if (!cohortOpen_ || cohorts_.empty()) {
        cohorts_.emplace_back();
        // Steps already logged happened before these particles existed; with 10 pending, their
        // replay starts at the eleventh.
        cohorts_.back().moved = motion_.size();
        cohortOpen_ = true;
    }
    Cohort& cohort = cohorts_.back();
    const size_t room = static_cast<size_t>(std::min(count, s.maxParticles - static_cast<int>(live_)));
    particles_.reserve(particles_.size() + room);
    cohort.lives.reserve(cohort.lives.size() + room);
    for (int i = 0; i < count && static_cast<int>(live_) < s.maxParticles; ++i) {
        Particle p;
        p.position = {Rng().Range(-0.5f, 0.5f) * s.emitArea.x, Rng().Range(-0.5f, 0.5f) * s.emitArea.y};
        const float angle = Pick(s.direction) * kRadians, speed = Pick(s.speed);
        // Holds angle and speed, not x and y, until ApplyMotion launches the particle, so one that
        // is never moved costs no sine or cosine.
        p.velocity = {angle, speed};
        // The floor keeps Draw's division by life away from zero.
        p.life = std::max(0.01f, Pick(s.lifetime));
        p.size = Pick(s.startSize);
        p.endSize = p.size * Pick(s.endSizeFactor);
        p.rotation = Pick(s.rotation);
        p.spin = Pick(s.spin);
        p.color = Color::Lerp(s.colorA, s.colorB, Rng().Range(0.0f, 1.0f));
        particles_.push_back(p);
        cohort.lives.push_back(p.life);
        ++cohort.count;
        ++live_;
    }
    // Step counts deaths with a single cursor over ascending lifetimes. The list is separate from
    // the particles, whose order does not change.
    std::sort(cohort.lives.begin(), cohort.lives.end());
}

void ParticleSystem::Update() {
    Step(GetWorld()->GetClock().DeltaTime());
    // Stopped with nothing in flight, a step changes nothing until Play or Emit.
    SetUpdateIdle(!playing_ && cohorts_.empty());
}

void ParticleSystem::Step(float dt) {
    const ParticleSettings& s = settings_;
    cohortOpen_ = false;
    if (!cohorts_.empty()) {
        // Gravity and drag are copied with the step, so changing the settings later does not alter
        // motion still waiting. Particles emitted further down are not moved by this step.
        motion_.push_back({dt, s.gravity, s.drag});
        bool ended = false;
        for (Cohort& c : cohorts_) {
            c.age += dt;
            // With lifetimes 0.5, 0.8 and 1.2, an age of 0.9 brings dead to 2 without looking at
            // the particles.
            while (c.dead < c.lives.size() && c.lives[c.dead] <= c.age) {
                ++c.dead;
                --live_;
            }
            ended = ended || c.dead == c.count;
        }
        if (ended) DropEndedCohorts();
        if (cohorts_.empty()) {
            motion_.clear();
        } else if (motion_.size() >= kMaxPendingMotion) {
            ApplyMotion();
        }
    }
    if (!playing_) return;

    elapsed_ += dt;
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= elapsed_)
        Emit(s.bursts[nextBurst_++].count);
    if (s.rate > 0) {
        // The fraction carries over between steps: a rate of 30 at 1/60 s adds 0.5 each time, so
        // one particle appears every second step.
        emitDebt_ += s.rate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
    }
    if (elapsed_ >= s.duration) {
        if (s.loop) {
            // Keeps the overshoot so loops do not drift: a duration of 2 reached at 2.1 restarts
            // at 0.1. The floor avoids a remainder by zero.
            elapsed_ = std::fmod(elapsed_, std::max(s.duration, 0.001f));
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::ApplyMotion() {
    size_t at = 0;
    for (Cohort& c : cohorts_) {
        for (size_t i = at; i < at + c.count; ++i) {
            Particle& p = particles_[i];
            if (p.life <= c.age) continue;  // ended: never drawn again
            if (!p.launched && c.moved < motion_.size()) {
                const float angle = p.velocity.x, speed = p.velocity.y;
                p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
                p.launched = true;
            }
            for (size_t k = c.moved; k < motion_.size(); ++k) {
                const MotionStep& m = motion_[k];
                p.velocity += m.gravity * m.dt;
                // Clamped so that strong drag stops a particle but cannot reverse it: drag 5 over
                // 0.3 s would otherwise give a factor of -0.5.
                if (m.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - m.drag * m.dt);
                p.position += p.velocity * m.dt;
                p.rotation += p.spin * m.dt;
            }
        }
        // The log is emptied below, so each cohort's next replay starts at its beginning.
        c.moved = 0;
        at += c.count;
    }
    motion_.clear();
}

void ParticleSystem::DropEndedCohorts() {
    size_t at = 0;
    for (size_t i = 0; i < cohorts_.size();) {
        const size_t count = cohorts_[i].count;
        if (cohorts_[i].dead == count) {
            const auto first = particles_.begin() + static_cast<std::ptrdiff_t>(at);
            // The position stays put after an erase because the next cohort slides into it. With
            // counts 3, 2 and 4 and the middle one ended, items 3 and 4 go and the last cohort
            // then starts at 3.
            particles_.erase(first, first + static_cast<std::ptrdiff_t>(count));
            cohorts_.erase(cohorts_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            at += count;
            ++i;
        }
    }
}

void ParticleSystem::Draw(DrawContext& context) {
    if (live_ == 0) return;
    const Node& node = *GetNode();
    const Color tint = node.DrawColor();
    if (tint.a <= 0) return;
    // Comes after the early returns, so a fully transparent effect leaves its motion pending.
    ApplyMotion();
    const Affine m = context.LocalToDesign(node);
    Mesh mesh;
    size_t at = 0;
    for (const Cohort& cohort : cohorts_) {
        const size_t end = at + cohort.count;
        for (; at < end; ++at) {
            const Particle& p = particles_[at];
            if (p.life <= cohort.age) continue;
            const float t = std::clamp(cohort.age / p.life, 0.0f, 1.0f);
            const float half = (p.size + (p.endSize - p.size) * t) / 2;
            Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
            if (settings_.fadeOut) c.a *= 1 - t;
            if (c.a <= 0 || half <= 0) continue;
            const float rad = p.rotation * kRadians;
            const Vec2 ax{std::cos(rad) * half, std::sin(rad) * half};
            // A quarter turn of ax with the same length, which keeps the rotated quad square.
            const Vec2 ay{-ax.y, ax.x};
            const int tl = mesh.AddVertex(m.Apply(p.position - ax + ay), c, {0, 0});
            const int tr = mesh.AddVertex(m.Apply(p.position + ax + ay), c, {1, 0});
            const int br = mesh.AddVertex(m.Apply(p.position + ax - ay), c, {1, 1});
            const int bl = mesh.AddVertex(m.Apply(p.position - ax - ay), c, {0, 1});
            mesh.AddTriangle(tl, tr, br);
            mesh.AddTriangle(tl, br, bl);
        }
    }
    // Held in a local so that the shared texture stays alive through Submit.
    const TexturePtr dot = settings_.texture ? nullptr : SoftDotTexture();
    mesh.Submit(context.renderer, settings_.texture ? settings_.texture.get() : dot.get());
}

}  // namespace engine
