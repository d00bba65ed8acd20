/*
 * Picks the text of a record for a device language through one table of columns. Field names,
 * language lookup and the list given to the table loader come from that table, so they cannot
 * disagree on a column's name or member.
 */
#include "localization/key_localization.h"

#include "platform/scene/field_registry.h"

namespace {

// In declaration order, with the device language each column is written for; EN comes first as
// the fallback of every other language.
constexpr KeyLocalization::Column kColumns[12] = {
    {"EN", &KeyLocalization::EN, SystemLanguage::English, "en"},
    {"RU", &KeyLocalization::RU, SystemLanguage::Russian, "ru"},
    {"SP", &KeyLocalization::SP, SystemLanguage::Spanish, "es"},
    {"GE", &KeyLocalization::GE, SystemLanguage::German, "de"},
    {"FR", &KeyLocalization::FR, SystemLanguage::French, "fr"},
    {"IT", &KeyLocalization::IT, SystemLanguage::Italian, "it"},
    {"PTBR", &KeyLocalization::PTBR, SystemLanguage::Portuguese, "pt-BR"},
    {"CNS", &KeyLocalization::CNS, SystemLanguage::ChineseSimplified, "zh-CN"},
    {"CNT", &KeyLocalization::CNT, SystemLanguage::ChineseTraditional, "zh-TW"},
    {"JP", &KeyLocalization::JP, SystemLanguage::Japanese, "ja"},
    {"KR", &KeyLocalization::KR, SystemLanguage::Korean, "ko"},
    {"TH", &KeyLocalization::TH, SystemLanguage::Thai, "th"},
};

}  // namespace

void KeyLocalization::Describe(Fields<KeyLocalization>& f) {
    for (const Column& column : kColumns) f(std::string(column.name), column.text);
}

const std::string& KeyLocalization::GetKey(SystemLanguage systemLanguage) const {
    // The column holds a pointer to a member, applied here to this record. The result refers into
    // the record, so it lives no longer than the record does.
    return this->*ColumnFor(systemLanguage).text;
}

const KeyLocalization::Column& KeyLocalization::ColumnFor(SystemLanguage systemLanguage) {
    for (const Column& column : kColumns)
        if (column.language == systemLanguage) return column;
    // Reached when no column matches: Hindi, for one, has no row and reads EN. This relies on EN
    // staying first.
    return kColumns[0];
}

std::span<const KeyLocalization::Column> KeyLocalization::Columns() { return kColumns; }
