#pragma once
// Spread-out access to package files: a request does one slice of its work each time it is polled
// (once per frame by its owner), so a load never stalls a frame for long and the progress moves.
// The work stays on the main thread, which keeps headless runs exactly repeatable. One package is
// open at a time for each owner (an engine; see OpenPackages); releasing it frees its bytes while the
// clips already read stay valid (they own their frames and pixels).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/PackageReader.h"

namespace rr {

class AssetPackage;

// The packages one owner has open. Shared with each package it opened, so a package released after
// its owner went away still counts itself out safely.
struct OpenPackages {
    int count = 0;
};

class PackageOpenRequest {
public:
    static constexpr std::size_t kChunkBytes = 256 * 1024;

    // Opens `file` as one of `owner`'s packages; it fails while another of them is still open.
    static std::shared_ptr<PackageOpenRequest> Start(const std::filesystem::path& file,
                                                     std::shared_ptr<OpenPackages> owner);
    // Does the next slice of work; true once the request is complete (then it does nothing more).
    bool Poll();
    bool isDone() const { return done; }
    float progress() const { return progressValue; }
    // The opened package, or nothing when opening failed (see error()).
    std::shared_ptr<AssetPackage> package() const { return result; }
    const std::string& error() const { return errorText; }

private:
    void Fail(std::string why);

    std::filesystem::path path;
    std::shared_ptr<OpenPackages> owner;
    std::ifstream in;
    std::vector<std::uint8_t> bytes;
    std::size_t readSoFar = 0;
    bool started = false;
    bool done = false;
    float progressValue = 0.0f;
    std::shared_ptr<AssetPackage> result;
    std::string errorText;
};

class PackageReadRequest {
public:
    static constexpr std::size_t kClipsPerPoll = 8;

    bool Poll();
    bool isDone() const { return done; }
    float progress() const { return progressValue; }
    // Every clip, or the one clip asked for; listed() is false when no clip list could be read.
    const std::vector<AnimationClipRef>& clips() const { return found; }
    // Every sprite frame of the package, used by the clips read or not.
    const std::vector<SpriteFrameRef>& sprites() const { return frames; }
    bool listed() const { return hasList; }
    const std::string& error() const { return errorText; }

private:
    friend class AssetPackage;
    std::shared_ptr<AssetPackage> package;
    bool all = true;
    std::string clipName;
    std::size_t nextEntry = 0;
    std::vector<AnimationClipRef> found;
    std::vector<SpriteFrameRef> frames;
    bool hasList = false;
    bool done = false;
    float progressValue = 0.0f;
    std::string errorText;
};

class AssetPackage {
public:
    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& name() const { return packageName; }

    static std::shared_ptr<PackageReadRequest> LoadAllClipsAsync(
        const std::shared_ptr<AssetPackage>& package);
    static std::shared_ptr<PackageReadRequest> LoadClipAsync(const std::shared_ptr<AssetPackage>& package,
                                                             std::string clipName);
    // Frees the file's bytes; the package cannot be read any more.
    void Release();

private:
    friend class PackageOpenRequest;
    friend class PackageReadRequest;
    AssetPackage() = default;

    std::string packageName;
    PackageReader reader;
    bool released = false;
    std::shared_ptr<OpenPackages> owner;  // set once it opened: it counts among the owner's open packages
};

}  // namespace rr
