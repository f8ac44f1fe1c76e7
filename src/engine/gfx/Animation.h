#pragma once
// Named clips of sprite frames and keyframed parts, played once or looping on a node.
//
//   engine::AnimationClip open{"open", 0.6f};
//   open.frames.push_back({"body", {{0, closed}, {0.25f, opened}}});
//   open.tracks.push_back({"lid", engine::AnimatedProperty::PositionY,
//                          {{0.25f, 0}, {0.5f, 150, engine::Ease::OutBack}}});
//   auto* anim = box->AddComponent<engine::Animation>();
//   anim->AddClip(std::move(open));
//   anim->Play("open", false, [anim] { anim->Play("idle", true); });
//
// Parts are descendants of the node found by name (the node itself for an empty name),
// active or not. A clip sets only what it animates; everything else keeps
// the value the previous clip left. Time is the world's game time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Image;

enum class AnimatedProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Alpha };

// A value at a moment of the clip; ease shapes the way from the previous key to this one.
struct AnimationKey {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// One property of one part over the clip. Before the first key the first value holds,
// after the last key the last.
struct PartTrack {
    std::string part;
    AnimatedProperty property = AnimatedProperty::PositionY;
    std::vector<AnimationKey> keys;
};

// The picture a part's image shows from a moment on.
struct SpriteFrame {
    float time = 0;
    TexturePtr texture;
};

struct FrameTrack {
    std::string part;
    std::vector<SpriteFrame> frames;  // by time
};

struct AnimationClip {
    std::string name;
    float duration = 1;
    std::vector<FrameTrack> frames;
    std::vector<PartTrack> tracks;
};

class Animation : public Component {
  public:
    // A clip of the same name is replaced.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;

    // Starts a clip from its beginning and shows its first moment at once. A looping clip
    // runs until another one starts; a single run ends on its last moment and then calls
    // onComplete once. Starting a clip drops the previous one's callback. Unknown names
    // are logged and change nothing (false).
    bool Play(std::string_view name, bool loop, std::function<void()> onComplete = {});
    void Stop();

    // The clip playing or last played (empty before any), and its time in the current run.
    const std::string& Current() const { return current_; }
    bool IsPlaying() const { return playing_; }
    bool IsLooping() const { return loop_; }
    float Time() const { return time_; }

    // Shows the clip at a moment without playing it (tests, previews).
    void Sample(std::string_view name, float time);

  protected:
    void Update() override;

  private:
    const AnimationClip* Find(std::string_view name) const;
    void Apply(const AnimationClip& clip, float time);
    Node* Part(const std::string& name) const;
    // Fills parts_ with the node of each track of the clip, part tracks first, and
    // pictures_ with the image of each frame track's part.
    void FindParts(const AnimationClip& clip);

    std::vector<AnimationClip> clips_;
    std::string current_;
    int clip_ = -1;  // index into clips_
    bool playing_ = false;
    bool loop_ = false;
    float time_ = 0;
    std::function<void()> onComplete_;
    std::vector<Node*> parts_;
    std::vector<Image*> pictures_;
    const AnimationClip* partsClip_ = nullptr;
    std::uint64_t partsVersion_ = 0;
    std::uint64_t partsComponents_ = 0;
};

}  // namespace engine
