/*
 * Reads a package definition from JSON and checks it, stopping at the first problem with a message
 * that says which sprite, clip, track, key or event is at fault. Load parses the text and FromJson
 * walks the result. Sprites are read before clips, because sprite keys are resolved through the
 * name-to-index map the sprites fill. Within a clip the length is read before tracks and events,
 * whose times are checked against it. The helpers return false with error set, and their callers
 * pass that straight up.
 */
#include "tools/package_builder/PackageDefinition.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/ByteReader.h"

namespace rr {

namespace {

using nlohmann::json;

// The reader refuses anything it cannot represent, so refuse it here with a better message.
bool ValidName(const std::string& name, bool allowEmpty) {
    // size() counts bytes, not characters, so a name with accented letters reaches the limit
    // sooner.
    if (name.size() > 255 || (name.empty() && !allowEmpty)) {
        return false;
    }
    return ByteReader::ValidText({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
}

// Misspelt keys would otherwise silently fall back to defaults.
bool OnlyKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where,
              std::string& error) {
    // Expects an object. The text in where is put directly before the message, so it has to bring
    // its own ": "; the top level passes an empty one.
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* key : allowed) {
            known = known || item.key() == key;
        }
        if (!known) {
            error = where + "unknown key \"" + item.key() + "\"";
            return false;
        }
    }
    return true;
}

// A JSON number that stays finite as a float.
bool Number(const json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    // A value such as 1e39 is finite as a double but infinite as a float, so the test comes after
    // the conversion. Note that out is overwritten even when the result is false.
    out = value.get<float>();
    return std::isfinite(out);
}

std::string Show(float v) {
    // Gives messages short numbers, 0.25 rather than the "0.250000" of std::to_string.
    std::ostringstream text;
    text << v;
    return text.str();
}

bool ParseSprite(const json& j, std::size_t index, PackageDefinition::Sprite& out, std::string& error) {
    // Until the name has been checked the sprite can be identified only by its position, counted
    // from 0.
    std::string where = "sprite " + std::to_string(index) + ": ";
    if (!j.is_object()) {
        error = where + "is not an object";
        return false;
    }
    // contains() has to come first here and in the checks below: on a const json, operator[] with
    // a missing key is undefined behaviour.
    if (!j.contains("name") || !j["name"].is_string() || !ValidName(j["name"].get<std::string>(), false)) {
        error = where + "needs a name of 1 to 255 bytes of printable UTF-8";
        return false;
    }
    out.name = j["name"].get<std::string>();
    where = "sprite \"" + out.name + "\": ";
    // Runs after the name is known, so that a misspelt key is reported with the sprite's name.
    if (!OnlyKeys(j, {"name", "svg", "width", "pivot", "page"}, where, error)) {
        return false;
    }
    if (!j.contains("svg") || !j["svg"].is_string() || j["svg"].get<std::string>().empty()) {
        error = where + "needs \"svg\", the drawing's path below the content folder";
        return false;
    }
    out.svg = j["svg"].get<std::string>();
    if (!j.contains("width") || !Number(j["width"], out.width) || out.width <= 0.0f) {
        error = where + "needs a positive \"width\" in world units";
        return false;
    }
    // Leaving the page out is fine and keeps the default, but an empty string is refused.
    if (j.contains("page")) {
        if (!j["page"].is_string() || !ValidName(j["page"].get<std::string>(), false)) {
            error = where + "\"page\" must be a name of 1 to 255 bytes of printable UTF-8";
            return false;
        }
        out.page = j["page"].get<std::string>();
    }
    if (j.contains("pivot")) {
        const json& p = j["pivot"];
        // The size test guards p[0] and p[1]. Both ends of the range are allowed, so [0, 1] is a
        // valid pivot, and without the key the default stays.
        if (!p.is_array() || p.size() != 2 || !Number(p[0], out.pivot.x) || !Number(p[1], out.pivot.y) ||
            out.pivot.x < 0.0f || out.pivot.x > 1.0f || out.pivot.y < 0.0f || out.pivot.y > 1.0f) {
            error = where + "\"pivot\" must be [x, y] with both in 0..1";
            return false;
        }
    }
    return true;
}

// What the parts of one clip are checked against, and the prefix of their error messages.
struct ClipScope {
    // Held by reference, as is out: both belong to the caller and must outlive the scope.
    const std::map<std::string, std::size_t>& spriteByName;
    PackageDefinition::Clip& out;
    std::string where;
};

// Returns false in every case, so callers can report and leave in one statement.
bool Fail(const ClipScope& scope, const std::string& message, std::string& error) {
    error = scope.where + message;
    return false;
}

bool CheckTime(const ClipScope& scope, float time, float previous, const std::string& at,
               std::string& error) {
    // Both ends belong to the clip: with length 2 a key at 2 passes and one at 2.1 does not. A
    // clip of length 0 can hold keys and events only at time 0.
    if (time < 0.0f || time > scope.out.clip.length) {
        return Fail(scope,
                    at + "time " + Show(time) + " lies outside the clip's 0.." + Show(scope.out.clip.length),
                    error);
    }
    // Equal times are allowed; only going backwards is refused. Callers pass 0 as previous for the
    // first entry.
    if (time < previous) {
        return Fail(scope, at + "time " + Show(time) + " comes before the previous " + Show(previous), error);
    }
    return true;
}

// The clip's sprite list holds sprites in order of first use, so its first frame is sprite 0.
std::size_t SpriteSlot(ClipScope& scope, std::size_t sprite) {
    // The list is shared by all tracks of the clip. Keys naming sprites 7, 3 and 7 leave it as [7,
    // 3] and get the values 0, 1 and 0. PackageBuilder later turns the entries into frames in this
    // same order.
    std::vector<std::size_t>& slots = scope.out.sprites;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == sprite) {
            return i;
        }
    }
    slots.push_back(sprite);
    return slots.size() - 1;
}

