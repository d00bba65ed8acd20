/*
 * Feeds pointer samples and key presses into an EventSystem and checks which widgets react.
 * Recorders sit on boxes that carry an Image, so each one has a graphic to hit, and they count the
 * callbacks they get. A test builds its widgets, runs a gesture through ProcessPointer and then
 * compares the counts. Creation order matters within a canvas, because a widget made later lies on
 * top of an earlier one in the same place.
 */
#include "platform/ui/event_system.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_queries.h"
#include "ui_fixture.h"

// Counts every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    int down = 0, up = 0, click = 0, beginDrag = 0, drag = 0, endDrag = 0;
    void OnPointerDown(const PointerEventData&) override { ++down; }
    void OnPointerUp(const PointerEventData&) override { ++up; }
    void OnPointerClick(const PointerEventData&) override { ++click; }
    void OnBeginDrag(const PointerEventData&) override { ++beginDrag; }
    void OnDrag(const PointerEventData&) override { ++drag; }
    void OnEndDrag(const PointerEventData&) override { ++endDrag; }
    int total() const { return down + up + click + beginDrag + drag + endDrag; }
    void ResetCounts() { down = up = click = beginDrag = drag = endDrag = 0; }
};

class EventSystemTest : public UiFixture {
protected:
    // The position is an offset from the parent's centre, so {0, 0} without a parent puts the
    // widget at screen point (500, 1000).
    Recorder* Widget(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        return Box(name, position, size, parent)->AddComponent<Recorder>();
    }
    // Screen centre is (500, 1000); canvas units are pixels here.
    void Tap(Vector2 p) {
        // A sample gives the pointer's state, not an edge. The system has to see the pressed
        // sample first to recognise the second one as a release.
        events.ProcessPointer({p, true});
        events.ProcessPointer({p, false});
    }
    // Sends four samples: press, halfway, end point, release at the end point. A 10 pixel drag is
    // therefore seen at 0, 5 and 10, and reaches the threshold on the second move.
    void Drag(Vector2 from, Vector2 to) {
        events.ProcessPointer({from, true});
        events.ProcessPointer({Vector2::Lerp(from, to, 0.5f), true});
        events.ProcessPointer({to, true});
        events.ProcessPointer({to, false});
    }

    EventSystem events;
    const Vector2 centre{500, 1000};
};

TEST_F(EventSystemTest, TopMostWidgetTakesTheTap) {
    Recorder* below = Widget("Below", {0, 0}, {200, 200});
    // Below covers x 400..600 and Above 450..650, so the centre at 500 lies in both.
    Recorder* above = Widget("Above", {50, 0}, {200, 200});
    Tap(centre);
    EXPECT_EQ(above->down, 1);
    EXPECT_EQ(above->up, 1);
    EXPECT_EQ(above->click, 1);
    EXPECT_EQ(below->total(), 0);

    // x is 410 here, left of Above's edge at 450 but still inside Below.
    Tap(centre + Vector2(-90, 0));  // only the lower one is there
    EXPECT_EQ(below->click, 1);
}

TEST_F(EventSystemTest, LaterCanvasDrawsAndHitsOverAnEarlierOne) {
    Recorder* first = Widget("First", {0, 0}, {200, 200});
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    Recorder* top = Box("Top", {0, 0}, {200, 200}, overlay->transform())->AddComponent<Recorder>();
    // With 10 against the overlay's 5, the fixture's canvas is on top, so First takes the tap
    // although Top was created later.
    canvas->sortingOrder = 10;
    Tap(centre);
    EXPECT_EQ(first->click, 1);
    EXPECT_EQ(top->click, 0);
}

