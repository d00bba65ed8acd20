#pragma once

// Switches on the analytics collection of the app-services platform once the platform has checked
// its own prerequisites, whatever the check found. A component on the services object of the first
// scene; it lives with that object.

#include "platform/engine/component.h"

template <class T>
class Fields;

class RemoteServicesInit : public Component {
public:
    void Start() override;

    static void Describe(Fields<RemoteServicesInit>& f);
};
