#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"
#include "platform/ui/pointer_handlers.h"

template <class T>
class Fields;
class ButtonUpgradeParameters;
class GameObject;
class GroupButton;
class GroupProduct;
class ScreenButtonInfo;
class ShopCustomizeGroups;

// One garage category (bodies, engines or wheels): the strip of its groups that follows the finger
// and snaps, the arrow scrolls, and the equipped product of the category, which it stores and
// reports. In the garage window, one per category; set up by the garage view when it starts and
// living as long as the window. The vehicle is told through its signals, never reached from here.
class GroupsCategory : public Component, public IBeginDragHandler, public IDragHandler {
public:
    int IDskinCategory = 0;
    int groupProductSpacing = 1000;
    std::vector<GroupProduct*> groupProduct;
    int groupCount = 0;
    bool accessControl = false;
    int currentActiveGroupID = 0;
    ScreenButtonInfo* screenButtonInfo = nullptr;
    ButtonUpgradeParameters* buttonUpgradeParameters = nullptr;
    int dotWidth = 0;
    bool startSwipe = false;
    bool afterSwipe = false;
    float startFingerPosition = 0;
    float currentFingerPosition = 0;
    float distance = 0;
    float previousDistance = 0;
    float currentCalculateDistance = 0;
    float clampedDistance = 0;
    float preFrameDistance = 0;
    float deltaSwipe = 0;
    float maxPointDistance = 0;
    float maxOffsetGroup = 0;
    float timerScrollMultiply = 3;
    float deltaTimeScroll = 0;
    Vector3 currentPositionActiveGroup;
    Vector3 currentPositionPreviousGroup;
    Vector3 currentPositionNextGroup;
    GameObject* groupActive = nullptr;
    GameObject* groupNext = nullptr;
    GameObject* groupPrevious = nullptr;
    int changeGroupScrolling = 0;
    int groupActiveID = 0;
    bool pressNextGroup = false;
    bool pressPreviousGroup = false;
    bool pressButtonChangeGroup = false;
    ShopCustomizeGroups* shopCustomizeGroups = nullptr;
    int currentSelectedGroupID = 0;
    int currentSelectedProductID = 0;
    int categoryID = 0;
    bool init = false;

    // The body (0) or the wheels (2) were equipped: the vehicle puts the selected one on.
    Signal<int> skinChanged;
    // The shown product's upgrade changed or was re-shown: the vehicle refreshes its upgrade parts.
    Signal<> upgradeVisualsChanged;

    static void Describe(Fields<GroupsCategory>& f);

    void Initialization(ShopCustomizeGroups* scg, int categoryID);
    void StartForWork();
    void SetScrollingGroup(int activeGroupID);
    void PressLeft();
    void PressRight();
    void ClickInContentField();
    void GetRandomProduct();
    void SetSelectedProduct(int groupID, int productID);
    // virtual: the race controller's tests stand in for it.
    virtual void ChangeSelectedProduct(int newGroupID, int newProductID);
    void UpdateButtonInfo(bool animation);
    void UpdateInit();
    // The selected product's picture on the info panel (its stand-in colour until it is drawn).
    void ShowPanelPicture();
    int GetGroupProductCount() const;

    GroupProduct* GroupAt(int groupID) const;
    GroupButton* SelectedButton() const;

    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData&) override {}

private:
    void ButtonScroll();
    void Release();
    void Drag();
    void Snap();
    void ApplyGroupChange();
    static void Place(GameObject* group, Vector3 position);
    static Vector3 PositionOf(GameObject* group);
    float PointerFraction() const;
};
