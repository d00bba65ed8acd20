/*
 * Ties each terrain component class to the text name under which the type registry knows it. A
 * single function does all the registering, so it has to run before anything looks these types up
 * by name. Registration is a template over the class, which is why the header of each component is
 * included here.
 */
#include "terrain/terrain_types.h"

#include "platform/scene/field_registry.h"
#include "terrain/buoyancy_log.h"
#include "terrain/deep_activated.h"
#include "terrain/deep_hill.h"
#include "terrain/help_system_trigger.h"
#include "terrain/ice_fixed.h"
#include "terrain/level_ab_object.h"
#include "terrain/level_ab_offset.h"
#include "terrain/level_connector.h"
#include "terrain/level_counter_rubbish.h"
#include "terrain/level_table_collider.h"
#include "terrain/mesh_combine.h"
#include "terrain/money_bonus.h"
#include "terrain/mud_recalculate_normals.h"
#include "terrain/people_biom_color.h"
#include "terrain/people_crowd_shuffle.h"
#include "terrain/plane_controller.h"
#include "terrain/rotate.h"
#include "terrain/rotate_object.h"
#include "terrain/set_random_people_material.h"
#include "terrain/snow_brush.h"
#include "terrain/snow_tracks.h"
#include "terrain/stop_asphalt.h"
#include "terrain/swamp.h"
#include "terrain/tap_boost_zone.h"
#include "terrain/target_logic.h"
#include "terrain/test_track_start.h"
#include "terrain/transform_water_by_race.h"
#include "terrain/trees_variables.h"
#include "terrain/twist_zone.h"

// A new terrain component needs two additions: its header above and a line here. The text is
// separate from the class name, so a class can be renamed in code while its registered name stays;
// changing the text breaks lookups that use the old one.
void RegisterTerrainTypes() {
    TypeRegistry::Register<DeepActivated>("DeepActivated");
    TypeRegistry::Register<DeepHill>("DeepHill");
    TypeRegistry::Register<Swamp>("Swamp");
    TypeRegistry::Register<TwistZone>("TwistZone");
    TypeRegistry::Register<TapBoostZone>("TapBoostZone");
    TypeRegistry::Register<StopAsphalt>("StopAsphalt");
    TypeRegistry::Register<HelpSystemTrigger>("HelpSystemTrigger");
    // Winter: snow that keeps ruts and ice that breaks.
    TypeRegistry::Register<SnowTracks>("SnowTracks");
    TypeRegistry::Register<SnowBrush>("SnowBrush");
    TypeRegistry::Register<IceFixed>("IceFixed");
    // Level assembly, variants and scenery.
    EnumNames<RotateAxis>::Register({{"X", RotateAxis::X}, {"Y", RotateAxis::Y}, {"Z", RotateAxis::Z}});
    // The axis entries above pair each text with one RotateAxis value, such as "Y" with
    // RotateAxis::Y. An axis added to the enum needs its own pair there to have a name.
    TypeRegistry::Register<LevelConnector>("LevelConnector");
    TypeRegistry::Register<LevelABObject>("LevelABObject");
    TypeRegistry::Register<LevelABOffset>("LevelABOffset");
    TypeRegistry::Register<TransformWaterByRace>("TransformWaterByRace");
    TypeRegistry::Register<MeshCombine>("MeshCombine");
    TypeRegistry::Register<TreesVariables>("TreesVariables");
    TypeRegistry::Register<PeopleBiomColor>("PeopleBiomColor");
    TypeRegistry::Register<PeopleCrowdShuffle>("PeopleCrowdShuffle");
    TypeRegistry::Register<SetRandomPeopleMaterial>("SetRandomPeopleMaterial");
    TypeRegistry::Register<BuoyancyLog>("BuoyancyLog");
    TypeRegistry::Register<LevelTableCollider>("LevelTableCollider");
    TypeRegistry::Register<LevelCounterRubbish>("LevelCounterRubbish");
    TypeRegistry::Register<MudRecalculateNormals>("MudRecalculateNormals");
    TypeRegistry::Register<MoneyBonus>("MoneyBonus");
    TypeRegistry::Register<PlaneController>("PlaneController");
    TypeRegistry::Register<TargetLogic>("TargetLogic");
    // Rotate and RotateObject are separate components with separate names, so one cannot stand in
    // for the other in a lookup.
    TypeRegistry::Register<Rotate>("Rotate");
    TypeRegistry::Register<RotateObject>("RotateObject");
    // Registered unconditionally along with the level components, so test scenes need no set-up
    // call of their own.
    TypeRegistry::Register<TestTrackStart>("TestTrackStart");
}