TEST_F(EventSystemTest, GroupsDecideWhoReacts) {
    // The two outcomes are separate fields because a tap can be swallowed: with interactable off,
    // neither Top nor Below reacts.
    struct Case {
        const char* name;
        bool interactable, blocksRaycasts;
        float alpha;
        bool topReacts, belowReacts;
    };
    const Case cases[] = {
        {"open", true, true, 1, true, false},
        {"not interactable: blocks and ignores", false, true, 1, false, false},
        {"not blocking: the tap goes through", true, false, 1, false, true},
        {"invisible still blocks", true, true, 0, true, false},
    };
    for (const Case& c : cases) {
        Recorder* below = Widget("Below", {0, 0}, {300, 300});
        GameObject* panel = Box("Panel", {0, 0}, {300, 300});
        // The panel's own image covers Below completely. As a raycast target it would stop the tap
        // by itself and hide what the group does to Top.
        panel->GetComponent<Image>()->raycastTarget = false;
        CanvasGroup* group = panel->AddComponent<CanvasGroup>();
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        group->alpha = c.alpha;
        Recorder* top = Widget("Top", {0, 0}, {100, 100}, panel->transform());
        Tap(centre);
        EXPECT_EQ(top->click == 1, c.topReacts) << c.name;
        EXPECT_EQ(top->down == 1, c.topReacts) << c.name;
        EXPECT_EQ(below->total() > 0, c.belowReacts) << c.name;
        // Clears the place before the next case puts new widgets there, so leftovers can't take
        // its tap.
        GameObject::DestroyImmediate(below->gameObject());
        GameObject::DestroyImmediate(panel);
    }
}

TEST_F(EventSystemTest, HandlerAboveTheHitGraphicTakesTheEvent) {
    Recorder* button = Widget("Button", {0, 0}, {300, 100});
    // The label's image is what the tap hits, but it has no handlers, so the event has to climb to
    // the parent.
    Box("Label", {0, 0}, {200, 50}, button->transform());
    Tap(centre);
    EXPECT_EQ(button->click, 1);
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedWidget) {
    Recorder* a = Widget("A", {-200, 0}, {100, 100});
    Recorder* b = Widget("B", {200, 0}, {100, 100});
    events.pixelDragThreshold = 1000;  // keep this about clicks, not drags
    Drag(centre + Vector2(-200, 0), centre + Vector2(200, 0));
    EXPECT_EQ(a->down, 1);
    // The release goes to the widget that was pressed, although the pointer is over B by then.
    EXPECT_EQ(a->up, 1);
    EXPECT_EQ(a->click, 0);
    EXPECT_EQ(b->total(), 0);
}

TEST_F(EventSystemTest, DragStartsAtTenPixelsAndCancelsTheClick) {
    Recorder* w = Widget("Swipe", {0, 0}, {600, 200});
    struct Case {
        float distance;
        int beginDrag, click;
    };
    // The threshold is inclusive: 9.9 still clicks, while exactly 10 drags.
    for (Case c : {Case{5, 0, 1}, Case{9.9f, 0, 1}, Case{10, 1, 0}, Case{150, 1, 0}}) {
        w->ResetCounts();
        Drag(centre, centre + Vector2(c.distance, 0));
        EXPECT_EQ(w->beginDrag, c.beginDrag) << c.distance;
        // Compared with the expected begin count on purpose: a drag that began must end once, and
        // one that didn't begin must not end.
        EXPECT_EQ(w->endDrag, c.beginDrag) << c.distance;
        EXPECT_EQ(w->click, c.click) << c.distance;
        // The pressed widget gets its up event whether the gesture became a click or a drag.
        EXPECT_EQ(w->up, 1) << c.distance;
    }
}

