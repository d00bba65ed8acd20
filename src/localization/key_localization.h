#pragma once
// One text of the localization table in the twelve languages the game is written in. A plain record
// held by value in SystemLocalization, one per text key, filled from content/localization/ when the
// table is created and never changed afterwards.

#include <span>
#include <string>
#include <string_view>

#include "platform/engine/application.h"

template <class T>
class Fields;

struct KeyLocalization {
    std::string EN;  // English, and every language not listed below
    std::string RU;
    std::string SP;
    std::string GE;
    std::string FR;
    std::string IT;
    std::string PTBR;
    std::string CNS;  // Chinese, simplified script
    std::string CNT;  // Chinese, traditional script
    std::string JP;
    std::string KR;
    std::string TH;

    static void Describe(Fields<KeyLocalization>& f);

    // The text for that device language; a language the game is not written in gives EN, and so
    // does Chinese reported without a script.
    const std::string& GetKey(SystemLanguage systemLanguage) const;

    // A language's column: its name (the name of its content file too), its text, the device
    // language it is written for, and the language tag the text renderer shapes it with.
    struct Column {
        std::string_view name;
        std::string KeyLocalization::*text;
        SystemLanguage language;
        std::string_view tag;
    };
    // The column a device language reads.
    static const Column& ColumnFor(SystemLanguage systemLanguage);
    // All twelve, in declaration order.
    static std::span<const Column> Columns();
};
