#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class ConditionSystem;
class GroupButton;
class GroupPoints;
class GroupsCategory;
class Text;

// The garage view: the category strip on screen with its arrows, page dots, group title and unlock
// panels. In the garage window; it sets its categories and panels up when it starts, whether or not
// the window is open, and lives as long as the window.
class ShopCustomizeGroups : public Component {
public:
    Text* title = nullptr;
    std::vector<GroupsCategory*> groupsCategory;
    Button* buttonLeft = nullptr;
    Button* buttonRight = nullptr;
    GroupPoints* groupsPoint = nullptr;
    ConditionSystem* conditionSystem = nullptr;
    int currentIDgroupCategory = 0;

    static void Describe(Fields<ShopCustomizeGroups>& f);

    void Start() override;
    // Draws the next product picture not yet drawn, one a frame, so no frame carries them all.
    void Update() override;

    void SetGroupCategory(int IDgroupCategory);
    // virtual: the race controller's tests stand in for it.
    virtual void UpdateButtonUpgrade(int categoryIDD);
    void SetTitle(int activeGroupID);
    void GetRandomProduct();
    void SetNewConditions();
    void SetActivePointGroup();
    void SetInteractableButtons(bool leftAccess, bool rightAccess);
    void WindowsIsOpening();
    void WindowsIsClosed();
    void PressButtonLeft();
    void PressButtonRight();

    GroupsCategory* CategoryAt(int category) const;
    GroupsCategory* ShownCategory() const { return CategoryAt(currentIDgroupCategory); }
    // Set up once when the view starts; also called by whoever needs the garage before its first
    // frame (the race car takes the stored selection, not the view, so nothing else needs it).
    void Initialization();
    // Whether a product picture is still to be drawn (never where nothing can draw).
    bool PicturesPending() const;

private:
    GroupButton* NextPictureToDraw() const;

    bool initialized_ = false;
    bool picturesWait_ = false;
};
