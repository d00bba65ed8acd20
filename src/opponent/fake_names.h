#pragma once

#include <string>

#include "platform/scene/field_registry.h"

// The name list asset: one text holding the opponents' display names, each line ended by a
// carriage return and a line feed. Loaded from a content file by the NameGenerator that names it;
// a plain value, copied where it is needed.
class FakeNames {
public:
    std::string fakeNames;

    // Reads content/<file>. False, with `error` naming the file, when it cannot be read.
    static bool Load(const std::string& file, FakeNames& out, std::string& error);
};
