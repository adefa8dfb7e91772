/*
 * Runs the frame loop and owns the rules by which scene objects and their components come alive,
 * switch on and off, move between parents and are freed. Objects form a tree of owning pointers
 * under the active scene or the persistent scene, while startQueue, updateList and the two destroy
 * queues hold plain pointers into that tree. Activation runs from BringAlive through RefreshActive
 * to ActivateComponent, then RunStarts makes a behaviour ready for per-frame calls. Destroy only
 * queues; the end of RunFrame frees, after every plain pointer to the object has been nulled.
 * Callbacks may re-enter nearly all of this, so flags are set before a callback and checked again
 * after it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/assets/AssetPackage.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/services/ScriptedAnalyticsService.h"
#include "platform/services/ScriptedConnectivityProbe.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ScriptedUrlOpener.h"

namespace rr {

// Members are initialised in the order the class declares them, not the order written here. config
// moves out of c, so it must stay declared after the members that read c.
Engine::Engine(EngineConfig c)
    : log(c.logToStderr),
      trace(time),
      random(c.seed),
      device(c.device, log),
      prefs(log),
      notifications(log, trace),
      push(log, notifications),
      sounds(device.ReadOnlyDataFolder(), log),
      openPackages(std::make_shared<OpenPackages>()),
      screen(c.screen),
      physics(log),
      routines(time, log),
      scenes(*this),
      config(std::move(c)),
      ads(std::make_unique<ScriptedAdMediation>()),
      connectivity(std::make_unique<ScriptedConnectivityProbe>()),
      links(std::make_unique<ScriptedUrlOpener>(log, trace)),
      sharing(std::make_unique<LocalShareService>(*this)),
      analytics(std::make_unique<ScriptedAnalyticsService>()),
      gameServices(std::make_unique<ScriptedGameServices>()) {
    // A failure here is logged before the sink below exists, so that error does not go to the
    // trace. The log file is opened after the sink, so its warning does.
    if (!config.tracePath.empty() && !trace.Open(config.tracePath)) {
        log.Error("Could not open the trace file " + config.tracePath.string());
    }
    log.AddSink([this](LogLevel, std::string_view text) { trace.Emit("log", {{"text", text}}); });
    if (config.logToFile) {
        std::filesystem::path logFile = device.PersistentDataFolder() / "rillrunner.log";
        if (!log.OpenFile(logFile)) {
            log.Warning("Could not open the log file " + logFile.string());
        }
    }
    prefs.SetObserver([this](const PreferenceChange& change) {
        switch (change.kind) {
            case PreferenceChange::Kind::Int:
                trace.Emit("pref", {{"key", change.key}, {"value", change.intValue}});
                break;
            case PreferenceChange::Kind::String:
                trace.Emit("pref", {{"key", change.key}, {"value", change.stringValue}});
                break;
            case PreferenceChange::Kind::Deleted:
                trace.Emit("pref", {{"key", change.key}, {"deleted", true}});
                break;
            case PreferenceChange::Kind::Cleared:
                trace.Emit("prefs_cleared");
                break;
        }
    });
    if (config.usePreferencesFile) {
        prefs.Open(device.PersistentDataFolder() / "prefs.db");
        notifications.Open(device.PersistentDataFolder() / "reminders.db", device.Now());
    }
    audio.SetPauseObserver([this](bool paused) { trace.Emit("audio_pause", {{"value", paused}}); });
    device.FollowRunTime([this] { return time.RealTime(); });
    input.SetInterfaceHitTest([this](glm::vec2 point) { return ui.IsOver(point); });
    input.SetSelectedElementQuery([this] { return ui.Selected(); });
    time.SetTimeScaleObserver([this](float value) { trace.Emit("timescale", {{"value", value}}); });
    // Live from the start, unlike a loaded scene, which waits for BringSceneAlive. An object
    // instantiated while no scene is active lands here and is awoken at once.
    persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent->live = true;
    updateList.reserve(1024);
    startQueue.reserve(256);
    destroyQueue.reserve(64);
}

Engine::~Engine() {
    // Objects go first, while the services and observers still work, so a preference changed or a
    // line logged in an OnDestroy still reaches the trace. The observer and the sinks capture this
    // and are dropped before the members are torn down.
    scenes.UnloadActive();
    DestroySceneObjects(*persistent);
    destroyQueue.clear();
    componentDestroyQueue.clear();
    prefs.SetObserver(nullptr);
    log.ClearSinks();
}

void Engine::SetAdMediation(std::unique_ptr<AdMediation> service) {
    // A null service is ignored, here and in the setters below, because the pointer is used
    // without a check, as in RunFrame. A replacement destroys the previous service at once, so a
    // reference to it must not be kept across the call.
    if (service) {
        ads = std::move(service);
    }
}

void Engine::SetConnectivityProbe(std::unique_ptr<ConnectivityProbe> probe) {
    if (probe) {
        connectivity = std::move(probe);
    }
}

void Engine::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener) {
        links = std::move(opener);
    }
}

void Engine::SetSharing(std::unique_ptr<ShareService> service) {
    if (service) {
        sharing = std::move(service);
    }
}

void Engine::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
    if (service) {
        analytics = std::move(service);
    }
}

void Engine::SetGameServices(std::unique_ptr<GameServices> service) {
    if (service) {
        gameServices = std::move(service);
    }
}

void Engine::RunFrame(double realDeltaSeconds) {
    time.BeginFrame(realDeltaSeconds);
    // Service callbacks first, so what was asked of a service in one frame answers in a later one.
    ads->Update(realDeltaSeconds);
    notifications.Poll(device.Now());
    RetryUnsavedPreferences(realDeltaSeconds);
    gameServices->Update(realDeltaSeconds);
    input.BeginFrame();
    ui.Animate(static_cast<float>(realDeltaSeconds));
    ui.ProcessInput(input, screen);
    scenes.Advance();
    RunStarts();
    // Runs no step, one or several in a frame, as the clock demands. Starts are run again inside
    // the loop so that a behaviour created by one step's routines or contacts gets Start before
    // the next step's FixedUpdate.
    while (time.NextPhysicsStepDue()) {
        time.BeginPhysicsStep();
        RunStarts();
        ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        routines.ResumePhysicsStep();
        physics.Step(time.FixedDeltaTime());
        physics.DispatchContacts();
        time.EndPhysicsStep();
    }
    RunStarts();
    ForEachBehaviour([](Behaviour& b) { b.Update(); });
    routines.ResumeFrame();
    animation.Update(time.DeltaTime(), time.UnscaledDeltaTime());
    onAnimate.Raise();
    // Behaviours created by Update, a frame routine or an onAnimate handler get their Start here,
    // ahead of their first LateUpdate.
    RunStarts();
    ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
    onDraw.Raise();
    routines.ResumeEndOfFrame();
    // Freed only after drawing and the end-of-frame routines, so a reference to an object passed
    // to Destroy during this frame's script calls stays usable until here.
    ProcessDestroyQueue();
    // Music plays from its files: what the sound device will need next is decoded ahead here.
    audio.FeedStreams(log);
}

// Changes the disk refused are tried again every few seconds on real time, so that space freed or a
// folder made writable loses nothing; a later change tries them as well.
void Engine::RetryUnsavedPreferences(double realDeltaSeconds) {
    constexpr double kRetrySeconds = 5.0;
    if (!prefs.HasUnsaved()) {
        // Held at the full interval while nothing is unsaved, so the first retry comes a whole
        // interval after a failure. With frames of 2 s the count goes 5, 3, 1, -1 and retries on
        // the third frame; it then restarts at 5, without carrying the extra second over.
        preferencesRetryIn = kRetrySeconds;
        return;
    }
    preferencesRetryIn -= realDeltaSeconds;
    if (preferencesRetryIn <= 0.0) {
        preferencesRetryIn = kRetrySeconds;
        prefs.RetryUnsaved();
    }
}

// ---- creation ----

GameObject& Engine::Instantiate(const Template& build, GameObject* parent) {
    return InstantiatePlaced(build, nullptr, parent);
}

GameObject& Engine::Instantiate(const Template& build, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    const Placement placement{position, rotation};
    return InstantiatePlaced(build, &placement, parent);
}

GameObject& Engine::InstantiatePlaced(const Template& build, const Placement* placement, GameObject* parent) {
    Scene* scene = parent != nullptr ? parent->owningScene : scenes.ActiveScene();
    if (scene == nullptr) {
        scene = persistent.get();
    }
    auto object = std::make_unique<GameObject>(*this, "Clone");
    GameObject& ref = *object;
    ref.owningScene = scene;
    ref.parentObject = parent;
    // The object is not live yet, and ActivateComponent turns away components of such an object,
    // so no Awake runs until the whole template is built. The object is also not yet in its
    // parent's or scene's list, so Detach cannot find it during the build.
    if (build) {
        build(ref);
    }
    if (parent != nullptr) {
        parent->children.push_back(std::move(object));
    } else {
        scene->roots.push_back(std::move(object));
    }
    // Placed before it comes alive, so its Awake already sees where it stands.
    if (placement != nullptr) {
        ref.transform().SetPosition(placement->position);
        ref.transform().SetRotation(placement->rotation);
    }
    // Under a parent or scene that is not live the object just waits; BringAlive on an ancestor,
    // or BringSceneAlive, wakes it later together with the rest.
    if (parent != nullptr ? parent->liveFlag : scene->live) {
        BringAlive(ref);
    }
    return ref;
}

GameObject& Engine::CreateObject(std::string name) {
    Scene* scene = scenes.ActiveScene();
    return (scene != nullptr ? *scene : *persistent).CreateObject(std::move(name));
}

void Engine::MarkLive(GameObject& object, Scene* scene) {
    // Sets flags only and calls no script. The whole subtree is marked before RefreshActive wakes
    // the first component, so an Awake that reaches into its children finds them live and in the
    // right scene.
    object.liveFlag = true;
    object.owningScene = scene;
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        MarkLive(*object.children[i], scene);
    }
}

void Engine::BringAlive(GameObject& object) {
    if (object.liveFlag || object.destroyedFlag) {
        return;
    }
    MarkLive(object, object.owningScene);
    // Live and active are separate: an object that is switched off, or sits under an inactive
    // parent, becomes live here but gets no Awake until it is first activated.
    RefreshActive(object, object.parentObject == nullptr || object.parentObject->activeInHierarchyFlag);
}

void Engine::BringSceneAlive(Scene& scene) {
    // Set before any Awake, so an object instantiated by one comes alive by itself in
    // InstantiatePlaced. The snapshot does not hold it, and BringAlive skips objects that are
    // already live. Destroy only queues, so an Awake that calls it does not free a root still to
    // be visited.
    scene.live = true;
    // A snapshot: an Awake may move its object out of the scene (kept across loads) or add objects.
    std::vector<GameObject*> roots;
    roots.reserve(scene.roots.size());
    for (const auto& root : scene.roots) {
        roots.push_back(root.get());
    }
    for (GameObject* root : roots) {
        BringAlive(*root);
    }
}

// ---- activation ----

void Engine::RefreshActive(GameObject& object, bool parentActive) {
    // An object is active only if it and all its ancestors are switched on. When the result has
    // not changed, the descendants cannot have changed either, so the walk stops. For example,
    // switching on a child of an inactive parent gives false again and calls nothing.
    bool nowActive = object.activeSelfFlag && parentActive && !object.destroyedFlag;
    if (nowActive == object.activeInHierarchyFlag) {
        return;
    }
    object.activeInHierarchyFlag = nowActive;
    // Indexed, with the size read each time, because a callback may add components and so move the
    // vector's storage. The same holds for the children below.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (nowActive) {
            if (!object.activeInHierarchyFlag) {
                break;  // an Awake switched the object off again
            }
            ActivateComponent(component);
        } else {
            DeactivateComponent(component);
            // Stopped even if the component was disabled, when DeactivateComponent returns early.
            // Disabling a component alone, through ComponentEnabledChanged, does not stop its
            // routines; switching its object off does.
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                routines.StopAll(behaviour);
            }
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        // Passes the flag as it stands now, not nowActive, since a callback above may have
        // switched the object back.
        RefreshActive(*object.children[i], object.activeInHierarchyFlag);
    }
}

void Engine::ActivateComponent(Component& component) {
    GameObject& object = *component.owner;
    if (component.destroyed || !object.liveFlag) {
        return;
    }
    // Awake depends on the object being active, not on the component being enabled, so a disabled
    // component is awoken too and only its OnEnable waits. The flag is set first so that re-entry
    // from Awake cannot run it twice.
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
        if (!object.activeInHierarchyFlag || component.destroyed) {
            return;
        }
    }
    // live may already be true here if Awake switched its object off and on again, since the
    // nested call then did the rest.
    if (!component.enabledFlag || component.live) {
        return;
    }
    component.live = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // A behaviour that has had its Start goes straight back to per-frame calls; a new one
        // waits in startQueue for RunStarts. Both happen before OnEnable, so an OnEnable that
        // disables its own component finds the entry and removes it.
        if (behaviour->started) {
            updateList.push_back(behaviour);
        } else if (!behaviour->queuedForStart) {
            behaviour->queuedForStart = true;
            startQueue.push_back(behaviour);
        }
    }
    component.OnEnable();
}

void Engine::DeactivateComponent(Component& component) {
    if (!component.live) {
        return;
    }
    // Cleared before OnDisable so that a nested call returns at once. List entries are nulled
    // rather than erased, because this may run inside a loop over the same list, and erasing would
    // shift the entries under it.
    component.live = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        for (Behaviour*& entry : updateList) {
            if (entry == behaviour) {
                entry = nullptr;
                updateListDirty = true;
            }
        }
        if (behaviour->queuedForStart) {
            behaviour->queuedForStart = false;
            std::replace(startQueue.begin(), startQueue.end(), behaviour, static_cast<Behaviour*>(nullptr));
        }
        CompactUpdateList();
    }
    component.OnDisable();
}

void Engine::ComponentEnabledChanged(Component& component) {
    if (component.enabledFlag) {
        ActivateComponent(component);
    } else {
        DeactivateComponent(component);
    }
}

void Engine::RunStarts() {
    // Start may create behaviours, which append to the queue; the size is read on each turn, so
    // they are started in this same pass. Null entries were switched off before their turn and are
    // queued again when next enabled.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* behaviour = startQueue[i];
        if (behaviour == nullptr) {
            continue;
        }
        behaviour->queuedForStart = false;
        if (!behaviour->live) {
            continue;
        }
        // Marked and listed before Start, so a Start that disables its own behaviour takes it out
        // of updateList again, and a later enable does not repeat Start.
        behaviour->started = true;
        updateList.push_back(behaviour);
        behaviour->Start();
    }
    startQueue.clear();
}

void Engine::CompactUpdateList() {
    // While iterating is above zero the nulls stay and the dirty flag remains set, so a later call
    // removes them: A, null, C becomes A, C.
    if (iterating > 0 || !updateListDirty) {
        return;
    }
    std::erase(updateList, nullptr);
    updateListDirty = false;
}

std::size_t Engine::LiveBehaviourCount() const {
    // Behaviours still waiting for their Start are not counted, as they are not in updateList yet.
    return static_cast<std::size_t>(
        std::count_if(updateList.begin(), updateList.end(), [](const Behaviour* b) { return b != nullptr; }));
}

// ---- hierarchy ----

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    // Hands ownership to the caller: dropping the result frees the whole subtree. parentObject and
    // owningScene still name the old place, so a caller that keeps the object must update them.
    // Null means it was not in the list it claims to be in.
    auto& siblings =
        object.parentObject != nullptr ? object.parentObject->children : object.owningScene->roots;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> holder = std::move(*it);
            siblings.erase(it);
            return holder;
        }
    }
    return nullptr;
}

void Engine::Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays) {
    if (newParent == object.parentObject) {
        return;
    }
    // The walk begins at newParent itself, so moving an object under itself is refused as well.
    // Such a cycle would cut the subtree off from its scene.
    for (GameObject* at = newParent; at != nullptr; at = at->parentObject) {
        if (at == &object) {
            log.Error("Cannot move \"" + object.name + "\" under its own descendant \"" + newParent->name +
                      "\"");
            return;
        }
    }
    // Read before the move, because world values depend on the parent chain that is about to
    // change.
    glm::vec3 worldPosition = object.transform().position();
    glm::quat worldRotation = object.transform().rotation();
    glm::vec3 worldScale = object.transform().lossyScale();
    std::unique_ptr<GameObject> holder = Detach(object);
    if (!holder) {
        return;
    }
    Scene* scene = newParent != nullptr ? newParent->owningScene : object.owningScene;
    if (scene == nullptr) {
        scene = scenes.ActiveScene() != nullptr ? scenes.ActiveScene() : persistent.get();
    }
    object.parentObject = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(std::move(holder));
    } else {
        scene->roots.push_back(std::move(holder));
    }
    if (object.liveFlag) {
        MarkLive(object, scene);
    } else {
        object.owningScene = scene;
    }
    if (worldPositionStays) {
        object.transform().SetPosition(worldPosition);
        object.transform().SetRotation(worldRotation);
        glm::vec3 parentScale = newParent != nullptr ? newParent->transform().lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) {
            // World scale 6 under a parent of scale 2 gives local scale 3. A parent axis of 0
            // cannot be divided by, so that axis takes the world scale itself.
            object.transform().localScale[i] =
                parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        }
    }
    // Colliders in the moved subtree may belong to another body now.
    physics.HierarchyChanged();
    bool parentActive = newParent == nullptr || newParent->activeInHierarchyFlag;
    // Left until the object is linked and placed, so that an Awake, OnEnable or OnDisable caused
    // by the move sees the final parent and position.
    if (object.liveFlag) {
        RefreshActive(object, parentActive);
    } else if (newParent != nullptr && newParent->liveFlag) {
        BringAlive(object);
    }
}

void Engine::KeepAcrossSceneLoads(GameObject& object) {
    // Scenes own whole trees through their roots, so the topmost ancestor moves with everything
    // under it, not only the object given. It stays a root, so its active state does not change
    // and no callback runs.
    GameObject* root = &object;
    while (root->parentObject != nullptr) {
        root = root->parentObject;
    }
    if (root->owningScene == persistent.get() || root->destroyedFlag) {
        return;
    }
    std::unique_ptr<GameObject> holder = Detach(*root);
    if (!holder) {
        return;
    }
    persistent->roots.push_back(std::move(holder));
    if (root->liveFlag) {
        MarkLive(*root, persistent.get());
    } else {
        root->owningScene = persistent.get();
    }
}

// ---- destruction ----

void Engine::Destroy(GameObject& object) {
    if (object.destroyQueued || object.destroyedFlag) {
        return;
    }
    // This flag keeps an object from being queued twice; destroyedFlag is set only when the
    // destruction really happens.
    object.destroyQueued = true;
    destroyQueue.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyQueued || component.destroyed) {
        return;
    }
    component.destroyQueued = true;
    componentDestroyQueue.push_back(&component);
}

void Engine::NotifyDestroy(GameObject& object) {
    // Parents are notified before children, and each flag is set before its OnDestroy. A component
    // that was never awoken is marked but gets no call.
    object.destroyedFlag = true;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (!component.destroyed) {
            component.destroyed = true;
            if (component.awoken) {
                component.OnDestroy();
            }
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        NotifyDestroy(*object.children[i]);
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyedFlag) {
        return;
    }
    // The order matters: switching off first gives OnDisable before OnDestroy, takes behaviours
    // out of the update and start lists and stops their routines. Only then is the subtree marked
    // destroyed, cleared from the queues by those marks, and freed.
    if (object.liveFlag) {
        RefreshActive(object, false);
    }
    NotifyDestroy(object);
    // Nothing queued may point into the subtree once it is freed.
    for (GameObject*& queued : destroyQueue) {
        if (queued != nullptr && queued->destroyedFlag) {
            queued = nullptr;
        }
    }
    for (Component*& queued : componentDestroyQueue) {
        if (queued != nullptr && queued->destroyed) {
            queued = nullptr;
        }
    }
    std::unique_ptr<GameObject> holder = Detach(object);
    holder.reset();
}

void Engine::DestroyComponentNow(Component& component) {
    DeactivateComponent(component);
    // A disabled behaviour may still have routines running, so they are stopped even when
    // DeactivateComponent had nothing to do. The component itself is freed last, by the erase
    // below.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        routines.StopAll(behaviour);
    }
    if (!component.destroyed) {
        component.destroyed = true;
        if (component.awoken) {
            component.OnDestroy();
        }
    }
    auto& list = component.owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            break;
        }
    }
}

void Engine::ProcessDestroyQueue() {
    // Objects go first, since DestroyNow nulls the queued components they own, which would
    // otherwise dangle in the second loop. An OnDestroy may queue more objects, and the growing
    // loop takes them too. An object queued by the component loop waits for the next frame.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        if (GameObject* object = destroyQueue[i]) {
            destroyQueue[i] = nullptr;
            DestroyNow(*object);
        }
    }
    destroyQueue.clear();
    for (std::size_t i = 0; i < componentDestroyQueue.size(); ++i) {
        if (Component* component = componentDestroyQueue[i]) {
            componentDestroyQueue[i] = nullptr;
            DestroyComponentNow(*component);
        }
    }
    componentDestroyQueue.clear();
}

void Engine::DestroySceneObjects(Scene& scene) {
    // Starts from the front again each time, so a root that an OnDestroy adds to this scene is
    // destroyed as well.
    while (!scene.roots.empty()) {
        DestroyNow(*scene.roots.front());
    }
    scene.live = false;
}

// ---- look-ups ----

void Engine::ForEachLiveObject(const std::function<void(GameObject&)>& visit) const {
    // Visits each object before its children, the active scene before the persistent one. Inactive
    // objects are included, so a visitor that wants only active ones must check.
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        if (object.destroyedFlag) {
            return;
        }
        visit(object);
        for (std::size_t i = 0; i < object.children.size(); ++i) {
            walk(*object.children[i]);
        }
    };
    if (Scene* active = scenes.ActiveScene()) {
        for (std::size_t i = 0; i < active->roots.size(); ++i) {
            walk(*active->roots[i]);
        }
    }
    for (std::size_t i = 0; i < persistent->roots.size(); ++i) {
        walk(*persistent->roots[i]);
    }
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& object) {
        // The first match in walk order wins, so the active scene is preferred. The walk does not
        // stop at the match, so each call costs a pass over all objects.
        if (found == nullptr && object.activeInHierarchy() && object.tag == tag) {
            found = &object;
        }
    });
    return found;
}

GameObject* Engine::Find(std::string_view path) const {
    if (Scene* active = scenes.ActiveScene()) {
        if (GameObject* found = active->Find(path)) {
            return found;
        }
    }
    return persistent->Find(path);
}

// ---- application notifications ----

void Engine::SendApplicationPause(bool paused) {
    // A filter that returns false drops the notice completely: applicationPaused keeps its value
    // and no script hears of it.
    if (pauseFilter && !pauseFilter(paused)) {
        return;
    }
    applicationPaused = paused;
    ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    // Emitted after the scripts, so whatever they trace while quitting comes before it.
    trace.Emit("quit");
}

}  // namespace rr
