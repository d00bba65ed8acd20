/*
 * Binds each camera component class to the text name it is registered under. The names are plain
 * strings the compiler can't check against the classes, so renaming a class leaves its registered
 * name as it was until the string is edited too. A camera component that is not listed here is not
 * registered by this call.
 */
#include "camera/camera_types.h"

#include "camera/camera_first_vision.h"
#include "camera/camera_follower.h"
#include "camera/camera_go_default_trigger.h"
#include "camera/camera_offset_level_revert.h"
#include "camera/camera_soft_move.h"
#include "camera/camera_soft_move2.h"
#include "camera/finish_change_fov.h"
#include "camera/look_at_camera.h"
#include "platform/scene/field_registry.h"

void RegisterCameraTypes() {
    TypeRegistry::Register<CameraSoftMove>("CameraSoftMove");
    TypeRegistry::Register<CameraSoftMove2>("CameraSoftMove2");
    TypeRegistry::Register<CameraGoDefaultTrigger>("CameraGoDefaultTrigger");
    TypeRegistry::Register<CameraOffsetLevelRevert>("CameraOffsetLevelRevert");
    TypeRegistry::Register<FinishChangeFOV>("FinishChangeFOV");
    TypeRegistry::Register<CameraFollower>("CameraFollower");
    TypeRegistry::Register<LookAtCamera>("LookAtCamera");
    TypeRegistry::Register<CameraFirstVision>("CameraFirstVision");
}
