#include "services/remote_services_init.h"

#include "platform/scene/field_registry.h"
#include "platform/services/app_services_platform.h"

void RemoteServicesInit::Start() {
    // The switch belongs to the platform, not to this component, so it flips even if we are gone.
    AppServicesPlatform::CheckAndFixDependenciesAsync(
        [](DependencyStatus) { AppServicesPlatform::SetAnalyticsCollectionEnabled(true); });
}

void RemoteServicesInit::Describe(Fields<RemoteServicesInit>&) {}
