/*
 * Opens a package file and reads clips from it in slices, one slice per Poll call. An open request
 * checks the file, reads it chunk by chunk, then hands the bytes to a PackageReader inside a new
 * AssetPackage. Read requests made from that package pull clips and sprites through the same
 * reader. The shared OpenPackages count ties the two ends together: a successful open raises it,
 * Release lowers it, and a new open is refused while it is above zero.
 */
#include "platform/assets/AssetPackage.h"

#include <algorithm>

#include "platform/assets/PackageFormat.h"
#include "platform/storage/FileAccess.h"

namespace rr {

// Touches no file: the checks wait for the first Poll. A null owner gets a fresh count of its own,
// so such a request never collides with another package.
std::shared_ptr<PackageOpenRequest> PackageOpenRequest::Start(const std::filesystem::path& file,
                                                              std::shared_ptr<OpenPackages> owner) {
    auto request = std::make_shared<PackageOpenRequest>();
    request->path = file;
    request->owner = owner ? std::move(owner) : std::make_shared<OpenPackages>();
    return request;
}

// Leaves result null and the owner's count untouched, since only a completed open raises it.
// Progress stays where it stood, so callers must look at isDone() and error().
void PackageOpenRequest::Fail(std::string why) {
    errorText = std::move(why);
    bytes.clear();
    done = true;
}

// The first call checks, opens and also reads the first chunk; the call that reads the last chunk
// also parses the index. A 600 KiB file takes three calls, reading 256, 256 and 88 KiB, with
// progress at 0.384, 0.768 and then 1.
bool PackageOpenRequest::Poll() {
    if (done) {
        return true;
    }
    if (!started) {
        started = true;
        if (owner->count > 0) {
            Fail("another package is still open; release it first");
            return true;
        }
        // Checked before the stream opens it: a FIFO would stop the splash in the open, and a device
        // would be read without end.
        std::uintmax_t size = 0;
        const std::string why = FileAccess::CheckRegular(path, PackageFormat::kMaxFileSize, size);
        if (!why.empty()) {
            Fail("cannot open " + path.string() + " (" + why + ")");
            return true;
        }
        in.open(path, std::ios::binary);
        if (!in) {
            Fail("cannot open " + path.string());
            return true;
        }
        bytes.resize(static_cast<std::size_t>(size));
    }
    std::size_t n = std::min(kChunkBytes, bytes.size() - readSoFar);
    in.read(reinterpret_cast<char*>(bytes.data() + readSoFar), static_cast<std::streamsize>(n));
    // A file that shrank since its size was taken ends up here, so the reader never sees a buffer
    // with an unread tail.
    if (in.gcount() != static_cast<std::streamsize>(n)) {
        Fail("read error in " + path.string());
        return true;
    }
    readSoFar += n;
    // Reading fills the first nine tenths and parsing the rest. The empty case avoids dividing
    // zero by zero.
    progressValue =
        bytes.empty() ? 0.9f : 0.9f * static_cast<float>(readSoFar) / static_cast<float>(bytes.size());
    if (readSoFar < bytes.size()) {
        return false;
    }
    in.close();
    // The constructor is private and open to this class as a friend, which std::make_shared could
    // not use.
    std::shared_ptr<AssetPackage> package(new AssetPackage());
    package->packageName = path.filename().string();
    std::string why;
    if (!package->reader.Open(std::move(bytes), why)) {
        Fail(path.filename().string() + ": " + why);
        return true;
    }
    package->owner = owner;
    // Counted only after the reader accepted the bytes, together with setting the package's owner.
    // A package that failed to open has no owner, so its destructor lowers nothing.
    ++owner->count;
    result = std::move(package);
    progressValue = 1.0f;
    done = true;
    return true;
}

AssetPackage::~AssetPackage() {
    Release();
}

// Safe to repeat: the destructor calls it again after an explicit release, and the flag keeps the
// count from dropping twice.
void AssetPackage::Release() {
    if (released) {
        return;
    }
    released = true;
    reader = PackageReader();
    if (owner) {
        --owner->count;
        owner.reset();
    }
}

std::shared_ptr<PackageReadRequest> AssetPackage::LoadAllClipsAsync(
    const std::shared_ptr<AssetPackage>& package) {
    auto request = std::make_shared<PackageReadRequest>();
    // The request shares ownership, even once done, so dropping the caller's pointer does not
    // close the package while a request lives. An explicit Release does, and an unfinished request
    // then fails at its next Poll.
    request->package = package;
    request->all = true;
    return request;
}

std::shared_ptr<PackageReadRequest> AssetPackage::LoadClipAsync(const std::shared_ptr<AssetPackage>& package,
                                                                std::string clipName) {
    auto request = std::make_shared<PackageReadRequest>();
    request->package = package;
    request->all = false;
    request->clipName = std::move(clipName);
    return request;
}

bool PackageReadRequest::Poll() {
    if (done) {
        return true;
    }
    if (!package || package->released) {
        errorText = "package already released";
        done = true;
        return true;
    }
    PackageReader& reader = package->reader;
    // A single clip is done in one call and never sets hasList, so success shows in clips() being
    // non-empty; error() may be set even then.
    if (!all) {
        AnimationClipRef clip;
        if (reader.ReadClip(clipName, clip, errorText)) {
            found.push_back(std::move(clip));
            // The package's other pictures come along, for objects that show them unanimated.
            if (!reader.ReadAllSprites(frames, errorText)) {
                frames.clear();  // the clip stands; the error says why the pictures are missing
            }
        }
        progressValue = 1.0f;
        done = true;
        return true;
    }
    // A few clips per poll, so a big package spreads over frames.
    const auto& entries = reader.Entries();
    std::size_t decoded = 0;
    // Only decoded clips count towards the limit; other entries are skipped for free. Twenty clips
    // take three calls: 8, 8 and 4.
    while (nextEntry < entries.size() && decoded < kClipsPerPoll) {
        const auto& entry = entries[nextEntry++];
        if (entry.kind != PackageFormat::Kind::Clip) {
            continue;
        }
        AnimationClipRef clip;
        if (!reader.ReadClip(entry.name, clip, errorText)) {
            // All or nothing: one bad clip drops those already read, and listed() stays false.
            found.clear();
            done = true;
            return true;
        }
        found.push_back(std::move(clip));
        ++decoded;
    }
    progressValue =
        entries.empty() ? 1.0f : static_cast<float>(nextEntry) / static_cast<float>(entries.size());
    if (nextEntry < entries.size()) {
        return false;
    }
    if (!reader.ReadAllSprites(frames, errorText)) {
        found.clear();
        done = true;
        return true;
    }
    hasList = true;
    done = true;
    return true;
}

}  // namespace rr
