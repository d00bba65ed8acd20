/*
 * Finds the prize by comparing the markers' heights as they stand when GetPrize is called, so the
 * answer changes while the wheel turns.
 */
#include "finish/roulette_get_prize.h"

#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"

void RouletteGetPrize::Describe(Fields<RouletteGetPrize>& f) {
    f("points", &RouletteGetPrize::points);
    f("prizes", &RouletteGetPrize::prizes);
    f.Method("GetPrize", &RouletteGetPrize::GetPrize);
}

std::string RouletteGetPrize::GetPrize() const {
    size_t lowest = 0;
    float lowestY = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        const float y = points[i]->position().y;
        // Heights of 0.5, -1 and -2 pick index 2; empty marker slots are skipped but keep their
        // index, so prizes stay aligned.
        if (y < lowestY) {
            lowestY = y;
            lowest = i;
        }
    }
    return lowest < prizes.size() ? prizes[lowest] : std::string();
}
