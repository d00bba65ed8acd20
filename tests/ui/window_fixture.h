#pragma once
// A tiny world for the window tests: frames of exactly 1/64 s (so progress adds up without rounding)
// and panels carrying a canvas group, a visual root and an animator of the kind asked for.

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "ui/show_hide_window_animator.h"

class WindowFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Frame();
    }
    void TearDown() override {
        Time::timeScale = 1;
        Statics::ResetAll();
    }

    void Frame() { world.Frame(kFrame); }
    // Frames until the condition holds, at most `limit`; -1 when it never does.
    int FramesUntil(const std::function<bool()>& condition, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (condition()) return n;
        }
        return -1;
    }

    template <class Animator = ShowHideWindowAnimator>
    Animator* Panel(const char* name) {
        GameObject* go = GameObject::Create(name);
        CanvasGroup* group = go->AddComponent<CanvasGroup>();
        GameObject* root = GameObject::Create("Root", go->transform());
        Animator* animator = go->AddComponent<Animator>();
        animator->windowGroup = group;
        animator->windowsRoot = root->transform();
        return animator;
    }

    static bool Inert(const ShowHideWindowAnimator* a) {
        return !a->windowGroup->interactable && !a->windowGroup->blocksRaycasts;
    }
    static bool Live(const ShowHideWindowAnimator* a) {
        return a->windowGroup->interactable && a->windowGroup->blocksRaycasts && a->windowGroup->alpha == 1;
    }

    World world;
};
