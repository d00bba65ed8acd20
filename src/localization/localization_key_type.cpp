/*
 * Converts localization keys to their names and back through one array of names.
 */
#include "localization/localization_key_type.h"

std::string_view LocalizationKeyName(LocalizationKeyType key) {
    // A negative value becomes a huge size_t, so one comparison rejects both ends.
    const auto index = static_cast<size_t>(key);
    return index < kLocalizationKeyCount ? kLocalizationKeyNames[index] : std::string_view();
}

std::optional<LocalizationKeyType> LocalizationKeyFromName(std::string_view name) {
    for (size_t i = 0; i < kLocalizationKeyCount; ++i)
        if (kLocalizationKeyNames[i] == name) return static_cast<LocalizationKeyType>(i);
    return std::nullopt;
}
