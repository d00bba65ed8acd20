#pragma once
// The long-run car event: a window with a progress bar towards a special car earned by completing
// a number of levels; once reached, one press unlocks and equips a Prize Room body and Prize Room
// wheels, and the event's menu button goes for good. One on the main menu's canvas for the whole
// run; the progress is the level number, so it carries across launches with the progress record.

#include <cstdint>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class GroupProduct;
class GroupsCategory;
class Image;
class ShopCustomizeGroups;
class ShowHideWindowAnimator;
class SystemWindowsManager;
class Text;

class HongqiEvent : public Component {
public:
    // The event car: Prize Room body 3 on Prize Room wheels 1.
    static constexpr int kCarBody = 3;
    static constexpr int kCarWheels = 1;

    ShowHideWindowAnimator* windowsAnimator = nullptr;
    // The queue the window shows through; the scene's first when none is set.
    SystemWindowsManager* windowsManager = nullptr;
    Button* closeButton = nullptr;
    Button* getCarButton = nullptr;
    GameObject* getCarButtonLocked = nullptr;
    GameObject* buttonOnMainScreen = nullptr;
    Image* progressBarFill = nullptr;
    Text* progresBarValue = nullptr;
    Text* progresCountValue = nullptr;
    // The garage's Prize Room body and wheels groups and their categories: the car is granted and
    // equipped through them.
    GroupProduct* groupProductCar = nullptr;
    GroupProduct* groupProductWheels = nullptr;
    GroupsCategory* groupCategoryCar = nullptr;
    GroupsCategory* groupCategoryWheels = nullptr;
    // The garage view, whose upgrade buttons are refreshed when the window closes.
    ShopCustomizeGroups* SCG = nullptr;
    int32_t needLevelToGetCar = 30;

    static void Describe(Fields<HongqiEvent>& f);

    void Start() override;

    virtual void Opened();  // virtual: the race controller's tests count openings
    void Closed();
    void PressGetCarButton();
    void SetProgress();
    void CheckProgress();

    // The car has been taken ("CollectionGetCarHongqi").
    static bool CarTaken();
    // The bar's fill at a level: (level - 1) / needLevelToGetCar held to 0..1.
    static float ProgressFor(int32_t level, int32_t needLevelToGetCar);
};
