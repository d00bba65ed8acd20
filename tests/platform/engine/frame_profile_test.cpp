/*
 * Drives the static per-frame section timer with made-up durations and checks its statistics, so
 * no result depends on a real clock. A test registers sections by name, adds time to their ids and
 * closes each frame with EndFrame; Report then gives rows with figures taken over the closed
 * frames. The profiler's state is shared by the whole process, so the fixture clears it before and
 * after each test and leaves it switched off.
 */
#include "platform/engine/frame_profile.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

using std::chrono::microseconds;

class FrameProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameProfile::Clear();
        FrameProfile::Enable(true);
    }
    void TearDown() override {
        FrameProfile::Enable(false);
        FrameProfile::Clear();
    }
    static const FrameProfile::Row* Find(const std::vector<FrameProfile::Row>& rows, const std::string& name) {
        for (const auto& r : rows)
            if (r.name == name) return &r;
        return nullptr;
    }
};

// Medians, means and the slowest frame per section; a part sits under its parent and is not
// counted twice; a section first seen late counts the frames before as zero.
TEST_F(FrameProfileTest, SectionsByFrameWithPartsUnderTheirParent) {
    const int outer = FrameProfile::Section("test: outer");
    const int part = FrameProfile::Section("test: part", outer);
    const int late = FrameProfile::Section("test: late");
    EXPECT_EQ(FrameProfile::Section("test: outer"), outer) << "a name is one section";
    // In order these are 100, 200, 300, 400, so the median is (200 + 300) / 2 = 250; the mean is
    // 1000 / 4 = 250 as well.
    const int outerUs[] = {100, 300, 200, 400};
    for (int frame = 0; frame < 4; ++frame) {
        FrameProfile::Add(outer, microseconds(outerUs[frame]));
        FrameProfile::Add(part, microseconds(outerUs[frame] / 2));
        // One 100 us sample over four frames gives a mean of 25, while the median of 0, 0, 0, 100
        // is 0.
        if (frame == 3) FrameProfile::Add(late, microseconds(100));
        FrameProfile::EndFrame();
    }
    const auto rows = FrameProfile::Report();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "test: outer");
    EXPECT_EQ(rows[1].name, "test: part");
    EXPECT_EQ(rows[1].depth, 1);
    const auto* o = Find(rows, "test: outer");
    EXPECT_NEAR(o->medianUs, 250, 1e-3);
    EXPECT_NEAR(o->meanUs, 250, 1e-3);
    EXPECT_NEAR(o->maxUs, 400, 1e-3);
    const auto* l = Find(rows, "test: late");
    EXPECT_NEAR(l->meanUs, 25, 1e-3);
    EXPECT_NEAR(l->medianUs, 0, 1e-3);
    // Shares of the top-level total (250 + 25): the part is half of its parent.
    EXPECT_NEAR(o->share, 250.0 / 275, 1e-6);
    EXPECT_NEAR(Find(rows, "test: part")->share, 125.0 / 275, 1e-6);
    EXPECT_EQ(FrameProfile::frames(), 4);
    EXPECT_EQ(FrameProfile::Json()["sections"].size(), 3u);
    EXPECT_NE(FrameProfile::Table().find("test: outer"), std::string::npos);
}

TEST_F(FrameProfileTest, OffMeasuresNothing) {
    const int section = FrameProfile::Section("test: off");
    // SetUp switched timing on, so it must go off before the scope opens; EndFrame then adds no
    // frame either.
    FrameProfile::Enable(false);
    { FrameProfile::Scope scope(section); }
    FrameProfile::EndFrame();
    EXPECT_EQ(FrameProfile::frames(), 0);
    EXPECT_TRUE(FrameProfile::Report().empty());
}

}  // namespace
