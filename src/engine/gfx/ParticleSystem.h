#pragma once
#include <vector>

#include "engine/gfx/Drawable.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Random;

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 0;
};

// Emission and motion of a particle effect; sizes and speeds in the node's local units,
// angles in degrees counter-clockwise from +x, simulated in the node's space.
struct ParticleSettings {
    TexturePtr texture;  // null: a soft round dot
    float duration = 1;
    bool loop = false;
    float rate = 0;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 300;
    FloatRange lifetime{0.8f, 1.2f};
    FloatRange speed{200, 400};
    FloatRange direction{0, 360};
    FloatRange startSize{16, 24};
    FloatRange endSizeFactor{1, 1};  // size at the end of life as a multiple of the start size
    FloatRange rotation{0, 0};
    FloatRange spin{0, 0};  // degrees per second
    Vec2 gravity{0, -600};
    float drag = 0;       // fraction of the velocity lost per second
    Vec2 emitArea{0, 0};  // particles start anywhere in this rectangle around the pivot
    Color colorA = Color::White();
    Color colorB = Color::White();  // each particle gets a random mix of A and B
    bool fadeOut = true;            // alpha falls to 0 over the life
    bool playOnAwake = false;
};

// Bursts and continuous emitters, good for fireworks and coin showers.
//
//   auto* fx = node->AddComponent<engine::ParticleSystem>();
//   fx->Settings().bursts = {{0, 40}};
//   fx->Settings().texture = assets.GetTexture("Sprites/coin");
//   fx->Play();
class ParticleSystem : public Drawable {
  public:
    // The source of every particle draw (the game's seeded generator); without one a
    // fixed-seed generator is used.
    static void SetRandom(Random* random);

    ParticleSettings& Settings() { return settings_; }
    void Play();
    // Stops emitting; clear also removes the particles in flight.
    void Stop(bool clear = false);
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or with particles still in flight.
    bool IsAlive() const { return playing_ || live_ > 0; }
    size_t ParticleCount() const { return live_; }

    void Draw(DrawContext& context) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Particle {
        Vec2 position;
        // Until its first motion a particle holds its launch direction (radians) and speed
        // here; the velocity is worked out with that motion, as only a draw shows it.
        Vec2 velocity;
        bool launched = false;
        float life = 1;
        float size = 1, endSize = 1;
        float rotation = 0, spin = 0;
        Color color;
    };
    // The particles emitted in one step: they age alike, so one age and their lives in
    // ascending order tell how many have died without visiting them. Members stay in
    // particles_ (in emission order, which is the draw order) until the whole group is over.
    struct Cohort {
        size_t count = 0;
        float age = 0;
        std::vector<float> lives;  // ascending
        size_t dead = 0;           // lives[0, dead) have ended
        size_t moved = 0;          // entries of motion_ already applied to the members
    };
    // One step's motion. Only drawing shows where a particle is, so motion waits here
    // until a draw (or a long backlog) applies it, in the same order and arithmetic as
    // stepping it at once would have.
    struct MotionStep {
        float dt;
        Vec2 gravity;
        float drag;
    };
    void Step(float dt);
    void ApplyMotion();
    void DropEndedCohorts();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<Cohort> cohorts_;
    std::vector<MotionStep> motion_;
    size_t live_ = 0;
    bool cohortOpen_ = false;  // the last cohort was emitted since the last step
    bool playing_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