TEST_F(EventSystemTest, GlobalSwitchStopsEverything) {
    Recorder* w = Widget("W", {0, 0}, {200, 200});
    EventSystem::SetInputEnabled(false);
    Tap(centre);
    Drag(centre, centre + Vector2(100, 0));
    EXPECT_EQ(w->total(), 0);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    // Not counted: one enable undoes two disables.
    EventSystem::SetInputEnabled(false);
    // The disable from the start of the test is still in force too, so this single enable has to
    // undo both.
    EventSystem::SetInputEnabled(true);
    Tap(centre);
    EXPECT_EQ(w->click, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, SwitchingOffMidPressEndsTheGestureWithoutAClick) {
    Recorder* w = Widget("W", {0, 0}, {200, 200});
    events.ProcessPointer({centre, true});
    EventSystem::SetInputEnabled(false);
    // Checked before another pointer sample is sent, so the switch itself must have delivered the
    // up event.
    EXPECT_EQ(w->up, 1);
    EventSystem::SetInputEnabled(true);
    // The earlier up closed the press. This release finds nothing pressed and can't complete a
    // click, even though it is over the same widget.
    events.ProcessPointer({centre, false});  // the finger that went down before stays dead
    EXPECT_EQ(w->click, 0);
    EXPECT_EQ(w->down, 1);
}

TEST_F(EventSystemTest, InactiveOrNonTargetGraphicsAreNotHit) {
    Recorder* below = Widget("Below", {0, 0}, {200, 200});
    Recorder* hidden = Widget("Hidden", {0, 0}, {200, 200});
    Recorder* ghost = Widget("Ghost", {0, 0}, {200, 200});
    // Hidden and Ghost were created after Below and cover it, so the tap reaches Below only if
    // both are skipped.
    hidden->gameObject()->SetActive(false);
    ghost->GetComponent<Image>()->raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(below->click, 1);
    EXPECT_EQ(hidden->total() + ghost->total(), 0);
    EXPECT_EQ(EventSystem::PressTargetAt(centre), below->gameObject());
    // Below spans 400..600 by 900..1100, so (5, 5) has no widget under it.
    EXPECT_EQ(EventSystem::PressTargetAt({5, 5}), nullptr);
}

TEST_F(EventSystemTest, ScaledCanvasHitsInScreenPixels) {
    Screen::SetSize(621, 1344);  // half the reference: 0.5 pixels per unit
    canvasObject->AddComponent<CanvasScaler>();
    // At 0.5 pixels per unit the offset of 400 becomes 200 px and the width of 200 becomes 100 px.
    // Unscaled, the box would start 300 px from the centre and the first tap would miss.
    Recorder* w = Widget("W", {400, 0}, {200, 200});  // 200..300 px right of the centre's 310.5
    Tap({310.5f + 200, 672});
    EXPECT_EQ(w->click, 1);
    // 140 px is 10 short of the left edge at 150, so the count stays at 1.
    Tap({310.5f + 140, 672});
    EXPECT_EQ(w->click, 1);
}

// Enter and Escape press the screen's Submit and Cancel buttons, but only one a tap would reach:
// a window on top takes them from the screen below; a selected button goes before Submit.
TEST_F(EventSystemTest, KeysPressOnlyTheReachableSubmitOrCancelButton) {
    // Slots are Play, Back, Close and Selected, in that order.
    int presses[4] = {};
    auto button = [&](const char* name, Vector2 at, ButtonKey key, int index) {
        Button* b = Box(name, at, {200, 100})->AddComponent<Button>();
        b->key = key;
        b->AddListener([&presses, index] { ++presses[index]; });
        return b;
    };
    button("Play", {0, -300}, ButtonKey::Submit, 0);
    button("Back", {0, 300}, ButtonKey::Cancel, 1);
    // The first argument is Submit and the second Cancel. The result tells whether a button was
    // pressed.
    EXPECT_TRUE(events.ProcessKeys(true, false));
    EXPECT_TRUE(events.ProcessKeys(false, true));
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(presses[1], 1);

    // A window over the whole screen with its own close button.
    GameObject* window = Box("Window", {0, 0}, {1000, 2000});
    // Lies exactly over Back and has the same key, so the next Cancel shows which of the two is
    // reachable.
    Button* close = Box("Close", {0, 300}, {200, 100}, window->transform())->AddComponent<Button>();
    close->key = ButtonKey::Cancel;
    close->AddListener([&presses] { ++presses[2]; });
    // The window covers Play and has no Submit button of its own, so the key finds nothing to
    // press.
    EXPECT_FALSE(events.ProcessKeys(true, false)) << "the covered Submit button was pressed";
    EXPECT_TRUE(events.ProcessKeys(false, true));
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(presses[1], 1);
    EXPECT_EQ(presses[2], 1);

    // No key is set on this button, so only the selection can make Submit press it.
    Button* selected = Box("Selected", {0, 600}, {200, 100}, window->transform())->AddComponent<Button>();
    selected->AddListener([&presses] { ++presses[3]; });
    events.SetSelectedGameObject(selected->gameObject());
    EXPECT_TRUE(events.ProcessKeys(true, false));
    EXPECT_EQ(presses[3], 1);

    // An uninteractable button, or the interface switched off, takes nothing.
    close->interactable = false;
    // Cancel must not fall through to Back either, which is still covered by the window.
    EXPECT_FALSE(events.ProcessKeys(false, true));
    close->interactable = true;
    EventSystem::SetInputEnabled(false);
    EXPECT_FALSE(events.ProcessKeys(false, true));
    EventSystem::SetInputEnabled(true);
    EXPECT_EQ(presses[2], 1);
}
