#pragma once
// The level map's scrolling list: one block per world of the maps table, with a separator between
// worlds, built once when it starts; a drag (or the mouse wheel) moves the blocks, which may be
// pulled 250 units past either end and glide back in a third of a second on release. The title
// names the world in view and counts its levels with stars. Sits on the map window's content
// object; lives with the window.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/pointer_handlers.h"

template <class T>
class Fields;
class GameObject;
class Image;
class MapsLoader;
class Text;

class AllLevelContent : public Component, public IBeginDragHandler {
public:
    // How far past either end a drag may pull the list, and the gap on each side of a separator.
    static constexpr float kOverDrag = 250;
    static constexpr float kSplitGap = 100;
    // Content units one mouse-wheel step moves the list.
    static constexpr float kWheelStep = 160;

    bool accessControl = false;
    MapsLoader* mapsLoader = nullptr;
    Text* title = nullptr;
    Text* progressBarCounter = nullptr;
    Image* progressBarImage = nullptr;
    std::string worldContentTemplate;
    std::string splitterTemplate;
    std::vector<GameObject*> worldContents;
    std::vector<GameObject*> splitContents;
    float startOffsetContent = 0;
    int dotHeight = 0;
    bool startSwipe = false;
    bool afterSwipe = false;
    float startFingerPosition = 0;
    float currentFingerPosition = 0;
    float distance = 0;
    float previousDistance = 0;
    float deltaDistance = 0;
    float maxPositionFirstObject = 0;
    float maxOffsetPositionFirstObject = 0;
    float minPositionFirstObject = 0;
    float minOffsetPositionFirstObject = 0;
    std::vector<float> distanceWorldObject;
    std::vector<float> distanceSplitObject;
    float timerScrollMultiply = 3;
    float deltaTimeScroll = 0;
    float startedPositionFirstObject = 0;
    float currentPositionFirstObject = 0;
    int activeWorldObject = 0;

    static void Describe(Fields<AllLevelContent>& f);

    void Initialization();
    void UpdateContent();
    void WindowsIsOpening();
    void WindowsIsClosed();
    // The localized "World - " and the world's number; its starred levels out of all, as text and as the bar.
    void SetTitle(int world);
    // The first block's top edge; the others keep their distances from it.
    float FirstPosition() const;
    void MoveTo(float firstPosition);

    void OnBeginDrag(const PointerEventData& data) override;
    void Start() override;
    void Update() override;

private:
    std::vector<int> StarsOfWorld(int world) const;
    void TrackTitle();
    bool built_ = false;
};
