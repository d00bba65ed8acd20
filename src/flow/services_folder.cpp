/*
 * Keeps the services root and its children alive through scene changes.
 */
#include "flow/services_folder.h"

#include "platform/engine/game_object.h"

void ServicesFolder::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }
