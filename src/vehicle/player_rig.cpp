/*
 * Supplies the parts that both player rigs share: biome colours, the boost power from the selected
 * engine's upgrade, losing the race and the delayed refresh of upgrade parts. The garage selection
 * is read from GlobalVariables at the moment of use, so a changed engine counts from the next
 * boost.
 */
#include "vehicle/player_rig.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "garage/setting_shop_customize.h"
#include "vehicle/player_skin.h"

namespace {

// An unassigned material is skipped, so a rig may leave some of them out.
void SetColor(const std::shared_ptr<Material>& material, const Color& color) {
    if (material) material->color = color;
}

}  // namespace

void PlayerRig::Describe(Fields<PlayerRig>& f) {
    f.Inherit<VehicleRig>();
    f("playerSkin", &PlayerRig::playerSkin);
    f("wheelMaterial", &PlayerRig::wheelMaterial);
    f("waterSplashBig", &PlayerRig::waterSplashBig);
    f("waterSplashChild", &PlayerRig::waterSplashChild);
    f("waterSplashCollision", &PlayerRig::waterSplashCollision);
    f("wheelSplash", &PlayerRig::wheelSplash);
    f("mudSplash", &PlayerRig::mudSplash);
    f("updateBodyUpgradeable", &PlayerRig::updateBodyUpgradeable);
}

VehicleSkin* PlayerRig::Skin() const { return playerSkin; }

void PlayerRig::Recolour(const BiomeColors& colors) {
    SetColor(wheelMaterial, colors.wheel);
    SetColor(waterSplashBig, colors.splashBig);
    SetColor(waterSplashChild, colors.splashChild);
    SetColor(waterSplashCollision, colors.splashCollision);
    SetColor(wheelSplash, colors.wheelSplash);
    SetColor(mudSplash, colors.mud);
    PaintDirtBrushes(colors.dirt);
}

// Each upgrade level adds 1/7.5 to the scaled part, while the 5000 is a fixed base. With a
// multiplier of 1, level 0 gives 25000 and level 3 gives 1.4 * 20000 + 5000 = 33000. Without
// stored levels, or with an engine index outside them, level 0 is used.
float PlayerRig::BoostPowerFor(float multiplierPower) const {
    // The selected engine's upgrade level strengthens the launch.
    int a = 0;
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(1, GlobalVariables::currentSkinGroupEngine);
    int engine = GlobalVariables::currentSkinEngine;
    if (levels && engine >= 0 && engine < static_cast<int>(levels->size())) a = (*levels)[static_cast<size_t>(engine)];
    return (static_cast<float>(a) / 7.5f + 1) * multiplierPower * 20000 + 5000;
}

void PlayerRig::Fall() { LoseRace(); }

void PlayerRig::LoseRace() {
    // Set before EndLevel, so the level ends with the race already marked as lost.
    RaceFlags::victory = false;
    GlobalVariables::EndLevel();
}

void PlayerRig::ResetPosition() {
    VehicleRig::ResetPosition();
    OnOffDirtWithWheels(true);
}

void PlayerRig::LateUpdate() {
    if (!updateBodyUpgradeable) return;
    // Clearing the flag makes several requests within one frame cost a single refresh.
    updateBodyUpgradeable = false;
    if (playerSkin) playerSkin->UpdateUpgradeable();
}
