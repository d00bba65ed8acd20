#include "vehicle/player_controller2.h"

#include "platform/physics/rigidbody.h"

namespace {

// The swamp's extra drag per unsunk fraction while the car sinks, and once it has sunk.
constexpr float kSwampSinkingDrag = 25;
constexpr float kDeepWaterSplashLevel = -2.5f;

}  // namespace

PlayerController2::PlayerController2()
    : PlayerRig(Build{"PlayerController2", "the vehicle", MudEffectChild, kSwampSinkingDrag, true}) {}

void PlayerController2::Describe(Fields<PlayerController2>& f) {
    f.Inherit<PlayerRig>();
    f.Method("SetPower", &PlayerController2::SetPower);
}

void PlayerController2::SetPower(float accelerationPower) { ApplyPower(accelerationPower); }

void PlayerController2::SetColorByBiom(int biomID) {
    // This rig knows no lava biome.
    const BiomeColors* colors = biomID == LavaBiome ? nullptr : ColorsOf(biomID);
    if (!colors) return;
    Recolour(*colors);
    if (mudSplash) mudSplash->texture = nullptr;
}

void PlayerController2::PushAlongTrack() { rb->AddForce(Vector3(power * 10000, 0, 0)); }

float PlayerController2::DeepWaterLevel() const { return kDeepWaterSplashLevel; }

void PlayerController2::SwampInput() { EnterSwamp(); }

void PlayerController2::DeepHillInput(bool useWater) {
    deepHill = true;
    deepHilluseWater = useWater;
}
