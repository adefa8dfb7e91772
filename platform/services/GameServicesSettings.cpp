/*
 * Loads a table of names and ids from a JSON settings file and answers lookups in it by exact name
 * or by prefix. Load checks each entry by itself with IsValidId, so a bad one is logged and
 * skipped while the rest stay. An unusable file or object gives an empty table, for which both
 * lookups return empty results.
 */
#include "platform/services/GameServicesSettings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/storage/FileAccess.h"

namespace rr {

std::string GameServicesSettings::Id(std::string_view name) const {
    auto found = ids.find(name);
    return found == ids.end() ? std::string() : found->second;
}

std::vector<std::string> GameServicesSettings::IdsStartingWith(std::string_view prefix) const {
    std::vector<std::string> result;
    // The map is walked in key order, which is what sorts the ids by name; the ids themselves are
    // not compared.
    for (const auto& [name, id] : ids) {
        if (name.starts_with(prefix)) {
            result.push_back(id);
        }
    }
    return result;
}

bool GameServicesSettings::IsValidId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

GameServicesSettings GameServicesSettings::Load(const std::filesystem::path& file, Log& log) {
    GameServicesSettings settings;
    // A regular file only: a FIFO or a device in its place would stop or swamp the start.
    std::string in;
    if (std::string why; !FileAccess::ReadRegular(file, FileAccess::kMaxTextFileBytes, in, why)) {
        log.Warning("settings: cannot read " + file.string() + "; no game-services ids");
        return settings;
    }
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.Warning("settings: " + file.string() + " is not a JSON object; no game-services ids");
        return settings;
    }
    auto services = root.find("gameServices");
    // The order matters: `contains` must pass before the [] lookup, which on this non-const object
    // would insert a missing key.
    if (services == root.end() || !services->is_object() || !services->contains("ids") ||
        !(*services)["ids"].is_object()) {
        log.Warning("settings: " + file.string() +
                    " has no \"gameServices\": {\"ids\": {…}}; no game-services ids");
        return settings;
    }
    for (const auto& [name, value] : (*services)["ids"].items()) {
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        if (!value.is_string() || !IsValidId(value.get<std::string>())) {
            // At most 80 characters of the value are logged, so a huge entry cannot flood the log.
            log.Warning("settings: gameServices.ids." + name + " " + value.dump().substr(0, 80) +
                        " is not an id of letters, digits, '_' or '-'; left out");
            continue;
        }
        settings.ids.emplace(name, value.get<std::string>());
    }
    return settings;
}

}  // namespace rr
