#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Reads a content file as JSON, allowing // and /* */ comments. Errors name the
// file and the line and column where parsing stopped.
class JsonFile {
public:
    static bool Read(const std::string& path, nlohmann::json& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error);
    // The string at key, or fallback when node is no object, lacks the key or holds another type
    // there: json::value would throw, and a content file must not crash the game.
    static std::string StringOr(const nlohmann::json& node, const char* key, const std::string& fallback);
};
