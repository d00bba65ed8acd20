#include "services/game_services_types.h"

#include "platform/scene/field_registry.h"
#include "services/remote_services_init.h"
#include "services/retention_reporter.h"
#include "services/social_events_manager.h"

void RegisterGameServicesTypes() {
    TypeRegistry::Register<RemoteServicesInit>("RemoteServicesInit");
    TypeRegistry::Register<SocialEventsManager>("SocialEventsManager");
    TypeRegistry::Register<RetentionReporter>("RetentionReporter");
}
