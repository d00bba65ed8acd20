#pragma once

// Picks which in-game ad provider a level shows: the remote tuning's banner choice "ADVERTY" shows
// the first provider's placements, anything else (and no choice yet) the second's. On the in-game
// ads object of a level scene; decides once, when created.

#include <string_view>

#include "platform/engine/component.h"

template <class T>
class Fields;

class InGameAdProviderSwitch : public Component {
public:
    GameObject* firstProviderObj = nullptr;
    GameObject* secondProviderObj = nullptr;

    static constexpr std::string_view kFirstProviderChoice = "ADVERTY";

    void Awake() override;

    static void Describe(Fields<InGameAdProviderSwitch>& f);
};
