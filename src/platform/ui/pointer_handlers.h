#pragma once
// What the EventSystem tells a widget about the primary pointer, and the receiver interfaces a
// Component inherits to hear it. The EventSystem fills one PointerEventData per gesture and hands it
// to every handler it calls; handlers must not keep the reference.

#include "platform/engine/math.h"

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // since the previous pointer event
    Vector2 pressPosition;  // where the pointer went down
    bool dragging = false;
    bool eligibleForClick = false;
    GameObject* pointerPress = nullptr;  // the object that took the press, if any
    GameObject* pointerDrag = nullptr;   // the object that takes the drag, if any
    GameObject* hovered = nullptr;       // top-most raycast target under the pointer
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
