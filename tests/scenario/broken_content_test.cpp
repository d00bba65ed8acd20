// The shipped content with one file damaged, as a bad edit or a lost file leaves it: the main scene,
// a level scene or a template the game instantiates. Whatever the damage, the game stops with the
// one error line that names the file, the object and the field, and exit code 3; it neither runs on
// without the content nor waits forever for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "driver_process.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped content (links to its files) in which `relative` is replaced by `text`, or
// is missing when there is none.
std::string DamagedContent(const fs::path& relative, const std::optional<std::string>& text) {
    fs::path root = fs::path(MakeTempDir()) / "content";
    fs::path from = MUDLINE_CONTENT_DIR, to = root;
    fs::create_directory(to);
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != *part) fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= *part;
        to /= *part;
        if (std::next(part) != relative.end()) fs::create_directory(to);
    }
    if (text) std::ofstream(to, std::ios::binary) << *text;
    return root.string();
}

// The shipped file as a document (content files may hold comments), changed by `edit`.
std::string Edited(const fs::path& relative, const std::function<void(json&)>& edit) {
    json document = json::parse(ReadText(fs::path(MUDLINE_CONTENT_DIR) / relative), nullptr, true, true);
    edit(document);
    return document.dump(1);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Plays from launch for up to `seconds` of game time, as a player who waits; the exit code.
int PlayUntilItEnds(DriverProcess& game, double seconds) {
    for (double played = 0; played < seconds; played += 5)
        if (game.Send({{"cmd", "step"}, {"seconds", 5}})["ok"] != true) break;
    return game.Finish();
}

struct Damage {
    const char* label;
    const char* file;                   // under content/
    std::optional<std::string> text;    // the damaged file; none: the file is missing
    std::string line;                   // the error line; {content} stands for the content folder
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

class BrokenContent : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenContent, StopsWithTheOneErrorLineAndExitCodeThree) {
    const Damage& d = GetParam();
    std::string content = DamagedContent(d.file, d.text);
    DriverProcess game(MakeTempDir(), {"--content-dir", content});
    // The first launch shows the logo 7 s, the main scene loads, then level 1 and the car bodies.
    int code = PlayUntilItEnds(game, 40);
    std::string log = game.StderrText();
    std::string line = d.line;
    for (size_t at; (at = line.find("{content}")) != std::string::npos;) line.replace(at, 9, content);
    EXPECT_EQ(code, 3) << log;
    // Once, as a line of its own, and not again in any other form.
    EXPECT_EQ(Occurrences(log, "error: " + line + "\n"), 1u) << "expected once: " << line << "\n" << log;
    EXPECT_EQ(Occurrences(log, line), 1u) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenContent,
    ::testing::Values(
        Damage{"main_scene_not_json", "scenes/MainSceneTest.json", std::string("{\"objects\": [\n  {\"name\": \"Sun\",,}\n"),
               "{content}/scenes/MainSceneTest.json:2:18: not valid JSON: syntax error while parsing object key - "
               "unexpected ','; expected string literal"},
        Damage{"main_scene_missing", "scenes/MainSceneTest.json", std::nullopt,
               "{content}/scenes/MainSceneTest.json: cannot open the file"},
        Damage{"level_scene_unknown_component", "scenes/Level_01.json",
               Edited("scenes/Level_01.json",
                      [](json& d) { d["objects"][0]["components"].push_back({{"type", "MudPuddle"}}); }),
               "{content}/scenes/Level_01.json: object 'MudFloor': unknown component type 'MudPuddle'"},
        Damage{"level_scene_reference_unresolved", "scenes/Level_01.json",
               Edited("scenes/Level_01.json",
                      [](json& d) { d["objects"][0]["components"][0]["floor"] = "MudFloor/Bottom"; }),
               "{content}/scenes/Level_01.json: object 'MudFloor': component 'LevelDeepSystem', field 'floor': no object at "
               "path 'MudFloor/Bottom'"},
        Damage{"car_body_template_unknown_component", "templates/cars/Body_DodgeTruck.json",
               Edited("templates/cars/Body_DodgeTruck.json",
                      [](json& d) { d["components"].push_back({{"type", "TurboCharger"}}); }),
               "template 'cars/Body_DodgeTruck': object 'Body_DodgeTruck': unknown component type 'TurboCharger'"},
        Damage{"wheel_template_missing", "templates/wheels/Wheel1.json", std::nullopt,
               "template 'wheels/Wheel1': object 'wheels/Wheel1': {content}/templates/wheels/Wheel1.json: cannot open "
               "the file"}),
    [](const auto& info) { return std::string(info.param.label); });

// Distinct colours in a window-pixel rectangle (origin top left) of a bottom-up image.
std::set<uint32_t> ColoursIn(const Texture& image, int x0, int y0, int w, int h) {
    std::set<uint32_t> colours;
    const auto& px = image.pixels();
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            int row = image.height() - 1 - y;
            if (x < 0 || row < 0 || x >= image.width() || row >= image.height()) continue;
            const uint8_t* p = &px[(static_cast<size_t>(row) * image.width() + x) * 4];
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return colours;
}

TEST(BrokenContentWindow, ShowsTheMessageBeforeItStops) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts Xvfb)";
    std::string content = DamagedContent("scenes/MainSceneTest.json", std::nullopt);
    std::string dir = MakeTempDir();
    std::string file = dir + "/message.png";
    DriverProcess game(dir, {"--content-dir", content, "--screenshot", file}, /*headless=*/false);
    int code = PlayUntilItEnds(game, 20);
    std::string log = game.StderrText();
    EXPECT_EQ(code, 3) << log;
    EXPECT_EQ(Occurrences(log, "error: " + content + "/scenes/MainSceneTest.json: cannot open the file\n"), 1u) << log;

    // The last frame is the message screen: a dark panel, and text on it in the top half, where the
    // title and the error line stand, not the game's menu.
    std::string error;
    auto image = PngFile::Load(file, error);
    ASSERT_TRUE(image) << error;
    const uint8_t* corner = &image->pixels()[0];
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 40) << "the panel is not dark";
    EXPECT_GT(ColoursIn(*image, 0, 0, image->width(), image->height() / 2).size(), 8u) << "no text drawn";
}

}  // namespace
