#pragma once
// The main-menu button of the car event: opens its window and shows how far the player is towards
// the event car, by level. Lives on the button's object in the main menu; the race controller calls
// UpdateProgress after each level. Once the event car is owned the button hides for good.

#include <cstdint>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class GameObject;
class Image;
class Text;

class GeneralButton_Offer : public Component {
public:
    GameObject* windowOffer = nullptr;
    Button* button = nullptr;  // found on this object when the component starts
    Image* progressBarFill = nullptr;
    Text* progresBarValue = nullptr;
    bool access = false;
    int32_t needLevelToGetCar = 30;

    static void Describe(Fields<GeneralButton_Offer>& f);

    void Start() override;

    // Opens the car-event window, or writes the missing window's error line.
    void PressButton();
    // Bar and percentage for the current level; hides the button once the event car is unlocked.
    void UpdateProgress();
    // The bar's fill for a level: (level - 1) / needLevelToGetCar clamped to 0..1.
    static float ProgressFor(int32_t level, int32_t needLevelToGetCar);
};
