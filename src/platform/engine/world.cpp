/*
 * Owns the objects, scenes, routines and delayed calls, and drives them one frame at a time. Frame
 * sets the order: systems begin, fixed steps catch up with scaled time, then starts, Update,
 * routines and invokes, LateUpdate, rendering, and destruction last. New components wait in added_
 * and pendingStart_ until FlushStarts sorts them in and starts them. Destroying an object marks it
 * dead at once but keeps its memory until ReleaseDestroyed runs with busy_ at zero. Hooks may
 * create, stop or destroy things at almost any point, so the loops here work on indexes, copies or
 * flags rather than erasing as they go.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/application.h"
#include "platform/engine/frame_profile.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/weak.h"

// One started routine with the chain of children it awaits. The entry owns the coroutine frames on
// its stack and is held by pointer, so its address survives growth of routines_.
struct World::RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;  // the awaited child routine on top
    // True while RunEntry is resuming this entry, when its frames must not be destroyed.
    bool running = false;
    bool stopped = false;
};

struct World::InvokeEntry {
    Component* owner = nullptr;
    std::string name;
    std::function<void()> fn;
    // In scaled game time, so a pause holds the call back.
    double due = 0;
    // Seconds between calls; zero or less means a single call.
    float repeat = 0;
    bool cancelled = false;
};

// A destroy that waits for its time. One of the two references is set, and both are weak because
// the target may be destroyed earlier by other means.
struct World::DelayedDestroy {
    Weak<GameObject> object;
    Weak<Component> component;
    double due = 0;
};

// Worlds can nest: each remembers the one that was current and hands current_ back when it ends.
// The persistent scene is created first, so searches over scenes_ reach it first.
World::World() : previous_(current_) {
    current_ = this;
    ComponentsChanged();
    Time::Reset();
    persistent_ = CreateScene("DontDestroyOnLoad");
    persistent_->isLoaded = true;
    activeScene_ = CreateScene("Untitled");
    activeScene_->isLoaded = true;
}

World::~World() {
    // Systems made after the World are already gone; whatever they kept was
    // released in DestroyAll while they were alive.
    systems_.clear();
    DestroyAll();
    objects_.clear();
    // A coroutine handle frees nothing by itself, so frames still on a stack are destroyed by
    // hand.
    for (auto& entry : routines_)
        for (auto h : entry->stack) h.destroy();
    routines_.clear();
    if (current_ == this) current_ = previous_;
}

void World::DestroyAll() {
    ++busy_;
    // RootObjects returns a copy, which matters because DestroyNow takes each root out of its
    // scene's list.
    for (GameObject* root : RootObjects()) DestroyNow(root);
    --busy_;
    ReleaseDestroyed();
}

// ---- objects and scenes ---------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* go = object.get();
    objects_.push_back(std::move(object));
    // While suspended_ is above zero the object starts with built_ false, until Activate sets it
    // for the subtree.
    go->built_ = suspended_ == 0;
    // Linked by hand rather than through SetParent: a new object has no world pose to keep and no
    // old parent to leave.
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
    } else {
        go->scene_ = scene ? scene : activeScene_;
        go->scene_->roots_.push_back(go);
    }
    // Comes after the linking, so the parent is in place when the active state is worked out.
    go->RefreshActiveInHierarchy();
    return go;
}

// Names may repeat, and GetScene then finds the oldest. isLoaded is left for the caller to set.
Scene* World::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->handle = nextSceneHandle_++;
    scenes_.push_back(std::move(scene));
    return scenes_.back().get();
}

Scene* World::GetScene(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->name == name) return scene.get();
    return nullptr;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene == persistent_) return;
    ++busy_;
    // Take the roots off the scene first: detaching them one by one would be quadratic.
    std::vector<GameObject*> roots;
    roots.swap(scene->roots_);
    // With scene_ null, DetachFromParent has no roots list to search.
    for (GameObject* root : roots) root->scene_ = nullptr;
    for (GameObject* root : roots) DestroyNow(root);
    --busy_;
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // There is no break, so the newest loaded scene that qualifies becomes active.
        for (const auto& s : scenes_)
            if (s.get() != scene && s.get() != persistent_ && s->isLoaded) activeScene_ = s.get();
    }
    // Frees the scene; the pointer must not be used after this.
    std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
    // CreateObject falls back on activeScene_, so a replacement is made when no loaded scene is
    // left.
    if (!activeScene_) {
        activeScene_ = CreateScene("Untitled");
        activeScene_->isLoaded = true;
    }
    ReleaseDestroyed();
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    // A child belongs to a scene through its root and cannot be moved alone.
    if (!root || !scene || root->transform_.parent()) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    root->scene_ = scene;
    scene->roots_.push_back(root);
}

const std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& scene : scenes_) roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
    return roots;
}

// The leading slash is optional. A root that matches by name but lacks the rest of the path does
// not end the search, since another root may share the name.
GameObject* World::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& scene : scenes_)
        for (GameObject* root : scene->roots_) {
            if (root->destroyed_ || root->name != head) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return t->gameObject();
        }
    return nullptr;
}

void World::Activate(GameObject* root) {
    // The whole subtree is marked built before active states are refreshed, so the refresh does
    // not meet a half-marked tree.
    ActivateRecursive(root);
    root->RefreshActiveInHierarchy();
}

void World::ActivateRecursive(GameObject* object) {
    object->built_ = true;
    for (Transform* child : object->transform_.children()) ActivateRecursive(child->gameObject());
}

// ---- components -----------------------------------------------------------------

void World::RegisterComponent(Component* component) {
    component->sequence_ = nextSequence_++;
    component->order_ = component->ExecutionOrder();
    // Left out of components_ until FlushStarts. Frame has no flush between Update and LateUpdate,
    // so a component created in Update gets its first hook in the next frame at the earliest.
    added_.push_back(component);
    pendingStart_.push_back(component);
    ++startEpoch_;
    ComponentsChanged();
}

void World::SendEnable(Component* c) {
    if (c->enabledCalled_ || c->destroyed_) return;
    // Set before the call, so enabling again from inside OnEnable does not call it twice. It also
    // pairs each OnDisable with an earlier OnEnable.
    c->enabledCalled_ = true;
    ++startEpoch_;
    hooksDirty_ = true;
    c->OnEnable();
}

// The hook lists stay as they are: RunHook checks the enabled and active state before each call,
// so a stale entry is skipped.
void World::SendDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

// Sorted components come first, then those still waiting for a flush. Null slots and destroyed
// components are left out.
std::vector<Component*> World::AllComponents() const {
    std::vector<Component*> all;
    all.reserve(components_.size() + added_.size());
    for (Component* c : components_)
        if (c && !c->destroyed_) all.push_back(c);
    for (Component* c : added_)
        if (!c->destroyed_) all.push_back(c);
    return all;
}

void World::FlushStarts() {
    if (!added_.empty()) {
        // Empty slots must go first, because the search below reads order_ through each pointer it
        // meets.
        CompactComponents();
        for (Component* c : added_) {
            if (c->destroyed_) continue;
            // upper_bound places a component after its equals, so registration order holds within
            // one order value: a new 0 joining 0, 0, 5 goes to index 2.
            auto at = std::upper_bound(components_.begin(), components_.end(), c->order_,
                                       [](int order, Component* other) { return order < other->order_; });
            components_.insert(at, c);
        }
        added_.clear();
        ComponentsChanged();
        // The inserts shifted later components, and destruction relies on worldSlot_ to find them.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
        hooksDirty_ = true;
    }
    // Components of inactive objects wait here; nothing to do until something was enabled.
    if (pendingStart_.empty() || scannedEpoch_ == startEpoch_) return;
    // Recorded before any Start runs, so whatever a Start enables or registers raises startEpoch_
    // past it and causes another scan.
    scannedEpoch_ = startEpoch_;
    std::vector<Component*> waiting;
    // Start may append to pendingStart_, so the count is fixed here and elements are reached by
    // index.
    size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->awoken_ || !c->isActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Components created by a Start wait for the next flush.
    waiting.insert(waiting.end(), pendingStart_.begin() + static_cast<long>(count), pendingStart_.end());
    pendingStart_.swap(waiting);
}

// Destruction leaves nulls in components_ so the other slots keep their numbers. Here the gaps are
// closed and the slots renumbered, and the hook lists are due a rebuild.
void World::CompactComponents() {
    if (!emptySlots_) return;
    emptySlots_ = false;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
    hooksDirty_ = true;
}

// Calls one hook on the listed components: 0 is FixedUpdate, 1 is Update, 2 is LateUpdate.
void World::RunHook(int hook) {
    static constexpr unsigned char bits[3] = {Component::kFixedUpdateHook, Component::kUpdateHook,
                                              Component::kLateUpdateHook};
    if (hooksDirty_) {
        for (int h = 0; h < 3; ++h) {
            hookLists_[h].clear();
            // Only what is enabled on an active object; enabling anything rebuilds the lists.
            for (Component* c : components_)
                if (c && c->enabledCalled_ && !(c->unusedHooks_ & bits[h])) hookLists_[h].push_back(c);
        }
        hooksDirty_ = false;
    }
    const std::vector<Component*>& list = hookLists_[hook];
    // A component that becomes enabled during this pass without being listed sets hooksDirty_ and
    // joins at the next RunHook; the list is not rebuilt under the loop.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // Earlier calls in the same pass may have disabled or destroyed this one, so its state is
        // checked again. A null is a component already freed.
        if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        if (hook == 0) c->FixedUpdate();
        else if (hook == 1) c->Update();
        else c->LateUpdate();
        // The bit was clear when the list was built, so it was set since then; the next rebuild
        // leaves the component out.
        if (c->unusedHooks_ & bits[hook]) hooksDirty_ = true;
    }
}

// ---- the frame ------------------------------------------------------------------

namespace {

// The frame's sections for the profile, named once.
struct FrameSections {
    int fixedUpdate = FrameProfile::Section("scripts: FixedUpdate");
    int update = FrameProfile::Section("scripts: Update");
    int lateUpdate = FrameProfile::Section("scripts: LateUpdate");
    int routines = FrameProfile::Section("scripts: routines and invokes");
    int destroys = FrameProfile::Section("frame: destroys");
    int systems[9] = {FrameProfile::Section("input"),       FrameProfile::Section("interface events"),
                      FrameProfile::Section("services"),    FrameProfile::Section("physics step"),
                      FrameProfile::Section("interface layout"), FrameProfile::Section("rendering"),
                      FrameProfile::Section("scene loading"),    FrameProfile::Section("audio mixer"),
                      FrameProfile::Section("store commit")};
};

// Built on first use, so the section numbers are looked up once and not in each frame.
const FrameSections& Sections() {
    static const FrameSections sections;
    return sections;
}

// The slot's value is the index into systems, so that array must follow the order of SystemSlot. A
// slot beyond it gives -1.
int SystemSection(SystemSlot slot) {
    const size_t i = static_cast<size_t>(slot);
    return i < std::size(Sections().systems) ? Sections().systems[i] : -1;
}

}  // namespace

void World::Frame(float realDeltaSeconds) {
    ++busy_;
    float scale = Time::timeScale < 0 ? 0 : Time::timeScale;
    // Limits catching up after a hitch: with the default maximum and step, a 1 s frame counts as
    // 1/3 s and brings about 16 fixed steps, not 50.
    float capped = std::min(realDeltaSeconds, Time::maximumDeltaTime);
    float dt = capped * scale;
    ++Time::frameCount;
    // Unscaled time takes the real delta without the cap, so it stays level with real time through
    // a hitch.
    Time::unscaledDeltaTime = realDeltaSeconds;
    unscaledTime_ += realDeltaSeconds;
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = Time::unscaledTime;

    for (WorldSystem* system : systems_) {
        FrameProfile::Scope scope(SystemSection(system->slot()));
        system->BeginFrame();
    }

    time_ += dt;
    const double step = Time::fixedDeltaTime;
    // Whole steps run and the remainder carries over: with step 0.02, moving from 0 to 0.05 runs
    // two steps and leaves 0.01. The small tolerance keeps rounding from delaying a step that is
    // due. The step must be above zero for the loop to end.
    while (fixedTime_ + step <= time_ + 1e-7) {
        fixedTime_ += step;
        Time::inFixedTimeStep = true;
        // Within a step the shared clock shows fixed values, so code called from here reads fixed
        // time; the frame values return after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::time = Time::fixedTime = static_cast<float>(fixedTime_);
        FlushStarts();
        {
            FrameProfile::Scope scope(Sections().fixedUpdate);
            RunHook(0);
        }
        for (WorldSystem* system : systems_) {
            FrameProfile::Scope scope(SystemSection(system->slot()));
            system->FixedStep(Time::fixedDeltaTime);
        }
        {
            FrameProfile::Scope scope(Sections().routines);
            // Runs after the systems have stepped, so a routine waiting for the fixed update sees
            // the results of this step.
            RunRoutines(Routine::WaitKind::FixedUpdate);
        }
        Time::inFixedTimeStep = false;
    }

    Time::deltaTime = dt;
    Time::time = static_cast<float>(time_);
    // Flushes again because a frame may run no fixed step, and because a fixed step may have
    // created components.
    FlushStarts();
    {
        FrameProfile::Scope scope(Sections().update);
        RunHook(1);
    }
    {
        FrameProfile::Scope scope(Sections().routines);
        RunRoutines(Routine::WaitKind::Frames);
        RunInvokes();
    }
    {
        FrameProfile::Scope scope(Sections().lateUpdate);
        RunHook(2);
    }

    for (WorldSystem* system : systems_) {
        FrameProfile::Scope scope(SystemSection(system->slot()));
        system->Render();
    }
    {
        FrameProfile::Scope scope(Sections().destroys);
        // End-of-frame routines run after rendering but before the destroys, so they can still
        // reach objects queued in this frame.
        RunRoutines(Routine::WaitKind::EndOfFrame);
        ProcessDestroys();
        CompactComponents();
    }
    for (WorldSystem* system : systems_) {
        FrameProfile::Scope scope(SystemSection(system->slot()));
        system->EndFrame();
    }
    // The release below needs busy_ back at zero, which comes after the systems have finished
    // their EndFrame.
    --busy_;
    {
        FrameProfile::Scope scope(Sections().destroys);
        ReleaseDestroyed();
    }
    FrameProfile::EndFrame();

    // Moves a fifth of the way to the latest delta: from 0 with steady 0.02 s frames it reads
    // 0.004, then 0.0072.
    Time::smoothDeltaTime += (dt - Time::smoothDeltaTime) * 0.2f;
}

// Systems are not owned here. They are kept sorted by slot, those sharing a slot stay in the order
// added, and adding one twice has no effect.
void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->slot(),
                               [](SystemSlot slot, const WorldSystem* other) { return slot < other->slot(); });
    systems_.insert(at, system);
}

void World::RemoveSystem(WorldSystem* system) { std::erase(systems_, system); }

// ---- routines -------------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    // From here the frame belongs to the World, so each path must store the handle or destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner || owner->destroyed_ || !owner->gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner ? owner->gameObject_->name : std::string("?")) + "' is inactive!");
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->stack.push_back(handle);
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // Runs up to the first wait before returning, so a routine without waits has already finished
    // when the caller gets its id.
    RunEntry(*raw);
    return RoutineId{raw->id};
}

// Resumes the top of the stack until it reaches a real wait. If A awaits B, B is pushed and run;
// when B ends it is popped and A goes on within the same call.
void World::RunEntry(RoutineEntry& entry) {
    entry.running = true;
    while (!entry.stack.empty() && !entry.stopped) {
        Routine::Handle h = entry.stack.back();
        h.resume();
        // The routine was stopped from inside its own resume; its frames are left for FinishEntry
        // below.
        if (entry.stopped) break;
        if (h.done()) {
            h.destroy();
            entry.stack.pop_back();
            continue;  // the awaiting parent resumes at once
        }
        Routine::WaitState& wait = h.promise().wait;
        if (wait.kind == Routine::WaitKind::Child) {
            Routine::Handle child = wait.child;
            // The stack takes over the child frame from the promise. An empty child adds nothing,
            // and the parent resumes at once.
            wait.child = {};
            if (child) entry.stack.push_back(child);
            continue;
        }
        break;
    }
    entry.running = false;
    if (entry.stopped) FinishEntry(entry);
}

void World::FinishEntry(RoutineEntry& entry) {
    entry.stopped = true;
    if (entry.running) return;  // destroyed once its resume returns
    // Awaited children go before the parents that await them. The empty entry stays in routines_
    // until RunRoutines erases it.
    for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
    entry.stack.clear();
}

bool World::IsReady(const Routine::WaitState& wait, Routine::WaitKind phase) const {
    using K = Routine::WaitKind;
    // These two phases ignore wait.frame, so a wait issued earlier in the same frame can be met.
    if (phase == K::EndOfFrame || phase == K::FixedUpdate) return wait.kind == phase;
    // Frame waits never resume in the frame they were issued.
    if (wait.frame >= Time::frameCount) return false;
    switch (wait.kind) {
        case K::Seconds: return Time::time >= wait.until;
        case K::Realtime: return Time::unscaledTime >= wait.until;
        case K::Frames: return Time::frameCount >= wait.targetFrame;
        // A wait without a condition counts as met.
        case K::Until: return !wait.condition || wait.condition();
        case K::While: return !wait.condition || !wait.condition();
        default: return false;
    }
}

void World::RunRoutines(Routine::WaitKind phase) {
    // The size is read again on each pass because a routine may start others. Holding the entry
    // pointer is fine, as growth moves the unique_ptr and not the entry.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* entry = routines_[i].get();
        if (entry->stopped || entry->stack.empty()) continue;
        if (IsReady(entry->stack.back().promise().wait, phase)) RunEntry(*entry);
    }
    // An entry still marked running belongs to a RunEntry further up the call stack and must
    // outlive it.
    std::erase_if(routines_, [](const auto& e) { return !e->running && (e->stopped || e->stack.empty()); });
}

void World::StopRoutine(RoutineId id) {
    for (auto& entry : routines_)
        if (entry->id == id.value) FinishEntry(*entry);
}

void World::StopRoutines(Component* owner) {
    for (auto& entry : routines_)
        if (entry->owner == owner && !entry->stopped) FinishEntry(*entry);
}

bool World::IsRoutineRunning(RoutineId id) const {
    for (const auto& entry : routines_)
        if (entry->id == id.value) return !entry->stopped && !entry->stack.empty();
    // A finished entry can stay listed until the next cleanup, hence the checks above; an id no
    // longer listed also reads as not running.
    return false;
}

// ---- invokes --------------------------------------------------------------------

void World::AddInvoke(Component* owner, std::string name, std::function<void()> fn, float delay, float repeat) {
    auto entry = std::make_unique<InvokeEntry>();
    entry->owner = owner;
    entry->name = std::move(name);
    entry->fn = std::move(fn);
    // A negative delay counts as zero.
    entry->due = static_cast<double>(Time::time) + std::max(0.0f, delay);
    entry->repeat = repeat;
    invokes_.push_back(std::move(entry));
}

// Sets a flag and erases nothing, because an invoked function may cancel while RunInvokes is
// walking the list.
void World::CancelInvokes(Component* owner, std::string_view name, bool all) {
    for (auto& entry : invokes_)
        if (entry->owner == owner && (all || entry->name == name)) entry->cancelled = true;
}

bool World::HasInvoke(const Component* owner, std::string_view name, bool any) const {
    for (const auto& entry : invokes_)
        if (!entry->cancelled && entry->owner == owner && (any || entry->name == name)) return true;
    return false;
}

void World::RunInvokes() {
    for (size_t i = 0; i < invokes_.size(); ++i) {
        InvokeEntry* entry = invokes_[i].get();
        if (entry->cancelled || Time::time < entry->due) continue;
        // The next time is counted from the due time, so lateness does not add up: due 1.0 with
        // repeat 0.1, called at 1.05, is next due at 1.1. A single call is marked cancelled before
        // it runs, so HasInvoke no longer reports it and the function can schedule itself anew.
        if (entry->repeat > 0) entry->due += entry->repeat;
        else entry->cancelled = true;
        auto fn = entry->fn;  // the call may add invokes and move the list
        fn();
    }
    std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

// ---- destroying -----------------------------------------------------------------

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    // A delayed destroy does not set destroyQueued_, so a later call without delay still takes
    // effect sooner.
    if (delay > 0) {
        delayedDestroys_.push_back({Weak<GameObject>(object), {}, static_cast<double>(Time::time) + delay});
        return;
    }
    if (object->destroyQueued_) return;
    // The object stays alive and active until ProcessDestroys near the end of the frame; the flag
    // keeps it from being queued twice.
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({{}, Weak<Component>(component), static_cast<double>(Time::time) + delay});
        return;
    }
    if (component->destroyQueued_) return;
    // The flag matters more here: DestroyComponentNow frees the component, so a second queue entry
    // would point at freed memory.
    component->destroyQueued_ = true;
    destroyComponents_.push_back(component);
}

// Runs OnDisable and OnDestroy before returning. When called from a hook, busy_ is still above
// zero, so the memory lasts until the frame ends.
void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    ++busy_;
    DestroyNow(object);
    --busy_;
    ReleaseDestroyed();
}

// Destroyed objects are freed only here, once no frame, unload or destroy is under
// way: a hook may still hold them, and the destroy queues may still name them.
void World::ReleaseDestroyed() {
    if (busy_ > 0 || !releasePending_) return;
    releasePending_ = false;
    auto gone = [](const auto* p) { return p->destroyed_; };
    // The plain pointer lists are purged before objects_, since the test reads destroyed_ through
    // each pointer and erasing from objects_ frees the targets.
    std::erase_if(destroyObjects_, gone);
    std::erase_if(destroyComponents_, gone);
    std::erase_if(added_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
    // The hook lists may still name components that were just freed and must be rebuilt before
    // their next use.
    hooksDirty_ = true;
}

void World::ProcessDestroys() {
    for (auto& d : delayedDestroys_) {
        if (Time::time < d.due) continue;
        if (GameObject* go = d.object.get()) Destroy(go);
        if (Component* c = d.component.get()) Destroy(c);
        // Marks the entry as handled for the erase below; a target that was already gone is
        // dropped the same way.
        d.due = -1;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> components;
        // Swapped into a local because OnDestroy may queue more while this batch is being walked;
        // those wait for the next round.
        components.swap(destroyComponents_);
        for (Component* c : components) DestroyComponentNow(c);
        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);
        for (GameObject* go : objects) DestroyNow(go);
    }
}

// Unlike DestroyNow this frees the component at once, so each list that could still name it is
// cleared first. OnDestroy runs only for a component that was awoken.
void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    SendDisable(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    *c->alive_ = false;
    ComponentsChanged();
    StopRoutines(c);
    CancelInvokes(c, {}, true);
    // A component still in added_ has no slot here yet, so the slot's content is compared before
    // it is emptied.
    if (c->worldSlot_ < components_.size() && components_[c->worldSlot_] == c) {
        components_[c->worldSlot_] = nullptr;
        emptySlots_ = true;
    }
    std::erase(added_, c);
    std::erase(pendingStart_, c);
    // Freed below, possibly in the middle of a hook's loop: its slot there must read empty.
    for (auto& hookList : hookLists_) std::replace(hookList.begin(), hookList.end(), c, static_cast<Component*>(nullptr));
    auto& list = go->components_;
    std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    go->ForgetLookups();
}

void World::DestroyNow(GameObject* object) {
    if (object->destroyed_) return;
    // Whole subtree, parent first: disable while still in place, then destroy.
    std::vector<GameObject*> subtree;
    // An explicit stack gives parent-first order. Children are pushed in reverse, so for A, B the
    // first one popped is A.
    std::vector<GameObject*> todo{object};
    while (!todo.empty()) {
        GameObject* go = todo.back();
        todo.pop_back();
        subtree.push_back(go);
        for (auto it = go->transform_.children().rbegin(); it != go->transform_.children().rend(); ++it)
            todo.push_back((*it)->gameObject());
    }
    // Indexed because OnDisable may add components and move the list.
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) SendDisable(go->components_[i].get());
    for (GameObject* go : subtree) {
        go->activeInHierarchy_ = false;
        // Set before OnDestroy runs, so destroying the same object from there returns at once and
        // Weak references to it already read null.
        go->destroyed_ = true;
        *go->alive_ = false;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            *c->alive_ = false;
            ComponentsChanged();
            StopRoutines(c);
            CancelInvokes(c, {}, true);
            if (c->worldSlot_ < components_.size() && components_[c->worldSlot_] == c) {
                components_[c->worldSlot_] = nullptr;
                emptySlots_ = true;
            }
        }
        // Systems hear of the object after its components are marked destroyed, while its memory
        // is still valid.
        for (WorldSystem* system : systems_) system->OnObjectDestroyed(*go);
    }
    // added_ and pendingStart_ skip destroyed components and are purged when the objects are freed.
    releasePending_ = true;
    // Only the top of the subtree is unlinked, since its parent or scene lives on; the links
    // inside go with the dead objects.
    object->transform_.DetachFromParent();
    // Cleared last, because DetachFromParent needs scene_ to find the roots list.
    object->scene_ = nullptr;
}
