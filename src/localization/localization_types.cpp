/*
 * Registers the names of the localization keys and device languages, then the two component types
 * under the names that scenes use. Key names come from the shared key list, so a new key needs no
 * change here.
 */
#include "localization/localization_types.h"

#include <string>
#include <utility>
#include <vector>

#include "localization/localization_key_type.h"
#include "localization/localization_text.h"
#include "localization/system_localization.h"
#include "platform/engine/application.h"
#include "platform/scene/field_registry.h"

void RegisterLocalizationTypes() {
    std::vector<std::pair<std::string, LocalizationKeyType>> keys;
    for (size_t i = 0; i < kLocalizationKeyCount; ++i)
        keys.emplace_back(std::string(kLocalizationKeyNames[i]), static_cast<LocalizationKeyType>(i));
    EnumNames<LocalizationKeyType>::Register(std::move(keys));
    // So the driver reads the table's language by name.
    std::vector<std::pair<std::string, SystemLanguage>> languages;
    // Counts on Hindi being the last language and on the values running from 0 without gaps; a
    // language added after it would not be registered.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Hindi); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        languages.emplace_back(std::string(Application::LanguageName(language)), language);
    }
    EnumNames<SystemLanguage>::Register(std::move(languages));
    TypeRegistry::Register<SystemLocalization>("SystemLocalization");
    TypeRegistry::Register<LocalizationText>("LocalizationText");
}
