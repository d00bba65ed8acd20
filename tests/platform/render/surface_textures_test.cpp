/*
 * Generates the ground images and measures them through two statistics, the mean difference
 * between two lines of pixels and the mean of one channel. Seams, colour character and detail are
 * judged by comparing these numbers, not by comparing against stored pictures. The last test
 * covers turning a float into a kind and the shared images that Get hands out.
 */
#include "platform/render/surface_textures.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr SurfaceKind kKinds[] = {SurfaceKind::Dirt,    SurfaceKind::Mud,  SurfaceKind::WetMud, SurfaceKind::Grass, SurfaceKind::Rock,
                                  SurfaceKind::Asphalt, SurfaceKind::Snow, SurfaceKind::Lava,   SurfaceKind::Water};

// Mean difference of all four channels between column (or row) a and b.
double LineDifference(const Texture& t, int a, int b, bool columns) {
    // Both directions loop over height and divide by it, so comparing rows relies on the image
    // being square.
    double sum = 0;
    for (int i = 0; i < t.height(); ++i)
        for (int c = 0; c < 4; ++c) {
            int ia = columns ? (i * t.width() + a) : (a * t.width() + i), ib = columns ? (i * t.width() + b) : (b * t.width() + i);
            sum += std::abs(t.pixels()[ia * 4 + c] - t.pixels()[ib * 4 + c]);
        }
    return sum / (t.height() * 4.0);
}

double MeanOf(const Texture& t, int channel) {
    double sum = 0;
    // Pixels are four interleaved bytes, so starting at the channel's offset and stepping by 4
    // stays within that channel.
    for (size_t i = channel; i < t.pixels().size(); i += 4) sum += t.pixels()[i];
    return sum / (t.pixels().size() / 4);
}

TEST(SurfaceTextures, EveryKindTilesWithoutASeam) {
    for (SurfaceKind kind : kKinds) {
        auto t = SurfaceTextures::Make(kind);
        ASSERT_TRUE(t);
        const int last = t->width() - 1, mid = t->width() / 2;
        for (bool columns : {true, false}) {
            // Across the wrap the image steps no more than it does between two neighbours inside it.
            double wrap = LineDifference(*t, last, 0, columns), inside = LineDifference(*t, mid - 1, mid, columns);
            // The factor and the constant leave room for noise: an inside step of 2 allows a wrap
            // step of up to 4.7. The constant matters for smooth images, where the inside step is
            // close to 0.
            EXPECT_LE(wrap, inside * 1.6 + 1.5) << "kind " << static_cast<int>(kind) << (columns ? " columns" : " rows");
        }
        EXPECT_TRUE(t->repeat && t->mipmaps) << "kind " << static_cast<int>(kind);
    }
}

TEST(SurfaceTextures, KindsLookTheirOwnWayAndTheSameEveryTime) {
    // Make builds each image twice here, so equal bytes mean that generation depends on nothing
    // but the kind.
    for (SurfaceKind kind : kKinds) EXPECT_EQ(SurfaceTextures::Make(kind)->pixels(), SurfaceTextures::Make(kind)->pixels());
    // Grass tints green, lava glows where its seams are, water carries only ripple heights.
    auto grass = SurfaceTextures::Make(SurfaceKind::Grass), lava = SurfaceTextures::Make(SurfaceKind::Lava);
    auto mud = SurfaceTextures::Make(SurfaceKind::Mud), wet = SurfaceTextures::Make(SurfaceKind::WetMud);
    EXPECT_GT(MeanOf(*grass, 1), MeanOf(*grass, 2) + 5);
    EXPECT_GT(MeanOf(*lava, 0), MeanOf(*lava, 2) + 10);
    EXPECT_GT(MeanOf(*lava, 3), 20);
    EXPECT_GT(MeanOf(*wet, 3), MeanOf(*mud, 3) + 60) << "wet mud shines all over, mud only in its puddles";
    // Each image varies: a flat one would add no detail.
    for (SurfaceKind kind : kKinds) {
        if (kind == SurfaceKind::Water) continue;
        auto t = SurfaceTextures::Make(kind);
        // Columns 10 and 90 are far apart, so broad patches count as variation too; the image must
        // be more than 90 pixels wide.
        EXPECT_GT(LineDifference(*t, 10, 90, true), 2.0) << "kind " << static_cast<int>(kind);
    }
}

TEST(SurfaceTextures, KindOfNamesOnlyTheKindsThereAre) {
    struct Case {
        float value;
        SurfaceKind kind;
    };
    // A fraction still selects a kind, as 3.2 gives WetMud, while 10 is just past the last one.
    // NaN and 1e30 have to be ruled out before any conversion to an integer, because C++ leaves
    // that conversion undefined for them.
    const Case cases[] = {{0, SurfaceKind::None},     {1, SurfaceKind::Dirt},   {3.2f, SurfaceKind::WetMud},
                          {9, SurfaceKind::Water},    {10, SurfaceKind::None},  {-1, SurfaceKind::None},
                          {1e30f, SurfaceKind::None}, {std::numeric_limits<float>::quiet_NaN(), SurfaceKind::None}};
    for (const Case& c : cases) EXPECT_EQ(SurfaceTextures::KindOf(c.value), c.kind) << c.value;
    EXPECT_EQ(SurfaceTextures::Get(SurfaceKind::None), nullptr);
    EXPECT_EQ(SurfaceTextures::Get(SurfaceKind::Rock), SurfaceTextures::Get(SurfaceKind::Rock)) << "made once, then shared";
}

}  // namespace
