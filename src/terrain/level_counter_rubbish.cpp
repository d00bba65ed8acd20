/*
 * Writes the current level number into the sign's text once, on Start, and does nothing without a
 * text.
 */
#include "terrain/level_counter_rubbish.h"

#include <string>

#include "core/global_variables.h"
#include "platform/ui/text.h"

void LevelCounterRubbish::Describe(Fields<LevelCounterRubbish>& f) { f("counter", &LevelCounterRubbish::counter); }

void LevelCounterRubbish::Start() {
    if (counter) counter->SetText(std::to_string(GlobalVariables::levelOfGame));
}
