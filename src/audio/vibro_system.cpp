#include "audio/vibro_system.h"

#include "audio/settings_game.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/services/haptics.h"

namespace {

const bool kStaticsRegistered = Statics::Register([] { VibroSystem::Instance = nullptr; });

}  // namespace

void VibroSystem::Describe(Fields<VibroSystem>& f) { f.Method("HapticSelection", &VibroSystem::HapticSelection); }

void VibroSystem::HapticSelection() { Haptics::Selection(); }

void VibroSystem::Awake() { Instance = this; }

// The settings window hands the stored vibration switch to the haptics service when it starts;
// doing it here too means a stored "vibration off" holds from the first frame without it.
void VibroSystem::Start() { Haptics::SetHapticsActive(SettingsGame::isVibro); }

void VibroSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
