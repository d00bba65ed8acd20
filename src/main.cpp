// Mudline: hands the game's component types and first scene to the platform.

#include "game_types.h"
#include "localization/key_localization.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    AppSetup setup;
    setup.startScene = "Preload";
    setup.registerTypes = RegisterGameTypes;
    for (const KeyLocalization::Column& column : KeyLocalization::Columns()) setup.languages.emplace_back(column.tag);
    return App::Run(argc, argv, setup);
}
