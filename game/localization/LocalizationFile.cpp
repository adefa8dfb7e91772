/*
 * Parses a localisation text without exceptions and appends each usable pair to data in file
 * order. A wrong overall shape returns false with data untouched; a bad entry costs just that
 * entry, so an array with no usable entry still returns true.
 */
#include "game/localization/LocalizationFile.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace rr {

bool LocalizationFile::Parse(const std::string& text, std::string_view fileName, LocalizationData& data,
                             Log& log) {
    const std::string name(fileName);
    // The last argument makes a syntax error yield a discarded value instead of an exception.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        log.Error("Localization file " + name + " is not valid JSON; no texts loaded");
        return false;
    }
    const auto items = root.is_object() ? root.find("items") : root.end();
    if (!root.is_object() || items == root.end() || !items->is_array()) {
        log.Error("Localization file " + name + " has no \"items\" array; no texts loaded");
        return false;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        // The contains checks must come before the lookups, because operator[] on a const object
        // requires the key to exist.
        const bool usable = item.is_object() && item.contains("key") && item["key"].is_string() &&
                            item.contains("value") && item["value"].is_string();
        if (!usable) {
            log.Warning("Localization file " + name + ": item " + std::to_string(i) +
                        " lacks a string \"key\" or \"value\"; skipped");
            continue;
        }
        data.items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
    }
    return true;
}

}  // namespace rr
