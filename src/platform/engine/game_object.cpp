/*
 * Handles object lookup, component attachment and activation over a tree of transforms, and hands
 * creation, destruction and scene moves to the World. Searches start at the World's roots and skip
 * inactive subtrees. Activity has two parts: the object's own flag, and an effective flag that
 * also depends on its ancestors. Changing the first recomputes the second down the tree, and where
 * the second changes, the object's components are woken, enabled or disabled before its children
 * follow.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

GameObject::GameObject(World* world, std::string objectName) : name(std::move(objectName)), world_(world) {}

// Holders of an AliveToken share this bool, so they can still read it, now false, after the
// object's memory is gone.
GameObject::~GameObject() { *alive_ = false; }

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    return World::Current()->CreateObject(std::move(objectName), parent);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) object->world_->Destroy(object, delay);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) object->world_->DestroyImmediate(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform_.parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects: '" + object->name + "'");
        return;
    }
    object->world_->MoveToScene(object, object->world_->persistentScene());
}

namespace {

// Matches the first segment against start itself and passes the rest to its children. For "A/B/C",
// head is "A" and rest is "B/C". If one child named B has no C, the loop goes on to the next
// child, so duplicate names do not hide a match.
GameObject* FindActiveByPath(Transform* start, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* go = start->gameObject();
    if (!go->activeInHierarchy() || go->name != head) return nullptr;
    if (slash == std::string_view::npos) return go;
    std::string_view rest = path.substr(slash + 1);
    for (Transform* child : start->children())
        if (GameObject* found = FindActiveByPath(child, rest)) return found;
    return nullptr;
}

template <class Visit>
bool VisitActive(Transform* t, Visit&& visit) {
    if (!t->gameObject()->activeInHierarchy()) return false;
    if (visit(t->gameObject())) return true;
    for (Transform* child : t->children())
        if (VisitActive(child, visit)) return true;
    return false;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    World* world = World::Current();
    bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    GameObject* result = nullptr;
    for (GameObject* root : world->RootObjects()) {
        VisitActive(root->transform(), [&](GameObject* go) {
            // A leading slash pins the first segment to a root; without it the path may start at
            // any active object.
            if (fromRoot && go->transform()->parent()) return false;
            result = FindActiveByPath(go->transform(), path);
            return result != nullptr;
        });
        if (result) return result;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto all = FindGameObjectsWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> found;
    for (GameObject* root : World::Current()->RootObjects())
        VisitActive(root->transform(), [&](GameObject* go) {
            if (go->tag == t) found.push_back(go);
            return false;
        });
    return found;
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Must follow the list change: a remembered miss for this type would otherwise hide the new
    // component from GetComponent, even inside its own Awake.
    ForgetLookups();
    world_->RegisterComponent(c);
    if (activeInHierarchy_) {
        // Set before the call, so a nested activation change during Awake does not wake it twice.
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed_) world_->SendEnable(c);
    }
    return c;
}

bool GameObject::IsRemoved(const Component* c) { return c->destroyed_; }

void GameObject::RememberLookup(const std::type_info* type, Component* found) const {
    for (Lookup& l : lookups_)
        if (l.type == type) {
            // An entry already exists here when its remembered component was marked destroyed;
            // reusing it keeps one entry per type.
            l.found = found;
            return;
        }
    lookups_.push_back({type, found});
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    bool should = built_ && !destroyed_ && activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    // Stored before the hooks run, so they and the children read the new value. The early return
    // above also ends the walk, because children take only this flag from their parent.
    activeInHierarchy_ = should;
    // Index loops: a hook may add components or children.
    if (should) {
        // A hook may deactivate the object again; the nested call then sends the disables, so this
        // loop stops.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && activeInHierarchy_) world_->SendEnable(c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            world_->SendDisable(c);
            // Deactivation ends the object's routines for good.
            world_->StopRoutines(c);
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject()->RefreshActiveInHierarchy();
}
