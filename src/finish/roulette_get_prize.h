#pragma once
// The roulette's prize table: one marker per segment and the prize of each. The segment whose
// marker hangs lowest (below y = 0) is the one that came up. On the roulette wheel of roulette
// levels (template finish/Roulette); lives with the level.

#include <string>
#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Transform;

class RouletteGetPrize : public Component {
public:
    std::vector<Transform*> points;
    std::vector<std::string> prizes;

    static void Describe(Fields<RouletteGetPrize>& f);

    // The prize of the lowest marker below y = 0 (ties keep the first), else of marker 0; empty
    // when the table has no entry for it.
    std::string GetPrize() const;
};