bool ParseValue(ClipScope& scope, AnimatedProperty property, const json& value, float& out,
                const std::string& at, std::string& error) {
    if (property == AnimatedProperty::SpriteFrame) {
        if (!value.is_string()) {
            return Fail(scope, at + "a sprite key's value is a sprite name", error);
        }
        auto sprite = scope.spriteByName.find(value.get<std::string>());
        if (sprite == scope.spriteByName.end()) {
            return Fail(scope, at + "unknown sprite \"" + value.get<std::string>() + "\"", error);
        }
        // Key values are floats, so the slot is stored as one. With at most 65535 sprites in a
        // definition the conversion is exact.
        out = static_cast<float>(SpriteSlot(scope, sprite->second));
        return true;
    }
    if (!Number(value, out)) {
        return Fail(scope, at + "the value must be a number", error);
    }
    // Relies on the four colour properties standing next to each other in the enum, from ColorR to
    // ColorA.
    bool color = property >= AnimatedProperty::ColorR && property <= AnimatedProperty::ColorA;
    if (color && (out < 0.0f || out > 1.0f)) {
        return Fail(scope, at + "a colour value lies in 0..1, not " + Show(out), error);
    }
    // Exact comparison is fine here because 0 and 1 have exact float representations.
    if (property == AnimatedProperty::Active && out != 0.0f && out != 1.0f) {
        return Fail(scope, at + "an active value is 0 or 1, not " + Show(out), error);
    }
    return true;
}

