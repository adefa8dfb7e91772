/*
 * Writes a built package out as plain text: first the index entries, then the sprites with their
 * atlas rectangles, then the clips with their tracks and events. PackageFile::ReadAll opens and
 * decodes the whole file before the first line is printed, so a package that cannot be read leaves
 * the output untouched and gives only the error text. The reader and the decoded lists live for a
 * single call.
 */
#include "tools/package_builder/PackageDump.h"

#include <vector>

#include "tools/package_builder/PackageFile.h"

namespace rr {

namespace {

const char* KindName(PackageFormat::Kind kind) {
    switch (kind) {
        case PackageFormat::Kind::Atlas:
            return "atlas";
        case PackageFormat::Kind::Sprite:
            return "sprite";
        case PackageFormat::Kind::Clip:
            return "clip";
    }
    // Reached only by a value outside the listed kinds, since each case returns.
    return "?";
}

}  // namespace

bool PackageDump::Print(const std::filesystem::path& file, std::ostream& out, std::string& error) {
    PackageReader reader;
    std::vector<SpriteFrameRef> sprites;
    std::vector<AnimationClipRef> clips;
    if (!PackageFile::ReadAll(file, reader, sprites, clips, error)) {
        return false;
    }
    out << "package " << file.string() << ": " << reader.Entries().size() << " entries\n";
    for (const PackageReader::Entry& e : reader.Entries()) {
        out << "entry " << KindName(e.kind) << " \"" << e.name << "\" offset " << e.offset << " size "
            << e.size << "\n";
    }
    for (const SpriteFrameRef& s : sprites) {
        out << "sprite \"" << s->name << "\" " << s->width << "x" << s->height << " at " << s->x << ","
            << s->y << " of a " << s->atlas->width << "x" << s->atlas->height << " atlas, pivot "
            << s->pivot.x << "," << s->pivot.y << ", " << s->pixelsPerUnit << " px/unit\n";
    }
    for (const AnimationClipRef& c : clips) {
        out << "clip \"" << c->name << "\" length " << c->length << (c->loop ? " loop" : " once")
            << ", sprites";
        // The clip's own sprites are listed ahead of its tracks because sprite keys hold positions
        // in this list, not in the package-wide one.
        for (const SpriteFrameRef& s : c->sprites) {
            out << " \"" << s->name << "\"";
        }
        out << "\n";
        for (const AnimationTrack& t : c->tracks) {
            out << "  track \"" << t.path << "\" " << AnimatedPropertyName(t.property) << ":";
            for (const Keyframe& k : t.keys) {
                out << " " << k.time << "=";
                auto index = static_cast<std::size_t>(k.value);
                // A sprite key's value is an index, so the name is printed in its place: with
                // sprites "a" and "b", value 1 at time 0.5 prints "0.5=b". An index past the end,
                // such as 7, prints as the plain number.
                if (t.property == AnimatedProperty::SpriteFrame && index < c->sprites.size()) {
                    out << c->sprites[index]->name;
                } else {
                    out << k.value;
                }
            }
            out << "\n";
        }
        for (const AnimationEvent& e : c->events) {
            out << "  event " << e.time << " " << e.functionName << "\n";
        }
    }
    return true;
}

}  // namespace rr
