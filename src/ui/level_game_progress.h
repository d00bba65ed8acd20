#pragma once
// The menu's level progress strip: the current chapter's picture and a row of level points with the
// current one pulsing, redrawn for `levelOfGame`. Lives in the main menu for the whole run; the race
// controller redraws it on the way back to the menu and around bonus levels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class GameObject;
class Image;
class LevelProgressLevelPoint;

class LevelGameProgress : public Component {
public:
    int32_t levelsInLocation1 = 4;
    int32_t levelsInLocation2 = 6;
    int32_t levelsInLocation3 = 8;
    int32_t levelsInLocation4 = 10;
    Image* chapterA = nullptr;
    Image* chapterB = nullptr;  // shows the current chapter's picture
    std::string location1;      // chapter pictures, by sprite name
    std::string location2;
    std::string location3;
    std::string location4;
    std::string location5;
    std::vector<LevelProgressLevelPoint*> levelPoints;  // left to right
    Color notpassLevelColor = Color::white;
    Color passLevelColor = Color::white;
    GameObject* content = nullptr;
    Curve softScale;  // pulse of the current point over one cycle
    float timerAnimation = 0;
    int32_t currentActivePoint = 0;
    Vector3 newScale;
    float delta = 0;
    int32_t fullLevelLoc01 = 0;
    int32_t fullLevelLoc02 = 0;
    int32_t fullLevelLoc03 = 0;
    int32_t fullLevelLoc04 = 0;

    static void Describe(Fields<LevelGameProgress>& f);

    void Start() override;
    void Update() override;

    // Redraws the strip for the current `levelOfGame`.
    void UpdateLevelProgress();

    // Which picture, how many points, their size and the current index for a level.
    struct Strip {
        int chapter;  // 1..3: the location picture shown
        int points;
        bool large;
        int current;
    };
    Strip StripFor(int32_t level) const;
};
