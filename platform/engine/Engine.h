#pragma once
// The engine: owns the clocks, the scenes and their objects, routines, physics, input, the log and
// trace, the preferences store and the device values, and runs one frame at a time in this order:
// input → scene loading → start calls → physics steps (FixedUpdate, physics-step routines,
// integration, trigger contacts) → Update → routines → animation → LateUpdate → draw →
// end-of-frame routines → deferred destruction.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Device.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Trace.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConnectivityProbe.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PushNotifications.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ShareService.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/InterfaceSystem.h"

namespace rr {

struct OpenPackages;

// A template builds a fresh object tree into the root it is given; "cloning" it calls it again.
using Template = std::function<void(GameObject& root)>;

struct EngineConfig {
    std::uint32_t seed = 1;
    bool headless = true;
    Screen screen;
    DeviceConfig device;
    std::filesystem::path tracePath;  // empty: no trace
    bool logToStderr = true;
    bool logToFile = true;
    bool usePreferencesFile = true;  // false: preferences in memory only
    // Development aids read by the game: the scene to open after the splash, and the self-playing bot.
    std::string sceneAfterSplash;
    bool autoplay = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Declared first: everything below may log, and the objects die before the services they use.
    Log log;
    GameClock time;
    Trace trace;
    Random random;
    Device device;
    Haptics haptics;
    PreferencesStore prefs;
    // Reminders kept in the data folder beside the preferences; due ones are shown at frame start.
    LocalNotifications notifications;
    PushNotifications push;
    Input input;
    AudioSystem audio;
    AudioLibrary sounds;  // the game's sounds by name, decoded on first use
    // The asset packages this engine's loaders have open (one at a time).
    std::shared_ptr<OpenPackages> openPackages;
    Screen screen;
    PhysicsWorld physics;
    RoutineScheduler routines;
    AnimationSystem animation;
    InterfaceSystem ui;
    RenderSystem render;
    SceneManager scenes;
    Clipboard clipboard;
    ScreenCapture capture;  // taken by the run loop once a frame is drawn

    // Hooks for the systems that later join the frame (animation, drawing).
    Event<> onAnimate;
    Event<> onDraw;

    const EngineConfig& Config() const { return config; }

    // The rewarded-video service: the scripted one unless the application installs another before
    // the first scene starts. Its callbacks are delivered at the start of each frame.
    AdMediation& Ads() { return *ads; }
    void SetAdMediation(std::unique_ptr<AdMediation> service);
    // The connectivity probe: the scripted one (online) unless the application installs another.
    ConnectivityProbe& Connectivity() { return *connectivity; }
    void SetConnectivityProbe(std::unique_ptr<ConnectivityProbe> probe);
    // The URL opener: the scripted one (records, starts nothing) unless the application installs
    // the system's.
    UrlOpener& Links() { return *links; }
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    // The share sheet and send action: the game's own overlay unless the application installs
    // the system's (the browser's) before the first scene starts.
    ShareService& Sharing() { return *sharing; }
    void SetSharing(std::unique_ptr<ShareService> service);

    // The analytics service: the in-memory one unless the application installs another before the
    // first scene starts.
    AnalyticsService& Analytics() { return *analytics; }
    void SetAnalytics(std::unique_ptr<AnalyticsService> service);

    // The game-services platform: the scripted one unless the application installs another before
    // the first scene starts. Its callbacks are delivered at the start of each frame.
    GameServices& GameServicesPlatform() { return *gameServices; }
    void SetGameServices(std::unique_ptr<GameServices> service);

    void RunFrame(double realDeltaSeconds);

    GameObject& Instantiate(const Template& build, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& build, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // A new empty top-level object in the active scene, alive at once.
    GameObject& CreateObject(std::string name);
    // Destruction happens at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Moves the object's top-level ancestor out of its scene so that scene loads keep it.
    void KeepAcrossSceneLoads(GameObject& object);
    Scene& PersistentScene() { return *persistent; }

    GameObject* FindWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachLiveObject([&](GameObject& object) {
            if (found == nullptr && object.activeInHierarchy()) {
                found = object.GetComponent<T>();
            }
        });
        return found;
    }
    // An object by path in the active scene, then among the kept objects.
    GameObject* Find(std::string_view path) const;

    void SendApplicationPause(bool paused);
    // Sees every pause notification before the behaviours do and drops it by returning false: the
    // same tap as Input::SetPushFilter, for recordings and replays.
    void SetPauseFilter(std::function<bool(bool)> filter) { pauseFilter = std::move(filter); }
    // True from a pause notification to the next resume: what starts meanwhile starts in the background.
    bool ApplicationPaused() const { return applicationPaused; }
    void SendApplicationQuit();
    // Asks the runner to stop after this frame; a non-zero code says why the game gave up, and a later
    // ordinary quit does not hide it.
    void Quit(int exitCode = 0) {
        quitRequested = true;
        if (quitExitCode == 0) {
            quitExitCode = exitCode;
        }
    }
    bool QuitRequested() const { return quitRequested; }
    // What the process should return: 0 unless a quit gave a reason.
    int QuitExitCode() const { return quitExitCode; }

    std::size_t LiveBehaviourCount() const;

private:
    // The lifecycle of objects, scenes and components is theirs to drive, through these.
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    void BringAlive(GameObject& object);
    void BringSceneAlive(Scene& scene);
    void RefreshActive(GameObject& object, bool parentActive);
    void ActivateComponent(Component& component);
    void ComponentEnabledChanged(Component& component);
    void Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays);
    void DestroySceneObjects(Scene& scene);

    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    // Both Instantiate overloads: `placement` (or none) is applied before the object comes alive.
    GameObject& InstantiatePlaced(const Template& build, const Placement* placement, GameObject* parent);

    void ForEachLiveObject(const std::function<void(GameObject&)>& visit) const;
    void MarkLive(GameObject& object, Scene* scene);
    void DeactivateComponent(Component& component);
    void RunStarts();
    void CompactUpdateList();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void NotifyDestroy(GameObject& object);
    void ProcessDestroyQueue();
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void RetryUnsavedPreferences(double realDeltaSeconds);

    template <typename F>
    void ForEachBehaviour(F&& call) {
        ++iterating;
        for (std::size_t i = 0; i < updateList.size(); ++i) {
            if (Behaviour* behaviour = updateList[i]) {
                call(*behaviour);
            }
        }
        --iterating;
        CompactUpdateList();
    }

    EngineConfig config;
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<ConnectivityProbe> connectivity;
    std::unique_ptr<UrlOpener> links;
    std::unique_ptr<ShareService> sharing;
    std::function<bool(bool)> pauseFilter;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<Scene> persistent;
    std::vector<Behaviour*> updateList;
    std::vector<Behaviour*> startQueue;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    double preferencesRetryIn = 0.0;  // real seconds until unsaved preferences are tried again
    int iterating = 0;
    bool updateListDirty = false;
    bool quitRequested = false;
    bool applicationPaused = false;
    int quitExitCode = 0;
};

}  // namespace rr
