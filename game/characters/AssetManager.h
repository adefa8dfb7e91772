#pragma once
// Loads the nine animation packages one after the other while the splash screen shows the progress,
// and keeps their clips for the rest of the run. Each package owns two equal parts of the bar: one
// fills while its file opens, one while its clips are read.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/PackageInfo.h"
#include "platform/animation/AnimationClip.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class AssetPackage;

class AssetManager : public Behaviour {
public:
    static AssetManager* instance;
    // <read-only data folder>/AssetBundles/<platform>; set when the manager is created.
    static std::filesystem::path packageFolderPath;

    std::vector<PackageInfo> localPackageInfos;
    std::vector<PackageInfo> webPackageInfos;

    float loadProgress = 0.0f;
    bool isLoading = false;
    float loadDivision = 0.0f;
    // Set when a package could not be loaded; the splash then tells the player, and with a window the
    // game waits `failureNoticeSeconds` of real time before it quits with `loadFailedExitCode`.
    bool loadFailed = false;
    float failureNoticeSeconds = 4.0f;
    static constexpr int loadFailedExitCode = 1;

    std::map<std::string, AnimationClipRef> characterAnimationClips;
    std::map<std::string, AnimationClipRef> obstacleAnimationClips;
    std::map<std::string, AnimationClipRef> bgStreamAnimationClips;
    AnimationClipRef bgStreamDefaultAnimationClip;
    AnimationClipRef rippleAnimationClip;
    AnimationClipRef floatingHighScoreAnimationClip;
    AnimationClipRef highScoreCelebrationAnimationClip;
    AnimationClipRef titleAnimationClip;
    AnimationClipRef deathParticleAnimationClip;

    // Starts the whole load (a timed routine of its own).
    void LoadAssets();
    // Makes the interface kit's drawings (the title package's "Ui" sprites) drawable at once, ahead
    // of the load: the consent prompt comes before it and should wear the kit like every other
    // screen. A missing or damaged package is logged; the kit then draws as plain shapes.
    void LoadInterfaceKit();

    // A clip from a map by name, or nothing.
    static AnimationClipRef Find(const std::map<std::string, AnimationClipRef>& clips,
                                 const std::string& name);
    // The package's clip for a built-in one: the same name followed by "AB". Builds no string, for
    // the first placement of pooled obstacles.
    static AnimationClipRef FindPackaged(const std::map<std::string, AnimationClipRef>& clips,
                                         std::string_view builtInName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine LoadAssetsRoutine();
    Routine GiveUp(std::string message);
    Routine LoadPackageFromFile(std::string name, std::function<void(std::shared_ptr<AssetPackage>)> done);
    Routine LoadAsset(std::shared_ptr<AssetPackage> package, std::string name,
                      std::function<void(bool)> done);
    bool Store(const std::string& name, const std::vector<AnimationClipRef>& clips, bool listed);
};

}  // namespace rr
