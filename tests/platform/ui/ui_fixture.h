#pragma once
// A tiny world with a screen-space canvas for the interface tests: a screen of the given size, a
// canvas (without a scaler unless asked) and helpers to add boxes under it.

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Screen::SetSize(1000, 2000);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { Screen::SetSize(540, 1170); }

    // A box with an Image, `size` units, anchored at the parent's centre, placed at `position`.
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
