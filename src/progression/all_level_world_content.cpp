/*
 * Lays out one world's level buttons as a centred grid and keeps their open state and stars up to
 * date. Initialization stores the level count first, because Rows and Height derive from it, then
 * creates the buttons, applies their state through UpdateContent and returns the block's bottom
 * edge for the caller to stack the next item under.
 */
#include "progression/all_level_world_content.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/all_level_button.h"

void AllLevelWorldContent::Describe(Fields<AllLevelWorldContent>& f) {
    f("levelButtonTemplate", &AllLevelWorldContent::levelButtonTemplate);
    f("starOn", &AllLevelWorldContent::starOn);
    f("starOff", &AllLevelWorldContent::starOff);
    f("starColorOn", &AllLevelWorldContent::starColorOn);
    f("starColorOff", &AllLevelWorldContent::starColorOff);
    f("levelsButton", &AllLevelWorldContent::levelsButton);
    f("cellSize", &AllLevelWorldContent::cellSize);
    f("spacing", &AllLevelWorldContent::spacing);
}

// Counts cells that fit in the row, where the last one needs no gap after it. With cells of 200
// and gaps of 25, the rest runs 850, 625, 400, 175, giving 3 columns.
int AllLevelWorldContent::Columns() const {
    int columns = 0;
    const float step = cellSize.x + spacing.x;
    // A step of zero or less would keep the loop from ending. The result is at least 1 because
    // Rows and the grid divide by it.
    if (step <= 0 || cellSize.x <= 0) return 1;
    for (float rest = kRowWidth; rest >= cellSize.x; rest -= step) ++columns;
    return std::max(columns, 1);
}

int AllLevelWorldContent::Rows() const {
    const int columns = Columns();
    // Rounds up so a partly filled last row counts: 20 levels in 3 columns give 22 / 3 = 7 rows.
    return (levelCount_ + columns - 1) / columns;
}

float AllLevelWorldContent::Height() const {
    const int rows = Rows();
    // Gaps lie only between rows: 7 rows take 7 * 200 + 6 * 25 = 1550. No rows give 0, not a
    // negative gap.
    return rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
}

float AllLevelWorldContent::Initialization(int currentLevel, int levelCount, int firstLevelNumber,
                                           const std::vector<int>& stars, float offset) {
    levelCount_ = std::max(levelCount, 0);
    firstLevelNumber_ = firstLevelNumber;
    const int columns = Columns();
    for (int i = 0; i < levelCount_; ++i) {
        const int number = firstLevelNumber + i;
        GameObject* object = Templates::Instantiate(levelButtonTemplate, transform());
        AllLevelButton* button = object ? object->GetComponent<AllLevelButton>() : nullptr;
        if (!button) {
            Log::Error("AllLevelWorldContent-Initialization-template '" + levelButtonTemplate +
                       "' has no AllLevelButton");
            continue;
        }
        object->name = "Level(" + std::to_string(number) + ")";
        button->buttonLevelNumber = number;
        if (button->opened) button->opened->AddListener([button] { button->PressOpenedButton(); });
        if (button->locked) button->locked->AddListener([button] { button->PressClosedButton(); });
        if (button->levelNumber) button->levelNumber->SetText(std::to_string(number));
        // The grid, left to right and top to bottom, in the block's own box.
        if (auto* rect = object->GetComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0, 1};
            rect->pivot = {0, 1};
            rect->sizeDelta = cellSize;
            const float rowWidth = columns * cellSize.x + (columns - 1) * spacing.x;
            // Centres the columns in the block: 3 columns span 650, leaving 100 on each side. The
            // button at i = 4 then sits in column 1, row 1, at x = 325 and y = -225.
            const float left = (kRowWidth - rowWidth) / 2;
            rect->anchoredPosition = {left + (i % columns) * (cellSize.x + spacing.x),
                                      -(i / columns) * (cellSize.y + spacing.y)};
        }
        levelsButton.push_back(button);
    }
    UpdateContent(currentLevel, stars);
    const float height = Height();
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        // With the pivot on the top edge, `offset` is the block's top and the rows hang below it,
        // which makes offset - height its bottom.
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {kRowWidth, height};
        rect->anchoredPosition = {0, offset};
    }
    return offset - height;
}

void AllLevelWorldContent::UpdateContent(int currentLevel, const std::vector<int>& stars) {
    for (size_t i = 0; i < levelsButton.size(); ++i) {
        AllLevelButton* button = levelsButton[i];
        if (!button) continue;
        const int count = i < stars.size() ? stars[i] : 0;
        // The current level opens even without stars, showing three unlit ones; locked buttons
        // keep their star pictures untouched.
        const bool open = button->buttonLevelNumber == currentLevel || count > 0;
        button->SetOpened(open);
        if (open) SetStar(button, count);
    }
}

void AllLevelWorldContent::SetStar(AllLevelButton* button, int count) const {
    if (!button || count < 0 || count > 3) return;
    Image* images[] = {button->star1, button->star2, button->star3};
    for (int i = 0; i < 3; ++i) {
        if (!images[i]) continue;
        const bool on = i < count;
        images[i]->SetSprite(on ? starOn : starOff);
        images[i]->color = on ? starColorOn : starColorOff;
    }
}
