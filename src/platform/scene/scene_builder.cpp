/*
 * Turns a JSON scene or template document into objects in small steps. The constructor queues the
 * root nodes; Step takes nodes off the queue, creates each object with its transform and
 * components, and queues its children, while a node naming a template is first swapped for the
 * expanded template. References are only collected on the way, since their targets may not exist
 * yet; ResolveReferences binds them once the queue is empty, and Finish then activates the roots.
 * The first error stops the build, and what was built stays until Abandon destroys it.
 */
#include "platform/scene/scene_builder.h"

#include <unordered_map>

#include "platform/engine/layers.h"
#include "platform/engine/world.h"
#include "platform/scene/json_file.h"
#include "platform/scene/template_expansion.h"

// One node waiting to be built. An object has one entry in names for each scope that can refer to
// it. The node pointer is borrowed from document_ or from a Json in templates_, so neither may
// change while work is queued.
struct SceneBuilder::Work {
    struct Name {
        int scope;
        std::string parentPath;  // empty for a root of the scope
        std::string nameInScope; // empty: the object's own name
    };
    const Json* node = nullptr;
    Transform* parent = nullptr;
    std::vector<Name> names;
    std::vector<int> scopes;  // innermost first, for resolving references
    std::string where;        // the object's path as the file says it, for errors
    std::string parentWhere;  // the parent's, empty for a top-level object
};

