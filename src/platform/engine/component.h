#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

class Collider;
struct Collision;

// Base of every behaviour attached to a GameObject. The World calls the hooks in
// the engine's order: Awake and OnEnable when the object first becomes active,
// Start before the first step or update, then FixedUpdate / Update / LateUpdate
// while active and enabled, OnDisable and OnDestroy at the end. Owned by its object.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name; }
    const std::string& tag() const { return gameObject_->tag; }
    bool CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }
    bool IsDestroyed() const { return destroyed_; }
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

    // Components run in ascending order, then in creation order.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that leaves a per-frame hook alone is taken off that hook's list the first time
    // it is called, so the frame loop only visits components with work to do.
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const { return gameObject_->GetComponentInChildren<T>(includeInactive); }
    template <class T>
    T* GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

    // Runs the routine at once up to its first wait; it ends with this component,
    // and when its object is deactivated. Fails (with an error line) on an inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // Calls fn after delay seconds of scaled time; survives deactivation, ends with
    // the component. A named invoke can be cancelled by name.
    void Invoke(std::function<void()> fn, float delay);
    void Invoke(std::string name, std::function<void()> fn, float delay);
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    static void Destroy(Component* component, float delay = 0);
    static void Destroy(GameObject* object, float delay = 0) { GameObject::Destroy(object, delay); }

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable sent and not yet matched by OnDisable
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    unsigned char unusedHooks_ = 0;
    size_t worldSlot_ = 0;
    int order_ = 0;
    unsigned long long sequence_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
