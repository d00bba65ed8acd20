/*
 * Loads JSON from disk or from text and turns failures into a false return with a readable
 * message. Read fetches the bytes and leaves the parsing to Parse.
 */
#include "platform/scene/json_file.h"

#include <fstream>

bool JsonFile::Read(const std::string& path, nlohmann::json& out, std::string& error) {
    // Opening at the end lets tellg give the size; binary mode keeps that size equal to the bytes
    // read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    // One read of the whole file: copying it through a string stream cost as much as a fifth of
    // parsing it, on every scene and template a launch reads.
    const std::streamoff size = in.tellg();
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    if (size < 0 || !in.read(text.data(), size)) {
        error = path + ": cannot read the file";
        return false;
    }
    return Parse(text, path, out, error);
}

bool JsonFile::Parse(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error) {
    try {
        // The arguments after text mean no callback, throw on errors and ignore comments.
        out = nlohmann::json::parse(text, nullptr, true, true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        error = name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not valid JSON: " + what;
        return false;
    }
}

std::string JsonFile::StringOr(const nlohmann::json& node, const char* key, const std::string& fallback) {
    if (!node.is_object()) return fallback;
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}
