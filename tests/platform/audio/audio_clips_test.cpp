/*
 * Checks the built-in sounds by name: their format and loudness, how they behave at their ends,
 * and when their samples come into being. The tests walk one table of expected clips and fetch
 * each entry through AudioClips::Get. A lookup alone yields a clip that knows its length but has
 * no samples yet, and reading data() is what makes them.
 */
#include "platform/audio/audio_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace {

struct Expected {
    const char* name;
    float seconds;
    int channels;
    bool loops;
};

const Expected kClips[] = {
    {"engine_idle", 1.0f, 1, true},  {"engine_low", 1.0f, 1, true},   {"engine_mid", 1.0f, 1, true},
    {"engine_high", 1.0f, 1, true},  {"click", 0.05f, 1, false},      {"reward", 0.8f, 1, false},
    {"collect", 0.5f, 1, false},     {"coin", 0.45f, 1, false},       {"win", 2.3f, 1, false},
    {"ice_crack_1", 0.5f, 1, false}, {"ice_crack_2", 0.5f, 1, false}, {"ice_crack_3", 0.5f, 1, false},
    {"ice_crack_4", 0.5f, 1, false}, {"power_up", 0.75f, 1, false},   {"music_loop", 8.0f, 2, true},
    {"box_open", 1.0f, 1, false},    {"gift_claim", 1.4f, 1, false}, {"car_won", 1.6f, 1, false},
};

float Peak(const AudioClip& clip) {
    // Starting from zero gives an empty clip a peak of 0, which then fails the audibility check.
    float peak = 0;
    for (float v : clip.data()) peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(AudioClips, DefaultsAreAudibleWithTheirLengths) {
    for (const Expected& e : kClips) {
        std::shared_ptr<AudioClip> clip = AudioClips::Get(e.name);
        ASSERT_TRUE(clip) << e.name;
        EXPECT_EQ(clip->channels(), e.channels) << e.name;
        // One frame of slack, because a length in seconds need not come to a whole number of
        // frames.
        EXPECT_NEAR(clip->length(), e.seconds, 1.0f / AudioClip::frequency) << e.name;
        EXPECT_GT(Peak(*clip), 0.3f) << e.name;
        EXPECT_LE(Peak(*clip), 0.8f) << e.name;
    }
    // An unknown name gives a null pointer, not a silent clip.
    EXPECT_FALSE(AudioClips::Get("no_such_clip"));
}

// The step from the last frame back to the first is no bigger than steps inside the clip, and
// one-shots begin and end at rest, so neither clicks.
TEST(AudioClips, LoopsJoinSeamlesslyAndOneShotsStartAndEndAtRest) {
    for (const Expected& e : kClips) {
        const AudioClip& clip = *AudioClips::Get(e.name);
        int last = clip.samples() - 1;
        for (int c = 0; c < clip.channels(); ++c) {
            if (e.loops) {
                // Kept per channel, so a quiet channel of the stereo loop is not excused by bigger
                // steps in the other.
                float largestStep = 0;
                for (int i = 0; i < last; ++i)
                    largestStep = std::max(largestStep, std::abs(clip.Sample(i + 1, c) - clip.Sample(i, c)));
                // For example, samples 0, 0.1, 0.2, 0.3 have a largest step of 0.1 but jump 0.3 at
                // the join, so they would fail.
                EXPECT_LE(std::abs(clip.Sample(0, c) - clip.Sample(last, c)), largestStep) << e.name;
            } else {
                EXPECT_NEAR(clip.Sample(0, c), 0, 1e-3f) << e.name;
                EXPECT_NEAR(clip.Sample(last, c), 0, 1e-3f) << e.name;
            }
        }
    }
}

// Looking clips up, as a scene load does, makes none of them; each recipe makes exactly the
// length its clip announced.
TEST(AudioClips, ClipsAreMadeOnFirstReadAtTheirAnnouncedLength) {
    Log::SetEcho(false);
    Log::Clear();
    // This pass must come before the one that reads data(), since a clip stays made once read.
    for (const Expected& e : kClips) EXPECT_FALSE(AudioClips::Get(e.name)->made()) << e.name;
    for (const Expected& e : kClips) {
        const AudioClip& clip = *AudioClips::Get(e.name);
        // The result is dropped on purpose: the call itself makes the samples.
        clip.data();
        EXPECT_TRUE(clip.made()) << e.name;
    }
    // A recipe that yields the wrong number of values logs an error, so a count of zero shows that
    // the lengths agreed.
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().front().text);
}

TEST(AudioClips, IceCracksDifferFromEachOther) {
    EXPECT_NE(AudioClips::Get("ice_crack_1")->data(), AudioClips::Get("ice_crack_2")->data());
    EXPECT_NE(AudioClips::Get("ice_crack_3")->data(), AudioClips::Get("ice_crack_4")->data());
}

}  // namespace
