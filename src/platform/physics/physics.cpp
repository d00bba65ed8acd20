/*
 * Passes ray casts on to the running PhysicsWorld and keeps the table of layer pairs that ignore
 * each other. Each of the 32 rows is a bit mask, and a pair is written to the rows of both layers,
 * so the table stays symmetric and either layer may be asked first. The world is told after a
 * change so that it can refresh its filters. With no world running, queries find nothing, but the
 * table can still be filled.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <array>

#include "platform/engine/layers.h"
#include "platform/engine/statics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/json_file.h"

namespace {
// Registered during static initialisation, so the handler is in place before main runs.
const bool kRegistered = Statics::Register([] { Physics::Reset(); });

bool ReadLayer(const nlohmann::json& j, int& layer, std::string& error) {
    if (j.is_number_integer()) {
        layer = j.get<int>();
    } else if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // JSON object keys are strings, so "8" has to be read as layer number 8. The limit of two
        // digits keeps stoi from overflowing; a longer run of digits is looked up as a name.
        bool digits = !text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        layer = digits ? std::stoi(text) : Layers::NameToLayer(text);
        if (layer < 0) return error = "unknown layer \"" + j.get<std::string>() + "\"", false;
    } else {
        return error = "a layer is a name or a number, got " + std::string(j.type_name()), false;
    }
    // Numbers such as 32 or -1 get as far as this. The caller shifts by the result, so it has to
    // be within 0..31.
    if (layer < 0 || layer > 31) return error = "layer " + std::to_string(layer) + " is outside 0..31", false;
    return true;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The hit is dropped, since this overload tells only whether there was one.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Shifting a 32-bit value by 32 or more is undefined, so a layer outside the table is ignored
    // without an error.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    if (ignore) {
        // Layers 8 and 9, for example, set bit 9 of row 8 and bit 8 of row 9.
        ignoreMatrix_[layer1] |= 1u << layer2;
        ignoreMatrix_[layer2] |= 1u << layer1;
    } else {
        ignoreMatrix_[layer1] &= ~(1u << layer2);
        ignoreMatrix_[layer2] &= ~(1u << layer1);
    }
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RefreshLayerFilters();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (ignoreMatrix_[layer1] >> layer2) & 1u;
}

int Physics::CollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    // The inverse of the ignore row: a layer that ignores nothing gives all bits set, which is -1,
    // the same as AllLayers.
    return static_cast<int>(~ignoreMatrix_[layer]);
}

bool Physics::LoadLayers(const std::string& path, std::string& error) {
    nlohmann::json doc;
    if (!JsonFile::Read(path, doc, error)) return false;
    auto fail = [&](const std::string& what) {
        error = path + ": " + what;
        return false;
    };
    if (!doc.is_object()) return fail("expected an object");
    // Names go in first so that the ignore table may use them; on an error the
    // previous names and matrix come back.
    std::array<std::string, 32> oldNames;
    for (int i = 0; i < 32; ++i) oldNames[i] = Layers::LayerToName(i);
    auto restore = [&] {
        for (int i = 0; i < 32; ++i) Layers::SetName(i, oldNames[i]);
    };
    if (doc.contains("layers")) {
        const auto& layers = doc["layers"];
        if (!layers.is_object()) return fail("layers: expected an object of \"index\": \"name\"");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            int index = -1;
            try {
                size_t used = 0;
                // stoi stops at the first character that is no digit, so "3x" would read as 3;
                // comparing used with the key's length refuses it. Keys with no number, or one too
                // large, throw and end up as -1 too.
                index = std::stoi(it.key(), &used);
                if (used != it.key().size()) index = -1;
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index > 31) return restore(), fail("layers: \"" + it.key() + "\" is not a layer number 0..31");
            if (!it.value().is_string()) return restore(), fail("layers." + it.key() + ": expected a name");
            Layers::SetName(index, it.value().get<std::string>());
        }
    }
    // Filled aside and copied once the whole file has been accepted, so an error halfway leaves
    // the live matrix alone. A file without "ignore" therefore clears the matrix.
    unsigned matrix[32] = {};
    if (doc.contains("ignore")) {
        const auto& ignore = doc["ignore"];
        if (!ignore.is_object()) return restore(), fail("ignore: expected an object of layer: [layers]");
        for (auto it = ignore.begin(); it != ignore.end(); ++it) {
            int a = -1;
            std::string why;
            // The key turns into a JSON string here and goes through the same reader as the list
            // entries, so both may be names or numbers.
            if (!ReadLayer(it.key(), a, why)) return restore(), fail("ignore: " + why);
            if (!it.value().is_array()) return restore(), fail("ignore." + it.key() + ": expected a list of layers");
            for (const auto& other : it.value()) {
                int b = -1;
                if (!ReadLayer(other, b, why)) return restore(), fail("ignore." + it.key() + ": " + why);
                matrix[a] |= 1u << b;
                matrix[b] |= 1u << a;
            }
        }
    }
    for (int i = 0; i < 32; ++i) ignoreMatrix_[i] = matrix[i];
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RefreshLayerFilters();
    return true;
}

// Layer names are not touched here, and the running world is not told to refresh its filters.
void Physics::Reset() {
    gravity = Vector3(0, -9.81f, 0);
    queriesHitTriggers = true;
    for (unsigned& row : ignoreMatrix_) row = 0;
}
