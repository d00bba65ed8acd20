/*
 * Evaluates a curve by time, edits its keys and converts it to and from JSON. Evaluate folds an
 * outside time back into the key range by the wrap mode, finds the segment around it by binary
 * search, and passes that to the step, weighted Bezier or Hermite case. The search needs keys in
 * ascending time order, which AddKey and ParseKeys keep but the public vector does not enforce.
 * Parsing fills a local curve and moves it out only on success, while the first failure's message
 * travels up through one error string.
 */
#include "platform/engine/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/engine/math.h"

namespace {

using Keyframe = Curve::Keyframe;
using WrapMode = Curve::WrapMode;

// Tangents are value per unit of time, so dt scales them to the 0..1 parameter u. The caller must
// ensure dt is above zero. Keys (0, 0) and (2, 4) with flat tangents give u = 0.5 at t = 1,
// weights a = d = 0.5, and so 2.
float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    float dt = k1.time - k0.time;
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    float u = (t - k0.time) / dt;
    float u2 = u * u;
    float u3 = u2 * u;
    float a = 2 * u3 - 3 * u2 + 1;
    float b = u3 - 2 * u2 + u;
    float c = u3 - u2;
    float d = -2 * u3 + 3 * u2;
    return a * k0.value + b * m0 + c * m1 + d * k1.value;
}

double CubicBezier(double p0, double p1, double p2, double p3, double s) {
    double r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// Weighted segment: a Bezier in (time, value) whose inner points sit weight * dt along the
// tangents. With weights in 0..1 its time is monotonic, so bisection finds the one parameter.
float WeightedBezier(const Keyframe& k0, const Keyframe& k1, float t) {
    double dt = static_cast<double>(k1.time) - k0.time;
    // The clamp keeps weights in the range where the curve's time cannot run backwards, and 1/3
    // lets a plain side be paired with a weighted one.
    double w0 = k0.weightedOut ? std::clamp(static_cast<double>(k0.outWeight), 0.0, 1.0) : 1.0 / 3;
    double w1 = k1.weightedIn ? std::clamp(static_cast<double>(k1.inWeight), 0.0, 1.0) : 1.0 / 3;
    double u = (t - static_cast<double>(k0.time)) / dt;
    double lo = 0, hi = 1;
    // Time is scaled to 0..1 here, so its control points are 0, w0, 1 - w1 and 1. Forty halvings
    // leave an interval of about 1e-12, finer than a float can resolve near 1.
    for (int i = 0; i < 40; ++i) {
        double mid = 0.5 * (lo + hi);
        if (CubicBezier(0, w0, 1 - w1, 1, mid) < u)
            lo = mid;
        else
            hi = mid;
    }
    double s = 0.5 * (lo + hi);
    // Each inner point moves along its key's tangent: with dt = 2, w0 = 0.5 and an out tangent of
    // 3 it sits 3 above the left value.
    double y1 = k0.value + w0 * dt * k0.outTangent;
    double y2 = k1.value - w1 * dt * k1.inTangent;
    return static_cast<float>(CubicBezier(k0.value, y1, y2, k1.value, s));
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float t) {
    // Written as a negation so that a NaN time is caught along with equal or reversed ones; the
    // formulas below divide by the difference.
    if (!(k1.time > k0.time)) return k0.value;
    // An infinite tangent on either side is a step: the left key holds until the right one.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    if (k0.weightedOut || k1.weightedIn) return WeightedBezier(k0, k1, t);
    return Hermite(k0, k1, t);
}

// For keys from 1 to 3 and t = 4.5, Loop gives 1 + 1.5 = 2.5 and PingPong, on its way back, gives
// 1 + 0.5 = 1.5.
float WrapTime(float t, float begin, float end, WrapMode mode) {
    float length = end - begin;
    if (mode == WrapMode::Clamp || !(length > 0)) return std::clamp(t, begin, end);
    float wrapped =
        mode == WrapMode::Loop ? begin + Mathf::Repeat(t - begin, length) : begin + Mathf::PingPong(t - begin, length);
    // An infinite t cannot be folded, so it goes to the nearer end. A finite result is clamped as
    // well, because rounding may push it slightly past the range.
    return std::isfinite(wrapped) ? std::clamp(wrapped, begin, end) : std::clamp(t, begin, end);
}

float SafeSlope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt != 0 ? (b.value - a.value) / dt : 0;
}

