/*
 * Watches the player's x position and, once it exceeds the trigger, moves the plane along +Z each
 * frame. Start sets active by whether a player was found, replacing the scene's value.
 */
#include "terrain/plane_controller.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "vehicle/player_controller.h"

void PlaneController::Describe(Fields<PlaneController>& f) {
    f("triggerPosition", &PlaneController::triggerPosition);
    f("speedPlane", &PlaneController::speedPlane);
    f("targetPlayer", &PlaneController::targetPlayer);
    f("active", &PlaneController::active);
    f("flight", &PlaneController::flight);
}

void PlaneController::Start() {
    if (auto* player = World::Current()->FindObjectOfType<PlayerController>()) targetPlayer = player->transform();
    active = targetPlayer != nullptr;
}

void PlaneController::Update() {
    // flight is never cleared here, so the plane keeps going even if the car rolls back behind the
    // trigger.
    if (!flight && active && targetPlayer && targetPlayer->position().x > triggerPosition) flight = true;
    if (flight) transform()->SetPosition(transform()->position() + Vector3(0, 0, speedPlane * Time::deltaTime));
}