namespace {

std::string& TemplateDir() {
    static std::string dir;
    return dir;
}

// Parsed template roots by name, shared by all builders and kept until the template directory is
// set again.
std::unordered_map<std::string, Json>& TemplateCache() {
    static std::unordered_map<std::string, Json> cache;
    return cache;
}

bool IsObjectKey(const std::string& key) {
    static const char* kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "template", "set", "//"};
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

// How errors name an object before it is built: its name, else its template's.
std::string LabelOf(const Json& node) {
    return JsonFile::StringOr(node, "name", JsonFile::StringOr(node, "template", node.is_object() ? "GameObject" : "?"));
}

std::string JoinPath(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// Counts nodes as written, for progress only: two roots, one of them with three children, give 5.
// A node naming a template counts as one, and the template's children are added when it is built.
int CountObjects(const Json& nodes) {
    if (!nodes.is_array()) return 0;
    int count = 0;
    for (const Json& node : nodes) {
        ++count;
        if (node.is_object() && node.contains("children")) count += CountObjects(node["children"]);
    }
    return count;
}

const Json* RootsOf(const Json& document) {
    if (document.is_array()) return &document;
    if (document.is_object() && document.contains("objects")) return &document["objects"];
    return nullptr;
}

}  // namespace

SceneBuilder::SceneBuilder(std::string file, Json document, Scene* scene, Transform* parent)
    : file_(std::move(file)), document_(std::move(document)), scene_(scene), parent_(parent) {
    // A field may name an object further down the file, so references are put in ctx_.pending
    // instead of being looked up while reading.
    ctx_.immediate = false;
    const Json* roots = RootsOf(document_);
    if (!roots) {
        Fail("", "expected {\"objects\": [...]} at the top level");
        return;
    }
    if (document_.is_object())
        for (auto it = document_.begin(); it != document_.end(); ++it)
            if (it.key() != "objects" && it.key() != "name" && it.key() != "//") {
                Fail("", "unknown top-level key '" + it.key() + "'");
                return;
            }
    // Scope 0 holds the paths of the file itself; each template built later appends a scope, known
    // from then on by its index.
    scopes_.push_back(std::make_unique<Scope>());
    total_ = CountObjects(*roots);
    // Pushed in reverse because the queue is taken from the back: roots A, B, C go in as C, B, A,
    // and A is built first.
    for (auto it = roots->rbegin(); it != roots->rend(); ++it) {
        auto work = std::make_unique<Work>();
        work->node = &*it;
        work->parent = parent_;
        work->names.push_back({0, "", ""});
        work->scopes = {0};
        work->where = LabelOf(*it);
        queue_.push_back(std::move(work));
    }
}

// Defined here because Work is complete only in this file, and destroying queue_ needs the full
// type.
SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::SetTemplateDirectory(std::string dir) {
    TemplateDir() = std::move(dir);
    // The cache is keyed by name alone, so templates read from the old folder would otherwise
    // answer for the new one.
    TemplateCache().clear();
}

const std::string& SceneBuilder::TemplateDirectory() { return TemplateDir(); }

// Hands out a copy, so the caller can merge overrides into it without changing the cache. Failures
// are not cached: the next request tries the file again.
bool SceneBuilder::LoadTemplate(const std::string& name, Json& out, std::string& error) {
    auto& cache = TemplateCache();
    auto it = cache.find(name);
    if (it == cache.end()) {
        if (name.find("..") != std::string::npos || (!name.empty() && name.front() == '/')) {
            error = "template name '" + name + "' leaves the template folder";
            return false;
        }
        Json doc;
        std::string path = TemplateDir() + "/" + name + ".json";
        if (!JsonFile::Read(path, doc, error)) return false;
        const Json* roots = RootsOf(doc);
        // The file may also be the root object itself. It is wrapped so that the check below
        // covers both forms, and roots is taken again because doc was replaced.
        if (doc.is_object() && !roots) {
            Json wrapped = Json::array();
            wrapped.push_back(doc);
            doc = Json{{"objects", wrapped}};
            roots = &doc["objects"];
        }
        if (!roots || roots->size() != 1 || !(*roots)[0].is_object()) {
            error = path + ": a template holds exactly one root object";
            return false;
        }
        // Moved, not copied: the document is ours, and the largest window is most of a launch's reading.
        Json& root = const_cast<Json&>((*roots)[0]);
        it = cache.emplace(name, std::move(root)).first;
    }
    out = it->second;
    return true;
}

float SceneBuilder::progress() const {
    if (total_ <= 0) return queue_.empty() ? 0.9f : 0;
    // Building fills the first 0.9. With 50 of 100 built this gives 0.45; a template that then
    // adds 100 children drops it to 0.225, so progress can step back. The max keeps it from
    // passing 0.9 when more was built than counted.
    return 0.9f * static_cast<float>(built_) / static_cast<float>(std::max(total_, built_));
}

bool SceneBuilder::Fail(const std::string& where, const std::string& message) {
    if (error_.empty()) error_ = file_ + (where.empty() ? "" : ": object '" + where + "'") + ": " + message;
    return false;
}

bool SceneBuilder::Step(int maxObjects) {
    World& world = *World::Current();
    world.SuspendLifecycle();
    for (int n = 0; n < maxObjects && !queue_.empty() && !failed(); ++n) {
        // Taken out before building, because BuildObject pushes children onto queue_ and may
        // reallocate it. A failure sets error_, which ends the loop.
        std::unique_ptr<Work> work = std::move(queue_.back());
        queue_.pop_back();
        BuildObject(*work);
    }
    world.ResumeLifecycle();
    return queue_.empty() || failed();
}

bool SceneBuilder::BuildObject(Work& work) {
    const Json& node = *work.node;
    if (!node.is_object()) return Fail(work.where, "expected an object, got " + std::string(node.type_name()));
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) return Fail(work.where, "unknown key '" + it.key() + "'");

    if (node.contains("template")) return BuildFromTemplate(work);

    if (node.contains("name") && !node["name"].is_string()) return Fail(work.where, "name: expected a string");
    std::string name = JsonFile::StringOr(node, "name", "GameObject");
    std::string where = work.where.empty() ? name : work.where;
    World& world = *World::Current();
    // Only an object without a parent is given the scene. Top-level objects enter roots_ right
    // away, so Abandon finds them even when a later key fails.
    GameObject* go = world.CreateObject(name, work.parent, work.parent ? nullptr : scene_);
    // The file's top-level objects: roots of the scene, or children of the template's parent.
    if (work.parent == parent_) roots_.push_back(go);
    ++built_;

