#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/world_system.h"

// The systems in the order their hooks run within each phase of a frame (World::Frame), written
// once: the World keeps its systems in this order whatever order they were added in. Each system
// acts in one phase only, so the list reads phase by phase.
enum class SystemSlot : unsigned char {
    Input,        // BeginFrame: reads the devices first, so everything after sees this frame's pointer and keys
    Events,       // BeginFrame: routes the pointer to the interface, which needs this frame's input read
    Services,     // BeginFrame: runs the services' answers that came due, after this frame's input is routed
    Physics,      // FixedStep: the physics step and its callbacks, after FixedUpdate of all
    Ui,           // Render: lays the interface out once LateUpdate has moved it, before it is drawn
    Renderer,     // Render: draws what the layout placed, when everything of the frame has moved
    Scenes,       // EndFrame: builds and unloads scenes once the frame's destroys are done
    Mixer,        // EndFrame: advances the voices by the frame, those a scene just built started included
    StoreCommit,  // EndFrame: last, commits every setting the frame wrote, the scene builds' included
};

// The running game: every scene and object, the component lists in execution
// order, the routine scheduler, delayed invokes and the frame loop. One World is
// current at a time (the app's, or a test's fixture); it owns everything in it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    // One frame of realDeltaSeconds (a fixed 1/60 s when headless). Order:
    //  1. systems' BeginFrame (input)
    //  2. fixed steps owed by the scaled clock (0.02 s each, none at time scale 0):
    //     pending Starts, FixedUpdate of all, systems' FixedStep (physics and its
    //     callbacks), routines waiting for the fixed step
    //  3. pending Starts, Update of all, routines due this frame, due Invokes
    //  4. LateUpdate of all
    //  5. systems' Render, end-of-frame routines, destroys, systems' EndFrame
    void Frame(float realDeltaSeconds);

    // Under parent, or as a root of scene (the active scene when null).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    void DestroyImmediate(GameObject* object);
    // Destroys every object of every scene now (OnDisable, OnDestroy), while the
    // systems are still there to let go of what they hold; the app calls it at quit.
    void DestroyAll();

    // Scenes: created empty here; the scene manager fills them from files.
    Scene* CreateScene(const std::string& name);
    Scene* GetScene(std::string_view name) const;
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene* persistentScene() const { return persistent_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Destroys every object of the scene now and forgets it.
    void UnloadScene(Scene* scene);
    void MoveToScene(GameObject* root, Scene* scene);

    // While suspended (a scene or template being built), new objects and
    // components get no Awake/OnEnable; Activate then sends them in hierarchy order.
    void SuspendLifecycle() { ++suspended_; }
    void ResumeLifecycle() { --suspended_; }
    bool lifecycleSuspended() const { return suspended_ > 0; }
    void Activate(GameObject* root);

    // Any object, active or not, by path from a root: "MainMenu/Buttons/Play".
    GameObject* FindPath(std::string_view path) const;
    const std::vector<GameObject*> RootObjects() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : AllComponents())
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject()->activeInHierarchy())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : AllComponents())
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject()->activeInHierarchy())) found.push_back(t);
        return found;
    }
    // Live components in execution order, new ones of this frame last.
    std::vector<Component*> AllComponents() const;
    // Changes whenever a component is added, destroyed or moved in that order, and differs between
    // worlds: a list of components taken while it stays the same still holds only live ones.
    uint64_t componentsVersion() const { return componentsVersion_; }

    // Adds a system at its slot's place (after any of the same slot); the caller keeps it
    // alive and registered only while the World runs frames.
    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    // Routine and invoke scheduling, used through Component.
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(Component* owner);
    bool IsRoutineRunning(RoutineId id) const;
    void AddInvoke(Component* owner, std::string name, std::function<void()> fn, float delay, float repeat);
    void CancelInvokes(Component* owner, std::string_view name, bool all);
    bool HasInvoke(const Component* owner, std::string_view name, bool any) const;

    // Lifecycle plumbing for GameObject and Component.
    void RegisterComponent(Component* component);
    void SendEnable(Component* component);
    void SendDisable(Component* component);

private:
    struct RoutineEntry;
    struct InvokeEntry;
    struct DelayedDestroy;

    void FlushStarts();
    void RunRoutines(Routine::WaitKind phase);
    void RunEntry(RoutineEntry& entry);
    bool IsReady(const Routine::WaitState& wait, Routine::WaitKind phase) const;
    void FinishEntry(RoutineEntry& entry);
    void RunInvokes();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CompactComponents();
    // Calls one per-frame hook (0 FixedUpdate, 1 Update, 2 LateUpdate) on every live, started, enabled component.
    void RunHook(int hook);
    void ActivateRecursive(GameObject* object);
    void ForgetObject(GameObject* object);
    void ReleaseDestroyed();

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneHandle_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // execution order; null slots are compacted at the end of a frame
    bool emptySlots_ = false;              // components_ holds a null slot
    std::vector<Component*> added_;       // created since the last merge
    uint64_t componentsVersion_ = 0;
    static inline uint64_t nextComponentsVersion_ = 0;
    void ComponentsChanged() { componentsVersion_ = ++nextComponentsVersion_; }
    std::vector<Component*> pendingStart_;
    uint64_t startEpoch_ = 0;           // bumped whenever a waiting component may have become startable
    uint64_t scannedEpoch_ = ~0ull;     // the epoch pendingStart_ was last checked at
    // components_ enabled on active objects, without the ones that left FixedUpdate, Update or
    // LateUpdate alone
    std::vector<Component*> hookLists_[3];
    bool hooksDirty_ = true;
    unsigned long long nextSequence_ = 1;
    int suspended_ = 0;
    int busy_ = 0;                 // frames, unloads and immediate destroys under way
    bool releasePending_ = false;  // destroyed objects wait to be freed

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<WorldSystem*> systems_;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
};
