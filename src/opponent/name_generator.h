#pragma once

#include <string>
#include <vector>

#include "opponent/fake_names.h"
#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// Random display names for the opponents of the word race mode, from the name list asset. A
// scene component; it reads the list once when it starts and keeps it while it lives.
class NameGenerator : public Component {
public:
    std::string fakeNamesList = "text/FakeNames.txt";  // the asset, a file under content/
    std::vector<std::string> botsNames;

    static void Describe(Fields<NameGenerator>& f);

    void Start() override;
    std::string GetRandomName();

    // The names of the asset's text: cut at line feeds, the piece after the last one dropped, each
    // other piece without its last character (the carriage return).
    static std::vector<std::string> SplitNames(const std::string& text);
};
