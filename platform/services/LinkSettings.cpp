/*
 * Reads the game's web addresses from the "links" object of a JSON settings file. Load hands that
 * object to ReadAddress for each single address and to ReadCredits for the named group, which uses
 * ReadAddress for its entries too. All addresses thus pass the same test,
 * UrlOpener::RefusalReason, and a refused one leaves its target as it was, which is empty here.
 */
#include "platform/services/LinkSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/FileAccess.h"

namespace rr {

namespace {

// `where` names the object for the log ("links." or "links.credits.").
void ReadAddress(const nlohmann::json& links, const std::string& key, std::string& into, Log& log,
                 const char* where = "links.") {
    auto found = links.find(key);
    if (found == links.end()) {
        log.Warning("settings: " + std::string(where) + key + " is missing");
        return;
    }
    if (!found->is_string()) {
        log.Warning("settings: " + std::string(where) + key + " is not text");
        return;
    }
    // get_ref gives a reference to the string inside the JSON value without a copy; it throws on
    // another type, so the is_string check must come first.
    const std::string& address = found->get_ref<const std::string&>();
    // An empty reason means the address is accepted; any other text goes into the log.
    if (std::string why = UrlOpener::RefusalReason(address); !why.empty()) {
        log.Warning("settings: " + std::string(where) + key + " is not usable: " + why);
        return;
    }
    into = address;
}

void ReadCredits(const nlohmann::json& links, std::map<std::string, std::string, std::less<>>& into,
                 Log& log) {
    auto credits = links.find("credits");
    if (credits == links.end() || !credits->is_object()) {
        log.Warning("settings: links.credits is missing or not an object; the credits have no links");
        return;
    }
    for (const auto& [name, value] : credits->items()) {
        std::string address;
        // The name comes from this same object, so the lookup finds it; only the type and the
        // address tests can refuse it.
        ReadAddress(*credits, name, address, log, "links.credits.");
        // ReadAddress returns nothing, so an address still empty is the sign of a refusal, already
        // logged there.
        if (!address.empty()) {
            into.emplace(name, std::move(address));
        }
    }
}

}  // namespace

LinkSettings LinkSettings::Load(const std::filesystem::path& file, Log& log) {
    LinkSettings settings;
    // A regular file only: a FIFO or a device in its place would stop or swamp the start.
    std::string in;
    if (std::string why; !FileAccess::ReadRegular(file, FileAccess::kMaxTextFileBytes, in, why)) {
        log.Warning("settings: cannot read " + file.string() + "; the game has no store address");
        return settings;
    }
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.Warning("settings: " + file.string() + " is not a JSON object; the game has no store address");
        return settings;
    }
    auto links = root.find("links");
    if (links == root.end() || !links->is_object()) {
        log.Warning("settings: \"links\" in " + file.string() + " is missing or not an object");
        return settings;
    }
    // The reads do not depend on each other: a bad store page is logged and the remaining
    // addresses are still read.
    ReadAddress(*links, "storePage", settings.storePage, log);
    ReadAddress(*links, "storePageEnglish", settings.storePageEnglish, log);
    ReadCredits(*links, settings.credits, log);
    ReadAddress(*links, "privacyPolicy", settings.privacyPolicy, log);
    return settings;
}

}  // namespace rr
