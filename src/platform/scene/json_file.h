#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Reads a content file as JSON, allowing // and /* */ comments. Errors name the
// file and the line and column where parsing stopped.
class JsonFile {
public:
    static bool Read(const std::string& path, nlohmann::json& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error);
};
