#pragma once
// The race's path bar: how far the player (and on opponent levels the opponent) has come from the
// level's start point towards its finish point, drawn as a fill and two markers, and the percentage
// reported when a race is lost. Lives in the permanent scene on the bar; each level's set-up calls
// Init when its scene loads, and the return to the menu calls Reset.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class Image;
class Transform;

class FinishPath : public Component {
public:
    Transform* car = nullptr;
    Transform* bot = nullptr;
    Transform* point = nullptr;
    Transform* pointBot = nullptr;
    Image* progressBar = nullptr;
    float distance = 0;
    // The level's points live in the level scene, which may unload before Reset.
    Weak<GameObject> start;
    Weak<GameObject> finish;
    bool init = false;
    float progress = 0;
    float progressBot = 0;
    float pointPosX = 0;
    float pointPosXBot = 0;
    bool calculateBot = false;

    // The markers run from MarkerLeft to MarkerLeft + MarkerRun in the bar's local units.
    static constexpr float MarkerRun = 740;
    static constexpr float MarkerLeft = -410;

    static void Describe(Fields<FinishPath>& f);

    void Init(Transform* startPoint, Transform* finishPoint, bool bonusLevel, bool forcebot);
    virtual void Reset();
    virtual std::string GetPersentParh() const;

    void Update() override;

private:
    // Moves one vehicle's progress on and places its marker; returns the marker's position.
    static float Follow(const Transform* vehicle, const Transform* startPoint, float length, float& value,
                        Transform* marker);
    void ShowBot(bool show);
};
