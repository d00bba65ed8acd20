/*
 * Shows a coin reward, pays it after a short celebration and stores a larger one for the next
 * opening.
 */
#include "offers/inter_bonus_window.h"

#include <algorithm>
#include <string>

#include "core/global_variables.h"
#include "platform/engine/time.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

void InterBonusWindow::Describe(Fields<InterBonusWindow>& f) {
    f("cg", &InterBonusWindow::cg);
    f("ps", &InterBonusWindow::ps);
    f("counter", &InterBonusWindow::counter);
    f("moneyReward", &InterBonusWindow::moneyReward);
    f.Method("OpenWindow", &InterBonusWindow::OpenWindow);
}

void InterBonusWindow::Start() {
    // Written only when missing, so an amount already raised by earlier payments survives a
    // restart.
    if (!SettingsStore::HasKey(kRewardKey)) SettingsStore::SetInt(kRewardKey, kFirstReward);
}

void InterBonusWindow::OpenWindow() {
    if (cg) {
        cg->alpha = 1;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    moneyReward = SettingsStore::GetInt(kRewardKey);
    if (counter) counter->SetText("+" + std::to_string(moneyReward));
    StartRoutine(Payment());
}

Routine InterBonusWindow::Payment() {
    co_await Wait::Seconds{1};
    if (ps) ps->Play();
    co_await Wait::Seconds{2};
    // Emitted before the balance changes, so that listeners are ready when the coins arrive.
    coinsEarning.Emit();
    GlobalVariables::CurrencyAdd(moneyReward, Types::TypeCurrency::soft1, false);
    GlobalVariables::SaveCurrency();
    for (float t = 0; t < 0.5f;) {
        t += Time::deltaTime;
        // Fades over half a second: at t = 0.25 alpha is 0.5. The clamp covers the last frame,
        // where t can pass 0.5.
        if (cg) cg->alpha = std::clamp(1 - 2 * t, 0.0f, 1.0f);
        co_await Wait::Frames{1};
    }
    if (cg) {
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    // Raised only after the payment, so 50 is paid now and 55 is stored for next time.
    moneyReward += kRewardStep;
    SettingsStore::SetInt(kRewardKey, moneyReward);
}
