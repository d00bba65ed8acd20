#pragma once

#include <cstdint>
#include <string>

template <class T>
class Fields;

// One upgrade level of a garage product: the value the product button shows at that level and the
// coins the next upgrade costs. A plain record; every product button holds ten of them, one per
// level 0 to 9, configured with the garage's content.
struct UpgradeParameter {
    std::string valueCount;
    int32_t cost = 0;

    static void Describe(Fields<UpgradeParameter>& f);
};
