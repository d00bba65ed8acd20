#pragma once

#include <cstdint>

namespace Types {

// The eight currencies. soft1 is the coin balance; soft2 counts the coins picked
// up during the current race; the others are only stored, counted and spent.
enum class TypeCurrency : int32_t {
    soft1 = 0,
    soft2 = 1,
    soft3 = 2,
    hard1 = 3,
    hard2 = 4,
    hard3 = 5,
    hard4 = 6,
    hard5 = 7,
};

}  // namespace Types
