/*
 * Gathers timings by section and turns them into a report. Add piles microseconds onto a section's
 * running sum, EndFrame turns the sums into samples, and Report derives the figures that Table and
 * Json present. Sections are known by their index in one shared vector, so entries must not be
 * removed or reordered; Clear resets only their numbers. The shared state has no lock, so calls
 * must not overlap across threads.
 */
#include "platform/engine/frame_profile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

struct SectionData {
    const char* name;
    int parent = -1;
    double frameSum = 0;         // microseconds in the frame being measured
    std::vector<float> samples;  // one per closed frame, in microseconds
    bool measured = false;
};

std::vector<SectionData>& Sections() {
    // Built on first use, so a section can be registered during static initialisation.
    static std::vector<SectionData> sections;
    return sections;
}

int frameCount = 0;

// Takes a copy because nth_element reorders it. For an even count the other middle value is the
// largest of the lower part: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
double Median(std::vector<float> values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(mid), values.end());
    double m = values[mid];
    if (values.size() % 2 == 0) m = (m + *std::max_element(values.begin(), values.begin() + static_cast<long>(mid))) / 2;
    return m;
}

}  // namespace

void FrameProfile::Enable(bool on) { enabled_ = on; }

void FrameProfile::Clear() {
    for (SectionData& s : Sections()) {
        s.frameSum = 0;
        s.samples.clear();
        s.measured = false;
    }
    frameCount = 0;
}

int FrameProfile::Section(const char* name, int parent) {
    std::vector<SectionData>& sections = Sections();
    // A known name returns its existing index, and the parent passed this time is ignored.
    for (size_t i = 0; i < sections.size(); ++i)
        if (std::string_view(sections[i].name) == name) return static_cast<int>(i);
    SectionData data;
    data.name = name;
    data.parent = parent;
    sections.push_back(std::move(data));
    return static_cast<int>(sections.size() - 1);
}

void FrameProfile::Add(int section, std::chrono::steady_clock::duration elapsed) {
    std::vector<SectionData>& sections = Sections();
    if (section < 0 || section >= static_cast<int>(sections.size())) return;
    sections[static_cast<size_t>(section)].frameSum +=
        std::chrono::duration<double, std::micro>(elapsed).count();
    sections[static_cast<size_t>(section)].measured = true;
}

void FrameProfile::EndFrame() {
    // Frames closed while profiling is off are not counted, so they do not pull the averages down.
    if (!enabled_) return;
    for (SectionData& s : Sections()) {
        // A section first measured late counts the frames before as zero, so medians agree.
        if (s.measured && s.samples.size() < static_cast<size_t>(frameCount)) s.samples.resize(static_cast<size_t>(frameCount), 0);
        // A section that has been measured before but did not run in this frame adds a zero.
        if (s.measured) s.samples.push_back(static_cast<float>(s.frameSum));
        s.frameSum = 0;
    }
    ++frameCount;
}

int FrameProfile::frames() { return frameCount; }

std::vector<FrameProfile::Row> FrameProfile::Report() {
    const std::vector<SectionData>& sections = Sections();
    auto rowOf = [](const SectionData& s, int depth) {
        Row row{s.name, depth};
        double sum = 0;
        for (float v : s.samples) {
            sum += v;
            row.maxUs = std::max<double>(row.maxUs, v);
        }
        // Divides by all closed frames: 300 us in one frame of three gives a mean of 100 and a
        // median of 0.
        row.meanUs = frameCount > 0 ? sum / frameCount : 0;
        std::vector<float> all = s.samples;
        all.resize(static_cast<size_t>(frameCount), 0);
        row.medianUs = Median(std::move(all));
        return row;
    };
    std::vector<Row> rows;
    double total = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        const SectionData& top = sections[i];
        if (top.parent >= 0 || !top.measured || top.samples.empty()) continue;
        rows.push_back(rowOf(top, 0));
        total += rows.back().meanUs;
        // Only direct parts of a top-level section are looked up, so the report is two levels
        // deep.
        for (const SectionData& part : sections)
            if (part.parent == static_cast<int>(i) && part.measured && !part.samples.empty()) rows.push_back(rowOf(part, 1));
    }
    // Parts are measured against the same total: top-level means of 300 and 100 give shares of
    // 0.75 and 0.25, and a part of 150 gets 0.375.
    for (Row& row : rows) row.share = total > 0 ? row.meanUs / total : 0;
    return rows;
}

std::string FrameProfile::Table() {
    std::vector<Row> rows = Report();
    std::string out = "profile: " + std::to_string(frameCount) + " frames, microseconds per frame\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-40s %10s %10s %10s %7s\n", "section", "median", "mean", "slowest", "share");
    out += line;
    for (const Row& r : rows) {
        const std::string name = (r.depth ? "  " : "") + r.name;
        std::snprintf(line, sizeof line, "  %-40s %10.1f %10.1f %10.1f %6.1f%%\n", name.c_str(), r.medianUs, r.meanUs,
                      r.maxUs, 100 * r.share);
        out += line;
    }
    return out;
}

// Shares stay fractions of 1 here, while Table prints percentages.
nlohmann::json FrameProfile::Json() {
    nlohmann::json sections = nlohmann::json::array();
    for (const Row& r : Report())
        sections.push_back({{"name", r.name}, {"part", r.depth > 0}, {"median_us", r.medianUs}, {"mean_us", r.meanUs}, {"slowest_us", r.maxUs},
                            {"share", r.share}});
    return {{"frames", frameCount}, {"sections", sections}};
}
