#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/transform.h"

class Component;
class Scene;
class World;

// An object of a scene: name, tag, layer, active flag, its Transform and its
// components. Created and owned by the World (through Create, a scene load or a
// template); destroyed at the end of the frame in which Destroy is called.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object in the active scene of the current World, under parent if given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroys at the end of the frame (or after delay seconds of scaled time).
    static void Destroy(GameObject* object, float delay = 0);
    static void DestroyImmediate(GameObject* object);
    // Moves a root object into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Active objects only, by path from a root ("MainMenu/Buttons/Play"), as the engine's Find.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const;
    World* world() const { return world_; }
    // "Root/Child/Grandchild"
    std::string Path() const;
    bool IsDestroyed() const { return destroyed_; }
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // Interface layout and the vehicles ask the same objects for the same types every frame;
        // the answer (a miss too) is remembered until the object's component list changes.
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == type && (!l.found || !IsRemoved(l.found))) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) {
                found = t;
                break;
            }
        RememberLookup(type, found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject(World* world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(found, includeInactive);
    }
    static bool IsRemoved(const Component* c);
    struct Lookup {
        const std::type_info* type;
        Component* found;
    };
    void RememberLookup(const std::type_info* type, Component* found) const;
    void ForgetLookups() const { lookups_.clear(); }
    // Recomputes activeInHierarchy below a change and sends OnEnable/OnDisable.
    void RefreshActiveInHierarchy();

    World* world_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;  // GetComponent answers since components_ last changed
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool built_ = true;  // false while a scene or template is still being assembled
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
