/*
 * Plays named clips by writing keyframed values and pictures into the nodes of a subtree. Play and
 * Sample find a clip by name, Update advances the running one by the world clock, and each hands
 * clip and time to Apply. Apply takes its nodes from FindParts, whose lists run in the order of
 * the clip's tracks, so both methods must walk the tracks alike. The running clip is kept as an
 * index, which stays good when the clip list grows.
 */
#include "engine/gfx/Animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Image.h"

namespace engine {

namespace {

float ValueAt(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& from = keys[i - 1];
        const AnimationKey& to = keys[i];
        if (time >= to.time) continue;
        const float span = to.time - from.time;
        const float t = span > 0 ? (time - from.time) / span : 1.0f;
        return from.value + (to.value - from.value) * Evaluate(to.ease, t);
    }
    return keys.back().value;
}

void Set(Node& node, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::PositionX:
            node.SetLocalX(value);
            break;
        case AnimatedProperty::PositionY:
            node.SetLocalY(value);
            break;
        case AnimatedProperty::Rotation:
            node.SetLocalRotation(value);
            break;
        case AnimatedProperty::ScaleX:
            // Scale is set as a pair, so the other axis is read back; ScaleX and ScaleY tracks on
            // one part then keep each other's value.
            node.SetLocalScale({value, node.LocalScale().y});
            break;
        case AnimatedProperty::ScaleY:
            node.SetLocalScale({node.LocalScale().x, value});
            break;
        case AnimatedProperty::Alpha:
            node.SetAlpha(value);
            break;
    }
}

}  // namespace

void Animation::AddClip(AnimationClip clip) {
    partsClip_ = nullptr;  // clips may move or change
    for (AnimationClip& existing : clips_) {
        if (existing.name == clip.name) {
            // The new clip takes the old one's slot, so clip_ stays right and a run in progress
            // goes on with the new contents at the same time_.
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

bool Animation::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

const AnimationClip* Animation::Find(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name, bool loop, std::function<void()> onComplete) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        Log::Warning("Animation: no clip \"" + std::string(name) + "\" on " +
                     (GetNode() ? GetNode()->Name() : std::string("?")));
        return false;
    }
    clip_ = static_cast<int>(clip - clips_.data());
    current_ = clip->name;
    playing_ = true;
    loop_ = loop;
    time_ = 0;
    onComplete_ = std::move(onComplete);
    Apply(*clip, 0);
    return true;
}

void Animation::Stop() {
    playing_ = false;
    onComplete_ = nullptr;
}

void Animation::Sample(std::string_view name, float time) {
    if (const AnimationClip* clip = Find(name)) Apply(*clip, time);
}

void Animation::Update() {
    if (!playing_ || clip_ < 0 || !GetWorld()) return;
    const AnimationClip& clip = clips_[static_cast<size_t>(clip_)];
    time_ += GetWorld()->GetClock().DeltaTime();
    if (time_ < clip.duration) {
        Apply(clip, time_);
        return;
    }
    if (loop_ && clip.duration > 0) {
        // The overshoot carries into the next round: 0.65 in a clip of 0.6 goes on at 0.05. A
        // duration of 0 is kept out because fmod by zero gives NaN; such a clip ends like a single
        // run.
        time_ = std::fmod(time_, clip.duration);
        Apply(clip, time_);
        return;
    }
    time_ = clip.duration;
    Apply(clip, time_);
    // Cleared before the callback runs: a Play inside it sets playing_ again, and clearing
    // afterwards would stop the new clip.
    playing_ = false;
    // The callback may start the next clip, which sets its own.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

Node* Animation::Part(const std::string& name) const {
    Node* self = GetNode();
    if (!self || name.empty()) return self;
    return self->FindDescendant(name, true);
}

void Animation::FindParts(const AnimationClip& clip) {
    // Each frame of a clip needs all its parts; they are looked up again only when a tree
    // or a node's components changed or another clip plays.
    if (partsClip_ == &clip && partsVersion_ == Node::TreeVersion() &&
        partsComponents_ == Node::ComponentVersion())
        return;
    parts_.clear();
    pictures_.clear();
    // A part that isn't found is stored as null rather than skipped, which keeps later indices in
    // step with their tracks.
    for (const PartTrack& track : clip.tracks) parts_.push_back(Part(track.part));
    for (const FrameTrack& track : clip.frames) {
        Node* part = Part(track.part);
        parts_.push_back(part);
        pictures_.push_back(part ? part->GetComponent<Image>() : nullptr);
    }
    partsClip_ = &clip;
    partsVersion_ = Node::TreeVersion();
    partsComponents_ = Node::ComponentVersion();
}

void Animation::Apply(const AnimationClip& clip, float time) {
    FindParts(clip);
    size_t at = 0;
    for (const PartTrack& track : clip.tracks) {
        if (Node* part = parts_[at++]) Set(*part, track.property, ValueAt(track.keys, time));
    }
    for (size_t k = 0; k < clip.frames.size(); ++k) {
        const FrameTrack& track = clip.frames[k];
        Image* image = pictures_[k];
        if (!image || track.frames.empty()) continue;
        // Before the first frame's time the first frame shows; after that, the last listed frame
        // whose time has come.
        const SpriteFrame* shown = &track.frames.front();
        for (const SpriteFrame& frame : track.frames) {
            if (frame.time <= time) shown = &frame;
        }
        if (image->GetTexture() != shown->texture) image->SetTexture(shown->texture);
    }
}

}  // namespace engine