// The smooth tangent of keys[i]: the average of the slopes to its neighbours, the one slope at
// an end, 0 for a lone key.
float SmoothTangent(const std::vector<Keyframe>& keys, size_t i) {
    if (keys.size() < 2) return 0;
    if (i == 0) return SafeSlope(keys[0], keys[1]);
    if (i == keys.size() - 1) return SafeSlope(keys[i - 1], keys[i]);
    // A plain mean, not weighted by the gaps: keys (0, 0), (1, 2), (3, 2) have slopes 2 and 0, so
    // the middle tangent is 1.
    return 0.5f * (SafeSlope(keys[i - 1], keys[i]) + SafeSlope(keys[i], keys[i + 1]));
}

// A JSON number that fits a finite float (the double-to-float cast is undefined beyond that).
bool FiniteFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// The stream prints six significant digits, so 0.1f reads as 0.1 in a message; two times that
// differ only beyond that look the same.
std::string Number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// These names must match the ones ParseWrap accepts, or saved curves would not load again.
const char* WrapName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return "loop";
        case WrapMode::PingPong:
            return "pingpong";
        default:
            return "clamp";
    }
}

// Matching is case-sensitive, and a value that is not a string ends in the same error as an
// unknown word.
bool ParseWrap(const nlohmann::json& j, const char* field, WrapMode& out, std::string& error) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "clamp") {
            out = WrapMode::Clamp;
            return true;
        }
        if (s == "loop") {
            out = WrapMode::Loop;
            return true;
        }
        if (s == "pingpong") {
            out = WrapMode::PingPong;
            return true;
        }
    }
    error = std::string("\"") + field + "\": expected \"clamp\", \"loop\" or \"pingpong\", got " + j.dump();
    return false;
}

// Reads one part of a key; `what` names it in the error.
class KeyReader {
public:
    // Keeps a reference to the caller's error string, so a reader must not outlive it. Its checks
    // return false through Fail, which lets ParseKey chain them and stop at the first problem.
    KeyReader(size_t index, std::string& error) : index_(index), error_(error) {}

    bool Finite(const nlohmann::json& j, const char* what, float& out) {
        if (FiniteFloat(j, out)) return true;
        return Fail(std::string(what) + " must be a finite number, got " + j.dump());
    }

    // Infinity is accepted only in its string spellings; a string of digits is refused.
    bool Tangent(const nlohmann::json& j, const char* what, float& out) {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s == "inf" || s == "+inf") {
                out = Mathf::Infinity;
                return true;
            }
            if (s == "-inf") {
                out = Mathf::NegativeInfinity;
                return true;
            }
        } else if (FiniteFloat(j, out)) {
            return true;
        }
        return Fail(std::string(what) + " must be a number, \"inf\" or \"-inf\", got " + j.dump());
    }

    bool Weight(const nlohmann::json& j, const char* what, float& out) {
        // The value is stored before its range is tested, so out may hold a rejected weight; the
        // callers then give up the whole parse.
        if (FiniteFloat(j, out) && out >= 0 && out <= 1) return true;
        return Fail(std::string(what) + " must be a number in 0..1, got " + j.dump());
    }

    bool Fail(const std::string& message) {
        error_ = "key " + std::to_string(index_) + ": " + message;
        return false;
    }

private:
    size_t index_;
    std::string& error_;
};

// The auto flags mark tangents absent from the JSON. They cannot be worked out until the
// neighbouring keys are read, so ParseKeys fills them in afterwards.
struct ParsedKey {
    Keyframe key;
    bool autoIn = false, autoOut = false;
};

