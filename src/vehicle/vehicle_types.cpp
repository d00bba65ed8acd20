/*
 * Fills the type registry with the vehicle components, pairing each C++ class with the string name
 * under which it can be looked up. Everything happens in one function that keeps no state of its
 * own: it registers the types one after another, makes one static call on Accelerator along the
 * way, and ends with two painting types that it adds only if their names are still free. A new
 * component needs its header included here and a line in the function.
 */
#include "vehicle/vehicle_types.h"

#include "platform/scene/field_registry.h"
#include "platform/services/paint_brush.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/accelerator.h"
#include "vehicle/accelerator_gear.h"
#include "vehicle/block_points.h"
#include "vehicle/boby_skin_parameter.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/boost.h"
#include "vehicle/car_demolish.h"
#include "vehicle/damageable_item.h"
#include "vehicle/engine_burn.h"
#include "vehicle/level_block_chain.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_controller2.h"
#include "vehicle/player_position_in_race.h"
#include "vehicle/player_skin.h"
#include "vehicle/players_bar.h"
#include "vehicle/point_move.h"
#include "vehicle/restore_car.h"
#include "vehicle/system_help.h"
#include "vehicle/tachometer.h"
#include "vehicle/tapper.h"
#include "vehicle/trigger_reset_car_finish.h"
#include "vehicle/trigger_restore_car.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/wheels_morph.h"

// The names are plain string literals, so renaming a C++ class leaves its key as it was, and
// changing a literal changes what a lookup by name must ask for.
void RegisterVehicleTypes() {
    TypeRegistry::Register<PlayerController>("PlayerController");
    TypeRegistry::Register<PlayerController2>("PlayerController2");
    TypeRegistry::Register<Accelerator>("Accelerator");
    // Not a registration but a static call: it needs no Accelerator object and runs once for each
    // call of this function, not once per component.
    Accelerator::FollowAdPauses();
    TypeRegistry::Register<SystemHelp>("SystemHelp");
    TypeRegistry::Register<LevelDeepSystem>("LevelDeepSystem");
    TypeRegistry::Register<Tachometer>("Tachometer");
    TypeRegistry::Register<PlayerSkin>("PlayerSkin");
    TypeRegistry::Register<UpgradeableCar>("UpgradeableCar");
    TypeRegistry::Register<BobySkinParameter>("BobySkinParameter");
    TypeRegistry::Register<BodyDestroyer>("BodyDestroyer");
    TypeRegistry::Register<DamageableItem>("DamageableItem");
    TypeRegistry::Register<CarDemolish>("CarDemolish");
    TypeRegistry::Register<ParticleSpraySystem>("ParticleSpraySystem");
    TypeRegistry::Register<WheelsMorph>("WheelsMorph");
    TypeRegistry::Register<RestoreCar>("RestoreCar");
    TypeRegistry::Register<TriggerRestoreCar>("TriggerRestoreCar");
    TypeRegistry::Register<TriggerResetCarFinish>("TriggerResetCarFinish");
    TypeRegistry::Register<PlayerPositionInRace>("PlayerPositionInRace");
    TypeRegistry::Register<PlayersBar>("PlayersBar");
    TypeRegistry::Register<EngineBurn>("EngineBurn");
    TypeRegistry::Register<AcceleratorGear>("AcceleratorGear");
    TypeRegistry::Register<Tapper>("Tapper");
    TypeRegistry::Register<Boost>("Boost");
    TypeRegistry::Register<PointMove>("PointMove");
    TypeRegistry::Register<BlockPoints>("BlockPoints");
    TypeRegistry::Register<LevelBlockChain>("LevelBlockChain");
    // The painting stand-in has no registration of its own yet; the car bodies need it.
    if (!TypeRegistry::Find("PaintableTexture")) TypeRegistry::Register<PaintableTexture>("PaintableTexture");
    // Find sees only what was registered before this point, so an earlier registration under the
    // same name is kept and this one is skipped.
    if (!TypeRegistry::Find("PaintBrush")) TypeRegistry::Register<PaintBrush>("PaintBrush");
}
