#include "localization/localization_text.h"

#include <algorithm>
#include <string>

#include "localization/system_localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/text.h"

namespace {

// Texts that code composes or sets (unit words, title words, finish-screen texts): a label that
// carries one of these keeps the text it has.
constexpr LocalizationKeyType kSetByCode[] = {
    LocalizationKeyType::KeyReward,         LocalizationKeyType::KeyHP,      LocalizationKeyType::KeyGrip,
    LocalizationKeyType::KeyLevelC,         LocalizationKeyType::KeyCompleteC,
    LocalizationKeyType::KeyLevelBonusComplete, LocalizationKeyType::KeyCollect,
    LocalizationKeyType::KeyNextBonusLater, LocalizationKeyType::KeyNextBonusIn, LocalizationKeyType::KeyWorldTitle,
};

// The only keys a sign in the 3D scene shows.
constexpr LocalizationKeyType kSceneKeys[] = {LocalizationKeyType::KeyLevel, LocalizationKeyType::KeyBonus};

template <size_t N>
bool In(const LocalizationKeyType (&keys)[N], LocalizationKeyType key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

}  // namespace

void LocalizationText::Describe(Fields<LocalizationText>& f) {
    f("localizationKey", &LocalizationText::localizationKey);
    f("useInterfaceText", &LocalizationText::useInterfaceText);
    f("useSceneText", &LocalizationText::useSceneText);
    f.Method("SetText", &LocalizationText::SetText);
    f.Method("SetSceneText", &LocalizationText::SetSceneText);
}

void LocalizationText::Start() {
    if (useInterfaceText) SetText();
    else if (useSceneText) SetSceneText();
}

void LocalizationText::SetText() {
    if (In(kSetByCode, localizationKey)) return;
    Fill("SetText");
}

void LocalizationText::SetSceneText() {
    if (!In(kSceneKeys, localizationKey)) return;
    Fill("SetSceneText");
}

void LocalizationText::Fill(const char* operation) {
    const std::string where = std::string("LocalizationText-") + operation + "-" + gameObject()->Path() + ": ";
    if (LocalizationKeyName(localizationKey).empty()) {
        Log::Error(where + "localizationKey " + std::to_string(static_cast<int>(localizationKey)) +
                   " is not a LocalizationKeyType");
        return;
    }
    Text* label = GetComponent<Text>();
    if (!label) {
        Log::Error(where + "no Text on the object");
        return;
    }
    if (!SystemLocalization::Instance) {
        // A scene without the table (a template tried on its own) keeps the texts it was drawn with.
        Log::Warning(where + "no SystemLocalization; the text stays as it is");
        return;
    }
    label->SetText(SystemLocalization::Instance->GetKeyText(localizationKey));
}