bool ParseTrack(ClipScope& scope, const json& j, std::size_t index, std::string& error) {
    std::string at = "track " + std::to_string(index);
    if (!j.is_object()) {
        return Fail(scope, at + " is not an object", error);
    }
    if (!OnlyKeys(j, {"path", "property", "keys"}, scope.where + at + ": ", error)) {
        return false;
    }
    AnimationTrack track;
    if (j.contains("path")) {
        // Unlike the names, a path may be the empty string.
        if (!j["path"].is_string() || !ValidName(j["path"].get<std::string>(), true)) {
            return Fail(scope, at + ": \"path\" must be printable UTF-8 of at most 255 bytes", error);
        }
        track.path = j["path"].get<std::string>();
    }
    // On success AnimatedPropertyFromName has also filled in track.property, which decides below
    // how each key's value is read.
    if (!j.contains("property") || !j["property"].is_string() ||
        !AnimatedPropertyFromName(j["property"].get<std::string>(), track.property)) {
        return Fail(scope,
                    at + ": unknown or missing \"property\" (position.x|y|z, scale.x|y|z, rotation.z, " +
                        "color.r|g|b|a, sprite, active)",
                    error);
    }
    // From here on messages carry the property next to the track's number.
    at += " (" + std::string(AnimatedPropertyName(track.property)) + ")";
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        return Fail(scope, at + ": needs a non-empty list of [time, value] \"keys\"", error);
    }
    for (std::size_t k = 0; k < j["keys"].size(); ++k) {
        const json& key = j["keys"][k];
        std::string keyAt = at + ": key " + std::to_string(k) + ": ";
        Keyframe frame;
        if (!key.is_array() || key.size() != 2 || !Number(key[0], frame.time)) {
            return Fail(scope, keyAt + "must be [time, value] with a numeric time", error);
        }
        // Taken from the last accepted key, so times are compared within this track and other
        // tracks do not matter.
        float previous = track.keys.empty() ? 0.0f : track.keys.back().time;
        if (!CheckTime(scope, frame.time, previous, keyAt, error) ||
            !ParseValue(scope, track.property, key[1], frame.value, keyAt, error)) {
            return false;
        }
        track.keys.push_back(frame);
    }
    // Reached only when every key is valid, so a track is added whole or not at all.
    scope.out.clip.tracks.push_back(std::move(track));
    return true;
}

bool ParseEvent(ClipScope& scope, const json& j, std::size_t index, std::string& error) {
    std::string at = "event " + std::to_string(index) + ": ";
    if (!j.is_object()) {
        return Fail(scope, at + "is not an object", error);
    }
    if (!OnlyKeys(j, {"time", "function"}, scope.where + at, error)) {
        return false;
    }
    // A reference to the clip's own list, so back() below is the event accepted just before this
    // one. Events therefore have to be listed in time order, and several may share a time.
    std::vector<AnimationEvent>& events = scope.out.clip.events;
    AnimationEvent event;
    if (!j.contains("time") || !Number(j["time"], event.time)) {
        return Fail(scope, at + "needs a numeric \"time\"", error);
    }
    if (!CheckTime(scope, event.time, events.empty() ? 0.0f : events.back().time, at, error)) {
        return false;
    }
    if (!j.contains("function") || !j["function"].is_string() ||
        !ValidName(j["function"].get<std::string>(), false)) {
        return Fail(scope, at + "needs a \"function\" name of 1 to 255 bytes of printable UTF-8", error);
    }
    event.functionName = j["function"].get<std::string>();
    events.push_back(std::move(event));
    return true;
}

