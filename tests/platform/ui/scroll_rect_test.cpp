/*
 * Drags a 600 tall list inside a 200 tall viewport and checks how far it moves. The gestures go
 * through a real EventSystem, so hit testing and the drag threshold take part.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/ui/event_system.h"
#include "ui_fixture.h"

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* viewport = Box("Viewport", {0, 0}, {200, 200});
        GameObject* list = Box("Content", {0, 0}, {0, 600}, viewport->transform());
        content = list->GetComponent<RectTransform>();
        // Anchors and pivot tie the list to the viewport's top edge at full width, so
        // anchoredPosition.y is 0 when the top of the list is showing.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->content = content;
    }
    void Drag(float dy) {
        const Vector2 start(500, 1000);
        events.ProcessPointer({start, true});
        events.ProcessPointer({start + Vector2(0, dy / 2), true});
        events.ProcessPointer({start + Vector2(0, dy), true});
        events.ProcessPointer({start + Vector2(0, dy), false});
    }

    EventSystem events;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerWithinTheViewport) {
    struct Case {
        float drag, expected;
    };
    // The list is 600 tall in a 200 view: it may move up by 400 at most, and never down past its top.
    for (Case c : {Case{150, 150}, Case{100, 250}, Case{300, 400}, Case{-50, 350}, Case{-1000, 0}}) {
        // The position carries over between cases: 0 + 150 = 150, then 250, then 550 limited to
        // 400, then 350, then -650 limited to 0.
        Drag(c.drag);
        EXPECT_NEAR(content->anchoredPosition.y, c.expected, 1e-3) << c.drag;
        EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-6);
    }
}
