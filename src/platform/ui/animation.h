#pragma once
// Plays named AnimationClips on its object and the objects below it: Play restarts a clip from its
// start, Stop leaves the pose where it is. Sampled in Update with the scaled frame time, or the
// unscaled one when asked (pause menus). Placed by scenes and templates; one clip at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/animation_clip.h"

class Animation : public Component {
public:
    std::string clip;                // the default clip
    std::vector<std::string> clips;  // loaded when the component wakes, so a missing file shows early
    bool playAutomatically = false;
    bool unscaledTime = false;

    static void Describe(Fields<Animation>& f);

    // Restarts `name` from its start (applied at once); false, with an error line, when unknown.
    bool Play(const std::string& name);
    bool PlayDefault() { return Play(clip); }
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
    // Seconds into the playing clip.
    float time() const { return time_; }

    // Applies the playing clip at `seconds` (wrapped as the clip says) without changing the clock.
    void Sample(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<const AnimationClip> Find(const std::string& name);

    std::vector<std::shared_ptr<const AnimationClip>> loaded_;
    std::shared_ptr<const AnimationClip> playing_;
    float time_ = 0;
};
