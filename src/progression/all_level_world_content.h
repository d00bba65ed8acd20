#pragma once
// One world of the level map: a grid block of level buttons, made from the button template when
// the map is built, each open (the current level, or one with stars) with its stars, or locked.
// Made from the map's world template by AllLevelContent; lives with the map.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class AllLevelButton;
class Image;

class AllLevelWorldContent : public Component {
public:
    // The block's width; the grid fits as many columns as this holds.
    static constexpr float kRowWidth = 850;

    std::string levelButtonTemplate;
    std::string starOn;
    std::string starOff;
    Color starColorOn = Color::white;
    Color starColorOff{1, 1, 1, 0.35f};
    std::vector<AllLevelButton*> levelsButton;
    // The grid layout carried by the block: one cell's size and the gaps between cells.
    Vector2 cellSize{200, 200};
    Vector2 spacing{25, 25};

    static void Describe(Fields<AllLevelWorldContent>& f);

    // Builds the block's buttons for levels firstLevelNumber .. firstLevelNumber + levelCount - 1
    // (counting from 1 across all worlds), places the block with its top at `offset`, and returns
    // the position under it. `stars` holds this world's levels' star counts, in order.
    float Initialization(int currentLevel, int levelCount, int firstLevelNumber, const std::vector<int>& stars,
                         float offset);
    // Re-applies the open or locked face and the stars of every button.
    void UpdateContent(int currentLevel, const std::vector<int>& stars);
    // 0 to 3 stars light that many; any other count leaves the pictures as they were.
    void SetStar(AllLevelButton* button, int count) const;

    int Columns() const;
    int Rows() const;
    float Height() const;

private:
    int levelCount_ = 0;
    int firstLevelNumber_ = 1;
};
