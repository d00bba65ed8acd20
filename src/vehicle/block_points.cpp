/*
 * Binds the four schedule values of a block to their names, without further logic.
 */
#include "vehicle/block_points.h"

void BlockPoints::Describe(Fields<BlockPoints>& f) {
    f("pointTime", &BlockPoints::pointTime);
    f("speedBlock", &BlockPoints::speedBlock);
    f("forward", &BlockPoints::forward);
    f("angle", &BlockPoints::angle);
}
