/*
 * Loads the animation packages at start-up and keeps their clips for the rest of the game.
 * LoadAssets starts a coroutine that takes the local packages one at a time: it opens the file,
 * reads its clips, files them by package name and hands their frames to the renderer. Both halves
 * of that work advance the shared loadProgress, and the first package that cannot be opened or
 * stored ends the game through GiveUp. LoadInterfaceKit is a separate, blocking read of one
 * package for the interface drawings, whose failure only logs a warning. Awake must run before
 * either, since it sets the folder they read from.
 */
#include "game/characters/AssetManager.h"

#include <string>
#include <vector>

#include "game/run/ApplicationHelper.h"
#include "platform/assets/AssetPackage.h"
#include "platform/assets/PackageFormat.h"
#include "platform/assets/PackageReader.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FileAccess.h"

namespace rr {

AssetManager* AssetManager::instance = nullptr;
std::filesystem::path AssetManager::packageFolderPath;

namespace {

// Which clip a one-clip package holds, and where it goes; empty for the all-clips packages.
struct SingleClip {
    const char* package;
    const char* clip;
    // A pointer to member, so one table row can name the field that Store fills through this->*.
    AnimationClipRef AssetManager::*holder;
};

constexpr SingleClip kSingleClips[] = {
    {"bgstreamdefault", "BgStreamAnimationDefaultAB", &AssetManager::bgStreamDefaultAnimationClip},
    {"ripple", "RippleAnimationAB", &AssetManager::rippleAnimationClip},
    {"floatinghighscore", "HighScoreFloatingAnimationAB", &AssetManager::floatingHighScoreAnimationClip},
    {"highscorecelebration", "HighScoreCelebrationAnimationAB",
     &AssetManager::highScoreCelebrationAnimationClip},
    {"title", "TitleAnimationAB", &AssetManager::titleAnimationClip},
    {"deathparticle", "DeathParticleAnimationAB", &AssetManager::deathParticleAnimationClip},
};

// The result points into the static table, so it stays valid; null means the package is not a
// one-clip one.
const SingleClip* SingleClipOf(const std::string& name) {
    for (const SingleClip& entry : kSingleClips) {
        if (name == entry.package) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void AssetManager::Awake() {
    instance = this;
    packageFolderPath = engine().device.ReadOnlyDataFolder() / "AssetBundles" / ApplicationHelper::Platform();
    engine().KeepAcrossSceneLoads(gameObject());
}

void AssetManager::OnDestroy() {
    // A newer manager may already have taken the slot in its Awake; its pointer must survive this
    // one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void AssetManager::LoadAssets() {
    StartRoutine("LoadAssets", LoadAssetsRoutine());
}

AnimationClipRef AssetManager::Find(const std::map<std::string, AnimationClipRef>& clips,
                                    const std::string& name) {
    auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

// Finds the clip whose key is exactly the built-in name plus "AB". The length test is what makes
// it exact: for "Run", the key "RunFastAB" has the right start and end, but is 9 characters long
// instead of 5.
AnimationClipRef AssetManager::FindPackaged(const std::map<std::string, AnimationClipRef>& clips,
                                            std::string_view builtInName) {
    constexpr std::string_view kSuffix = "AB";
    for (const auto& [name, clip] : clips) {
        std::string_view key = name;
        if (key.size() == builtInName.size() + kSuffix.size() && key.starts_with(builtInName) &&
            key.ends_with(kSuffix)) {
            return clip;
        }
    }
    return nullptr;
}

Routine AssetManager::LoadAssetsRoutine() {
    isLoading = true;
    loadProgress = 0.0f;
    std::size_t n = localPackageInfos.size() + webPackageInfos.size();
    // Each package gets two equal shares, one for opening and one for its clips. With 4 packages a
    // share is 0.125, so the third starts at 0.5, is open by 0.625 and is done by 0.75. With none
    // listed, the division by zero is avoided.
    loadDivision = n > 0 ? 1.0f / (2.0f * static_cast<float>(n)) : 0.0f;
    for (std::size_t i = 0; i < localPackageInfos.size(); ++i) {
        std::string name = localPackageInfos[i].name;
        // Set afresh from the index, because a request that finishes on its first poll leaves the
        // progress where it was.
        loadProgress = loadDivision * 2.0f * static_cast<float>(i);
        std::shared_ptr<AssetPackage> package;
        co_await LoadPackageFromFile(
            name, [&](std::shared_ptr<AssetPackage> opened) { package = std::move(opened); });
        if (!package) {
            co_await GiveUp("Failed to load Asset Bundle");
            co_return;
        }
        bool success = false;
        co_await LoadAsset(package, name, [&](bool ok) { success = ok; });
        if (!success) {
            package->Release();
            co_await GiveUp("Failed to get asset " + name);
            co_return;
        }
        package->Release();
    }
    loadProgress = 1.0f;
    isLoading = false;
}

void AssetManager::LoadInterfaceKit() {
    // A regular file only: a FIFO in its place would stop the splash, a device would never end.
    std::string text;
    std::string why;
    const bool read =
        FileAccess::ReadRegular(packageFolderPath / "title", PackageFormat::kMaxFileSize, text, why);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    PackageReader reader;
    std::vector<SpriteFrameRef> sprites;
    std::string error;
    if (!read) {
        error = "cannot be read (" + why + ")";
    } else if (reader.Open(std::move(bytes), error)) {
        reader.ReadAllSprites(sprites, error);
    }
    // Covers an unreadable file, a refused package and a failed sprite read alike, so a partly
    // read list adds nothing to the renderer.
    if (!error.empty()) {
        engine().log.Warning("Package \"title\": the interface drawings " + error);
        return;
    }
    for (const SpriteFrameRef& frame : sprites) {
        if (frame->name.starts_with("Ui")) {
            engine().render.AddSprite(frame);
        }
    }
}

// Ends a failed load. loadFailed is raised before the wait, so the notice can show during it,
// while isLoading stays true because the load never completed.
Routine AssetManager::GiveUp(std::string message) {
    engine().log.Error(message);
    loadFailed = true;
    // A window keeps the splash's notice up for a while; a headless run has no one to read it.
    if (!engine().Config().headless && failureNoticeSeconds > 0.0f) {
        co_await WaitRealSeconds{failureNoticeSeconds};
    }
    engine().Quit(loadFailedExitCode);
}

Routine AssetManager::LoadPackageFromFile(std::string name,
                                          std::function<void(std::shared_ptr<AssetPackage>)> done) {
    // The share is added to the progress at entry, so polling again does not accumulate it.
    float start = loadProgress;
    auto request = PackageOpenRequest::Start(packageFolderPath / name, engine().openPackages);
    while (!request->Poll()) {
        loadProgress = start + request->progress() * loadDivision;
        co_await NextFrame{};
    }
    if (!request->package()) {
        engine().log.Warning("Package \"" + name + "\": " + request->error());
    }
    // A null package is passed on as the sign of failure; the caller decides to stop.
    done(request->package());
}

Routine AssetManager::LoadAsset(std::shared_ptr<AssetPackage> package, std::string name,
                                std::function<void(bool)> done) {
    float start = loadProgress;
    const SingleClip* single = SingleClipOf(name);
    // A package with any other name is opened but its clips are not read, and it counts as a
    // success. A new all-clips package needs its name here and its own map in Store.
    bool known = single != nullptr || name == "bgstream" || name == "obstacles" || name == "characters";
    bool success = true;
    if (known) {
        auto request = single != nullptr ? AssetPackage::LoadClipAsync(package, single->clip)
                                         : AssetPackage::LoadAllClipsAsync(package);
        while (!request->Poll()) {
            loadProgress = start + request->progress() * loadDivision;
            co_await NextFrame{};
        }
        if (!request->error().empty()) {
            engine().log.Warning("Package \"" + name + "\": " + request->error());
        }
        // A request's error is only logged; whether the load goes on depends on what Store could
        // keep.
        success = Store(name, request->clips(), request->listed());
        // Every frame becomes drawable by name, for objects that show a package picture unanimated.
        for (const SpriteFrameRef& frame : request->sprites()) {
            engine().render.AddSprite(frame);
        }
        for (const AnimationClipRef& clip : request->clips()) {
            for (const SpriteFrameRef& frame : clip->sprites) {
                engine().render.AddSprite(frame);
            }
        }
        engine().trace.Emit("package", {{"name", name}, {"clips", request->clips().size()}});
    } else {
        engine().trace.Emit("package", {{"name", name}, {"clips", 0}});
    }
    done(success);
    co_await NextFrame{};
}

// A one-clip package needs at least one clip and keeps the first. An all-clips package needs only
// a completed listing, so an empty one succeeds and leaves an empty map.
bool AssetManager::Store(const std::string& name, const std::vector<AnimationClipRef>& clips, bool listed) {
    if (const SingleClip* single = SingleClipOf(name)) {
        if (clips.empty()) {
            return false;
        }
        this->*(single->holder) = clips.front();
        return true;
    }
    if (!listed) {
        return false;
    }
    std::map<std::string, AnimationClipRef>& holder = name == "bgstream"    ? bgStreamAnimationClips
                                                      : name == "obstacles" ? obstacleAnimationClips
                                                                            : characterAnimationClips;
    // Emptied first so that a repeated load leaves no clips from the earlier one; within a load, a
    // later clip replaces one of the same name.
    holder = {};
    for (const AnimationClipRef& clip : clips) {
        holder[clip->name] = clip;
    }
    return true;
}

}  // namespace rr