bool ParseClip(const std::map<std::string, std::size_t>& spriteByName, const json& j, std::size_t index,
               PackageDefinition::Clip& out, std::string& error) {
    // The scope refers to out, so what ParseTrack and ParseEvent store lands directly in the
    // caller's clip.
    ClipScope scope{spriteByName, out, "clip " + std::to_string(index) + ": "};
    if (!j.is_object()) {
        return Fail(scope, "is not an object", error);
    }
    if (!j.contains("name") || !j["name"].is_string() || !ValidName(j["name"].get<std::string>(), false)) {
        return Fail(scope, "needs a name of 1 to 255 bytes of printable UTF-8", error);
    }
    AnimationClip& clip = out.clip;
    clip.name = j["name"].get<std::string>();
    // Replaces the position with the name for all later messages, including those from the track
    // and event parsers.
    scope.where = "clip \"" + clip.name + "\": ";
    if (!OnlyKeys(j, {"name", "length", "loop", "tracks", "events"}, scope.where, error)) {
        return false;
    }
    // Must be settled before the loops below, because CheckTime reads it from the clip. Zero is
    // accepted.
    if (!j.contains("length") || !Number(j["length"], clip.length) || clip.length < 0.0f) {
        return Fail(scope, "needs a \"length\" of zero or more seconds", error);
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            return Fail(scope, "\"loop\" must be true or false", error);
        }
        clip.loop = j["loop"].get<bool>();
    }
    // Stands in for a missing list. It is a named variable because tracks and events may refer to
    // it until the function ends.
    const json empty = json::array();
    const json& tracks = j.contains("tracks") ? j["tracks"] : empty;
    const json& events = j.contains("events") ? j["events"] : empty;
    // Counts are 16-bit in the package.
    if (!tracks.is_array() || tracks.size() > std::numeric_limits<std::uint16_t>::max()) {
        return Fail(scope, "\"tracks\" must be a list of at most 65535 tracks", error);
    }
    if (!events.is_array() || events.size() > std::numeric_limits<std::uint16_t>::max()) {
        return Fail(scope, "\"events\" must be a list of at most 65535 events", error);
    }
    // Tracks are read in file order, and that order decides the slots SpriteSlot hands out.
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (!ParseTrack(scope, tracks[t], t, error)) {
            return false;
        }
    }
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (!ParseEvent(scope, events[e], e, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PackageDefinition::FromJson(const json& j, PackageDefinition& out, std::string& error) {
    // Clears whatever the caller had in out. After a failure it may hold the part read so far, so
    // it is usable only when the result is true.
    out = {};
    if (!j.is_object()) {
        error = "the definition is not a JSON object";
        return false;
    }
    if (!OnlyKeys(j, {"pixelsPerUnit", "sprites", "clips"}, "", error)) {
        return false;
    }
    if (!j.contains("pixelsPerUnit") || !Number(j["pixelsPerUnit"], out.pixelsPerUnit) ||
        out.pixelsPerUnit <= 0.0f) {
        error = "needs a positive \"pixelsPerUnit\"";
        return false;
    }
    const json empty = json::array();
    const json& sprites = j.contains("sprites") ? j["sprites"] : empty;
    const json& clips = j.contains("clips") ? j["clips"] : empty;
    // Sprites are referred to by 16-bit ordinals in the package.
    if (!sprites.is_array() || sprites.size() > std::numeric_limits<std::uint16_t>::max()) {
        error = "\"sprites\" must be a list of at most 65535 sprites";
        return false;
    }
    if (!clips.is_array()) {
        error = "\"clips\" must be a list";
        return false;
    }
    std::map<std::string, std::size_t> spriteByName;
    // A sprite's index here is also its position in out.sprites, since each one is either appended
    // or ends the function. The map, and through it the clips, depend on that.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Sprite sprite;
        if (!ParseSprite(sprites[i], i, sprite, error)) {
            return false;
        }
        // emplace leaves an existing entry alone and returns false in second, which is how a
        // repeated name is noticed. It has to run before the sprite is moved into the list.
        if (!spriteByName.emplace(sprite.name, i).second) {
            error = "sprite \"" + sprite.name + "\" is defined twice";
            return false;
        }
        out.sprites.push_back(std::move(sprite));
    }
    std::map<std::string, std::size_t> clipNames;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        Clip clip;
        // The map is complete by now, so a clip may use any sprite in the definition.
        if (!ParseClip(spriteByName, clips[i], i, clip, error)) {
            return false;
        }
        // Clip names have to be unique among clips only; a clip and a sprite may share a name.
        if (!clipNames.emplace(clip.clip.name, i).second) {
            error = "clip \"" + clip.clip.name + "\" is defined twice";
            return false;
        }
        out.clips.push_back(std::move(clip));
    }
    return true;
}

bool PackageDefinition::Load(const std::filesystem::path& file, PackageDefinition& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    json j;
    try {
        // Malformed text makes parse throw, and the handler turns that into the error string and
        // false result used everywhere else.
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        error = "not valid JSON: " + std::string(e.what());
        return false;
    }
    return FromJson(j, out, error);
}

}  // namespace rr
