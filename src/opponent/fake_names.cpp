#include "opponent/fake_names.h"

#include <fstream>
#include <sstream>

#include "platform/engine/application.h"

bool FakeNames::Load(const std::string& file, FakeNames& out, std::string& error) {
    // Only names inside the content folder: no absolute paths, no climbing out of it.
    if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos) {
        error = "name list '" + file + "' is not a content file";
        return false;
    }
    const std::string path = Application::contentPath + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read name list '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out.fakeNames = text.str();
    return true;
}
