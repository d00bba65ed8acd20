/*
 * Advances one clip at a time and writes its curve values into transforms and alphas. Awake fills
 * a list of loaded clips, which Find searches before it asks the shared clip cache. Play stores
 * the result in playing_, zeroes the clock and samples at once; Update then moves the clock and
 * samples each frame until a once-clip ends or Stop drops the pointer. Sample does the writing and
 * does nothing without a playing clip.
 */
#include "platform/ui/animation.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

void Animation::Describe(Fields<Animation>& f) {
    f("clip", &Animation::clip);
    f("clips", &Animation::clips);
    f("playAutomatically", &Animation::playAutomatically);
    f("unscaledTime", &Animation::unscaledTime);
    f.Method("Play", &Animation::Play);
    f.Method("Stop", &Animation::Stop);
}

void Animation::Awake() {
    // A name that fails to load is simply left out, so a later Play of it goes through
    // AnimationClip::Load again and logs again.
    for (const std::string& name : clips)
        if (auto c = AnimationClip::Load(name)) loaded_.push_back(std::move(c));
}

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

// loaded_ keeps its own references, so a clip registered again under the same name after Awake is
// not picked up here.
std::shared_ptr<const AnimationClip> Animation::Find(const std::string& name) {
    for (const auto& c : loaded_)
        if (c->name == name) return c;
    return AnimationClip::Load(name);
}

bool Animation::Play(const std::string& name) {
    auto found = Find(name);
    // Returning before playing_ is touched lets a clip that is already running go on.
    if (!found) {
        Log::Error("Animation on '" + gameObject()->Path() + "': no clip '" + name + "'");
        return false;
    }
    playing_ = std::move(found);
    time_ = 0;
    Sample(0);
    return true;
}

void Animation::Stop() { playing_.reset(); }

void Animation::Update() {
    if (!playing_) return;
    time_ += unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // The end pose is applied before playing_ is dropped, because Sample needs the clip. time_
    // keeps its overshoot, such as 0.52 for a clip of 0.5 s.
    if (playing_->wrap == AnimationWrap::Once && time_ >= playing_->length) {
        Sample(playing_->length);
        playing_.reset();
        return;
    }
    if (playing_->wrap == AnimationWrap::Loop && playing_->length > 0) time_ = Mathf::Repeat(time_, playing_->length);
    Sample(time_);
}

void Animation::Sample(float seconds) {
    if (!playing_) return;
    const AnimationClip& c = *playing_;
    float t = c.wrap == AnimationWrap::Loop && c.length > 0 ? Mathf::Repeat(seconds, c.length)
                                                          : Mathf::Clamp(seconds, 0, c.length);
    // Channels a clip leaves alone keep their values; each target is read once and written once.
    struct Pose {
        Transform* transform;
        Vector3 position, euler, scale;
        bool moved = false, turned = false, scaled = false;
    };
    std::vector<Pose> poses;
    // The returned reference may dangle after the next push_back, so each case finishes with it
    // before another track is handled.
    auto poseOf = [&](Transform* target) -> Pose& {
        for (Pose& p : poses)
            if (p.transform == target) return p;
        poses.push_back({target, target->localPosition(), target->localEulerAngles(), target->localScale()});
        return poses.back();
    };
    for (const AnimationTrack& track : c.tracks) {
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target) continue;
        float v = track.curve.Evaluate(t);
        switch (track.property) {
            case AnimationProperty::Position: {
                Pose& p = poseOf(target);
                p.position[track.axis] = v;
                p.moved = true;
                break;
            }
            case AnimationProperty::Rotation: {
                Pose& p = poseOf(target);
                p.euler[track.axis] = v;
                p.turned = true;
                break;
            }
            case AnimationProperty::Scale: {
                Pose& p = poseOf(target);
                p.scale[track.axis] = v;
                p.scaled = true;
                break;
            }
            case AnimationProperty::GraphicAlpha:
                if (Graphic* g = target->gameObject()->GetComponent<Graphic>()) g->color.a = v;
                break;
            case AnimationProperty::GroupAlpha:
                if (CanvasGroup* g = target->gameObject()->GetComponent<CanvasGroup>()) g->alpha = v;
                break;
        }
    }
    // Two tracks for position.x and position.y end in one SetLocalPosition; a channel without its
    // flag is not written at all.
    for (const Pose& p : poses) {
        if (p.moved) p.transform->SetLocalPosition(p.position);
        if (p.turned) p.transform->SetLocalEulerAngles(p.euler);
        if (p.scaled) p.transform->SetLocalScale(p.scale);
    }
}
