#pragma once
// A world with the game's localization table, created for one device language at a time.

#include <gtest/gtest.h>

#include "localization/localization_types.h"
#include "localization/system_localization.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        RegisterLocalizationTypes();
        Application::contentPath = MUDLINE_CONTENT_DIR;
    }
    void TearDown() override {
        Application::systemLanguage = SystemLanguage::English;
        Statics::ResetAll();
    }
    // The table as the main scene creates it, for a device in `language`.
    SystemLocalization* Table(SystemLanguage language) {
        Application::systemLanguage = language;
        return GameObject::Create("SystemLocalization")->AddComponent<SystemLocalization>();
    }

    World world;
};
