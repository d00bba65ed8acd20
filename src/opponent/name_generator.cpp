#include "opponent/name_generator.h"

#include "platform/engine/log.h"
#include "platform/engine/random.h"

void NameGenerator::Describe(Fields<NameGenerator>& f) {
    f("fakeNamesList", &NameGenerator::fakeNamesList);
    f("botsNames", &NameGenerator::botsNames);
    f.Method("GetRandomName", &NameGenerator::GetRandomName);
}

std::vector<std::string> NameGenerator::SplitNames(const std::string& text) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // What follows the final line feed is not a name, even when it is not empty.
    std::vector<std::string> names;
    for (std::string& piece : pieces) {
        if (!piece.empty()) piece.pop_back();
        names.push_back(std::move(piece));
    }
    return names;
}

void NameGenerator::Start() {
    FakeNames asset;
    std::string error;
    if (!FakeNames::Load(fakeNamesList, asset, error)) {
        Log::Error("NameGenerator-Start-" + error);
        return;
    }
    botsNames = SplitNames(asset.fakeNames);
}

std::string NameGenerator::GetRandomName() {
    // An empty list has no name to give; the caller shows an empty one.
    if (botsNames.empty()) return {};
    return botsNames[static_cast<size_t>(Random::Range(0, static_cast<int>(botsNames.size())))];
}