    std::vector<Work::Name> childNames;
    for (const Work::Name& n : work.names) {
        std::string own = n.nameInScope.empty() ? name : n.nameInScope;
        std::string path = n.parentPath.empty() ? own : n.parentPath + "/" + own;
        // An existing entry stays: of two siblings named "Wheel", the first in the file keeps the
        // path, and references reach that one.
        scopes_[n.scope]->byPath.emplace(path, go);
        childNames.push_back({n.scope, path, ""});
    }

    if (node.contains("tag")) {
        if (!node["tag"].is_string()) return Fail(where, "tag: expected a string");
        go->tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        const Json& layer = node["layer"];
        int value = -1;
        if (layer.is_number_integer()) value = layer.get<int>();
        else if (layer.is_string()) value = Layers::NameToLayer(layer.get<std::string>());
        if (value < 0 || value > 31) return Fail(where, "layer: expected 0..31 or a layer name, got " + layer.dump());
        go->layer = value;
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) return Fail(where, "active: expected true or false");
        go->SetActive(node["active"].get<bool>());
    }
    if (!SetTransform(go, node, where)) return false;
    if (node.contains("components") && !AddComponents(go, node["components"], where, work.scopes)) return false;

    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array()) return Fail(where, "children: expected an array");
        // Reversed like the roots, so a whole subtree is built in file order before the object's
        // next sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto child = std::make_unique<Work>();
            child->node = &*it;
            child->parent = go->transform();
            child->names = childNames;
            child->scopes = work.scopes;
            child->parentWhere = where;
            child->where = JoinPath(where, LabelOf(*it));
            queue_.push_back(std::move(child));
        }
    }
    return true;
}

// A node that names a template: the template, expanded with the node's overrides, is built in its
// place, in a scope of its own so its references resolve among its own objects first.
bool SceneBuilder::BuildFromTemplate(Work& work) {
    const Json& node = *work.node;
    if (!node["template"].is_string()) return Fail(work.where, "template: expected a template name");
    std::string name = node["template"].get<std::string>();
    // On the heap, because queued children point into this Json and templates_ moves its elements
    // when it grows.
    auto merged = std::make_unique<Json>();
    std::string error;
    if (!LoadTemplate(name, *merged, error)) return Fail(work.where, error);
    std::string originalName = JsonFile::StringOr(*merged, "name", "GameObject");
    // The template's own objects; the node's extra children were counted with the file.
    if (merged->contains("children")) total_ += CountObjects((*merged)["children"]);
    if (!TemplateExpansion::Expand(node, name, *merged, error)) return Fail(work.where, error);

    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(std::make_unique<Scope>());
    Work inner;
    inner.node = merged.get();
    inner.parent = work.parent;
    inner.names = work.names;
    // The root gets a second name, the one it had before the overrides. A template root "Wheel"
    // placed under "Car" as "WheelFL" is "Car/WheelFL" in the file's scope and "Wheel" in its own;
    // its child "Rim" is "Car/WheelFL/Rim" and "Wheel/Rim".
    inner.names.push_back({scope, "", originalName});
    inner.scopes = work.scopes;
    // In front, because Resolve takes the first scope that knows the path.
    inner.scopes.insert(inner.scopes.begin(), scope);
    inner.parentWhere = work.parentWhere;
    inner.where = JoinPath(work.parentWhere, JsonFile::StringOr(*merged, "name", originalName));
    templates_.push_back(std::move(merged));
    // Built at once, not queued, so the root takes the same single step as the node that named it.
    // Children copy what they need from inner, which ends here.
    return BuildObject(inner);
}

bool SceneBuilder::SetTransform(GameObject* go, const Json& node, const std::string& where) {
    std::string error;
    // A context of its own, so nothing read here can add to ctx_.pending, whose entries must match
    // pendingScopes_ one for one.
    ReadContext plain;
    Transform* t = go->transform();
    if (node.contains("position")) {
        Vector3 p;
        if (!FieldCodec<Vector3>::Read(node["position"], p, plain, error)) return Fail(where, "position: " + error);
        t->SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
        Quaternion q;
        if (!FieldCodec<Quaternion>::Read(node["rotation"], q, plain, error)) return Fail(where, "rotation: " + error);
        t->SetLocalRotation(q);
    }
    if (node.contains("scale")) {
        Vector3 s;
        if (node["scale"].is_number()) {
            float k = node["scale"].get<float>();
            s = Vector3(k, k, k);
        } else if (!FieldCodec<Vector3>::Read(node["scale"], s, plain, error)) {
            return Fail(where, "scale: " + error);
        }
        t->SetLocalScale(s);
    }
    return true;
}

