/*
 * Keeps the reset callbacks in a function-local list, so registration works during static
 * initialisation, and runs them in registration order.
 */
#include "platform/engine/statics.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool Statics::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void Statics::ResetAll() {
    for (auto& reset : Resets()) reset();
}