bool ParseKey(const nlohmann::json& j, size_t index, ParsedKey& out, std::string& error) {
    KeyReader r(index, error);
    Keyframe& k = out.key;
    if (j.is_array()) {
        size_t n = j.size();
        if (n != 2 && n != 4 && n != 6)
            return r.Fail(
                "expected [time, value, inTangent, outTangent] (or [time, value], or "
                "[time, value, inTangent, outTangent, inWeight, outWeight]), got " +
                j.dump());
        if (!r.Finite(j[0], "time", k.time) || !r.Finite(j[1], "value", k.value)) return false;
        if (n == 2) {
            out.autoIn = out.autoOut = true;
            return true;
        }
        if (!r.Tangent(j[2], "inTangent", k.inTangent) || !r.Tangent(j[3], "outTangent", k.outTangent)) return false;
        if (n == 6) {
            if (!r.Weight(j[4], "inWeight", k.inWeight) || !r.Weight(j[5], "outWeight", k.outWeight)) return false;
            // The six-element form weights both sides; weighting just one takes the object form.
            k.weightedIn = k.weightedOut = true;
        }
        return true;
    }
    if (j.is_object()) {
        // Checking names first turns a misspelled optional field into an error instead of a silent
        // default.
        for (const auto& [name, value] : j.items()) {
            if (name != "t" && name != "v" && name != "in" && name != "out" && name != "inWeight" &&
                name != "outWeight")
                return r.Fail("unknown field \"" + name + "\" (expected t, v, in, out, inWeight, outWeight)");
        }
        // This must come before the lookups below, since operator[] on a const JSON object
        // requires the key to exist.
        if (!j.contains("t") || !j.contains("v")) return r.Fail("needs both \"t\" and \"v\"");
        if (!r.Finite(j["t"], "t", k.time) || !r.Finite(j["v"], "v", k.value)) return false;
        out.autoIn = !j.contains("in");
        out.autoOut = !j.contains("out");
        if (!out.autoIn && !r.Tangent(j["in"], "in", k.inTangent)) return false;
        if (!out.autoOut && !r.Tangent(j["out"], "out", k.outTangent)) return false;
        if (j.contains("inWeight")) {
            if (!r.Weight(j["inWeight"], "inWeight", k.inWeight)) return false;
            k.weightedIn = true;
        }
        if (j.contains("outWeight")) {
            if (!r.Weight(j["outWeight"], "outWeight", k.outWeight)) return false;
            k.weightedOut = true;
        }
        return true;
    }
    return r.Fail("expected an array [time, value, inTangent, outTangent] or an object, got " + j.dump());
}

// The caller must have checked that j is an array. Keys are parsed first, then checked for order,
// and only then smoothed, because smoothing needs valid neighbours on both sides.
bool ParseKeys(const nlohmann::json& j, std::vector<Keyframe>& keys, std::string& error) {
    std::vector<ParsedKey> parsed(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!ParseKey(j[i], i, parsed[i], error)) return false;
    for (size_t i = 1; i < parsed.size(); ++i) {
        float before = parsed[i - 1].key.time, here = parsed[i].key.time;
        // Equal times fail too, so every parsed segment has a duration above zero.
        if (!(here > before)) {
            error = "keys are not in time order: key " + std::to_string(i) + " (time " + Number(here) +
                    ") does not come after key " + std::to_string(i - 1) + " (time " + Number(before) + ")";
            return false;
        }
    }
    keys.clear();
    for (const ParsedKey& p : parsed) keys.push_back(p.key);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Smoothing reads only times and values, so tangents already filled in do not affect later
        // keys.
        float smooth = SmoothTangent(keys, i);
        if (parsed[i].autoIn) keys[i].inTangent = smooth;
        if (parsed[i].autoOut) keys[i].outTangent = smooth;
    }
    return true;
}

// JSON has no infinity and the library would write null, so steps are saved as the strings that
// KeyReader::Tangent reads back.
nlohmann::json TangentJson(float v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}

}  // namespace

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1) return keys.front().value;
    // NaN fails every comparison below, so the search would return keys.end() and the code would
    // dereference it.
    if (std::isnan(t)) return t;
    float begin = keys.front().time;
    float end = keys.back().time;
    if (t < begin)
        t = WrapTime(t, begin, end, preWrap);
    else if (t > end)
        t = WrapTime(t, begin, end, postWrap);
    // With both ends handled here, t lies strictly between the first and last key, so next and
    // next - 1 both exist.
    if (t <= begin) return keys.front().value;
    if (t >= end) return keys.back().value;
    // upper_bound picks the first key after t, so a time exactly on an inner key belongs to the
    // segment on its right; a step therefore shows its new value at that key's own time.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    return EvaluateSegment(*(next - 1), *next, t);
}