bool SceneBuilder::AddComponents(GameObject* go, const Json& list, const std::string& where,
                                 const std::vector<int>& scopes) {
    if (!list.is_array()) return Fail(where, "components: expected an array");
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return Fail(where, "components: each entry needs a \"type\"");
        std::string type = entry["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info) return Fail(where, "unknown component type '" + type + "'");
        if (!info->create) return Fail(where, "component type '" + type + "' cannot be created");
        Component* c = go->AddComponent(info->create());
        void* target = FieldTarget(*info, c);
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "//") continue;
            std::string at = "component '" + type + "', field '" + key + "'";
            // Handled here for every type, so a registered field called "enabled" would never be
            // reached.
            if (key == "enabled") {
                if (!it->is_boolean()) return Fail(where, at + ": expected true or false");
                c->SetEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* field = info->FindField(key);
            if (!field) return Fail(where, "component '" + type + "': unknown field '" + key + "'");
            // One field may hold several references. If 4 are pending and a list adds 3, entries 4
            // to 6 each get a PendingScope, which keeps the two vectors in step by index, as
            // ResolveReferences needs.
            size_t before = ctx_.pending.size();
            std::string error;
            if (!field->read(target, *it, ctx_, error)) return Fail(where, at + ": " + error);
            for (size_t i = before; i < ctx_.pending.size(); ++i) pendingScopes_.push_back({scopes, where + "': " + at});
        }
    }
    return true;
}

// Searches from the innermost scope outwards, so two copies of one template each find their own
// parts, and only then the world, for objects of other scenes.
GameObject* SceneBuilder::Resolve(const std::vector<int>& scopes, const std::string& path) const {
    for (int scope : scopes)
        if (auto it = scopes_[scope]->byPath.find(path); it != scopes_[scope]->byPath.end()) return it->second;
    World& world = *World::Current();
    GameObject* go = world.FindPath(path);
    // Scenes about to be replaced are gone by the time this one runs.
    if (go && replacing_ && go->scene() != scene_ && go->scene() != world.persistentScene()) return nullptr;
    return go;
}

bool SceneBuilder::ResolveReferences() {
    if (!failed() && !queue_.empty()) Step(1 << 30);
    if (!failed() && !resolved_) {
        // Set before binding, so a later call, such as the one in Finish, only returns the earlier
        // outcome and binds nothing twice.
        resolved_ = true;
        for (size_t i = 0; i < ctx_.pending.size(); ++i) {
            auto& pending = ctx_.pending[i];
            const PendingScope& scope = pendingScopes_[i];
            GameObject* go = Resolve(scope.scopes, pending.path);
            std::string error;
            if (!go) error = "no object at path '" + pending.path + "'";
            else pending.bind(go, error);
            if (!error.empty()) {
                error_ = file_ + ": object '" + scope.where + ": " + error;
                break;
            }
        }
    }
    return !failed();
}

// Activates the roots in file order, and only once every reference is bound, so no object comes
// alive with one still open. On failure the built objects are already destroyed when this returns.
bool SceneBuilder::Finish() {
    if (!ResolveReferences()) {
        Abandon();
        return false;
    }
    World& world = *World::Current();
    for (GameObject* root : roots_) world.Activate(root);
    return true;
}

// The error is kept, so failed() stays true and the message can still be read. With both lists
// cleared, a second call finds nothing to destroy.
void SceneBuilder::Abandon() {
    World& world = *World::Current();
    for (GameObject* root : roots_) world.DestroyImmediate(root);
    roots_.clear();
    queue_.clear();
}
