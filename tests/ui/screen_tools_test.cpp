/*
 * Checks the dots width for explicit sizes and for the current Screen size.
 */
#include "ui/screen_tools.h"

#include <gtest/gtest.h>

#include "platform/engine/screen.h"

TEST(ScreenToolsTest, DotsWidthIsTheReferenceHeightOverTheAspectTruncated) {
    struct Case {
        int width, height, dots;
    };
    // With reference height 2688, 1080 x 2340 gives 2688 * 1080 / 2340 = 1240.6, cut to 1240; zero
    // height gives 0.
    for (Case c : {Case{1080, 2340, 1240}, Case{1536, 2048, 2016}, Case{1242, 2688, 1242}, Case{540, 1170, 1240},
                   Case{1170, 2532, 1242}, Case{2688, 2688, 2688}, Case{100, 0, 0}}) {
        EXPECT_EQ(ScreenTools::GetScreenDotsWidth(c.width, c.height), c.dots) << c.width << " x " << c.height;
    }
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(ScreenTools::GetScreenDotsWidth(), 1240);
    Screen::SetSize(540, 1170);
}