int Curve::AddKey(float time, float value) {
    Keyframe key;
    key.time = time;
    key.value = value;
    // The key goes in first because its tangents depend on its neighbours. The neighbours keep the
    // tangents they had.
    int index = AddKey(key);
    if (index >= 0) {
        float smooth = SmoothTangent(keys, static_cast<size_t>(index));
        keys[index].inTangent = keys[index].outTangent = smooth;
    }
    return index;
}

int Curve::AddKey(const Keyframe& key) {
    // lower_bound stops at the first key not before the new time, so a duplicate can only be at
    // this position.
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

void Curve::RemoveKey(int index) {
    if (index < 0 || index >= length())
        throw std::out_of_range("curve key " + std::to_string(index) + " of " + std::to_string(length()));
    keys.erase(keys.begin() + index);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below; the single key keeps v0, and v1 is dropped.
    if (t0 == t1) return Curve({Keyframe{t0, v0}});
    float slope = (v1 - v0) / (t1 - t0);
    // Using the slope on both inner sides makes the Hermite segment a straight line: (0, 1) to (4,
    // 3) has slope 0.5 and gives 2 at t = 2.
    return Curve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

Curve Curve::Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve({Keyframe{t0, v0}});
    // Flat tangents start and end the move at zero speed: from 0 to 1, a quarter of the time gives
    // about 0.16 and half gives 0.5.
    return Curve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

bool Curve::FromJson(const nlohmann::json& j, Curve& out, std::string& error) {
    Curve c;
    if (j.is_number()) {
        float v = 0;
        if (!FiniteFloat(j, v)) {
            error = "constant curve value must be a finite number, got " + j.dump();
            return false;
        }
        // Evaluate returns a lone key's value for whatever time it is given, so placing the key at
        // 0 has no effect on the result.
        c.keys = {Keyframe{0, v}};
        out = std::move(c);
        return true;
    }
    if (j.is_array()) {
        if (!ParseKeys(j, c.keys, error)) return false;
        out = std::move(c);
        return true;
    }
    if (!j.is_object()) {
        error = "expected a number, an array of keys or an object with \"keys\", got " + j.dump();
        return false;
    }
    for (const auto& [name, value] : j.items()) {
        if (name != "keys" && name != "pre" && name != "post") {
            error = "unknown field \"" + name + "\" (expected keys, pre, post)";
            return false;
        }
    }
    if (!j.contains("keys") || !j["keys"].is_array()) {
        error = "\"keys\" must be an array of keys";
        return false;
    }
    if (j.contains("pre") && !ParseWrap(j["pre"], "pre", c.preWrap, error)) return false;
    if (j.contains("post") && !ParseWrap(j["post"], "post", c.postWrap, error)) return false;
    if (!ParseKeys(j["keys"], c.keys, error)) return false;
    out = std::move(c);
    return true;
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json array = nlohmann::json::array();
    for (const Keyframe& k : keys) {
        // The array form can hold two weights or none, so a key weighted on one side needs the
        // object form. Weights whose flag is off are not written, and smooth tangents are saved as
        // plain numbers.
        if (k.weightedIn == k.weightedOut) {
            nlohmann::json entry = {k.time, k.value, TangentJson(k.inTangent), TangentJson(k.outTangent)};
            if (k.weightedIn) {
                entry.push_back(k.inWeight);
                entry.push_back(k.outWeight);
            }
            array.push_back(std::move(entry));
        } else {
            nlohmann::json entry = {
                {"t", k.time}, {"v", k.value}, {"in", TangentJson(k.inTangent)}, {"out", TangentJson(k.outTangent)}};
            if (k.weightedIn) entry["inWeight"] = k.inWeight;
            if (k.weightedOut) entry["outWeight"] = k.outWeight;
            array.push_back(std::move(entry));
        }
    }
    return {{"keys", std::move(array)}, {"pre", WrapName(preWrap)}, {"post", WrapName(postWrap)}};
}
