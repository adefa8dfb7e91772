#include "platform/services/NetworkServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/PushNotifications.h"
#include "platform/storage/FileAccess.h"

namespace rr {

namespace {

// The pointer leads into `root` and is good only as long as that lives. Null stands for both an
// absent section, which is silent, and one of the wrong type, which is logged.
const nlohmann::json* Section(const nlohmann::json& root, const char* name, Log& log) {
    auto found = root.find(name);
    if (found == root.end()) {
        return nullptr;
    }
    if (!found->is_object()) {
        log.Warning(std::string("settings: \"") + name + "\" is not an object; using the defaults");
        return nullptr;
    }
    return &*found;
}

void ReadConnectivity(const nlohmann::json& section, NetworkServiceSettings& settings, Log& log) {
    if (auto enabled = section.find("enabled"); enabled != section.end()) {
        if (enabled->is_boolean()) {
            settings.probeEnabled = enabled->get<bool>();
        } else {
            log.Warning("settings: connectivity.enabled " + enabled->dump() + " is not true or false");
        }
    }
    if (auto address = section.find("probeAddress"); address != section.end()) {
        std::string text = address->is_string() ? address->get<std::string>() : std::string();
        if (text.starts_with("http://") || text.starts_with("https://")) {
            settings.probeAddress = text;
        } else {
            log.Warning("settings: connectivity.probeAddress " + address->dump() +
                        " is not an http or https address; the game counts as offline");
        }
    }
    if (auto timeout = section.find("timeoutSeconds"); timeout != section.end()) {
        if (timeout->is_number() && *timeout > 0.0 &&
            *timeout <= NetworkServiceSettings::kMaxProbeTimeoutSeconds) {
            settings.probeTimeoutSeconds = timeout->get<double>();
        } else {
            log.Warning("settings: connectivity.timeoutSeconds " + timeout->dump() +
                        " is not a number of seconds in (0, 30]; using " +
                        std::to_string(settings.probeTimeoutSeconds) + " s");
        }
    }
    if (auto interval = section.find("intervalSeconds"); interval != section.end()) {
        if (interval->is_number() && *interval > 0.0 &&
            *interval <= NetworkServiceSettings::kMaxProbeIntervalSeconds) {
            settings.probeIntervalSeconds = interval->get<double>();
        } else {
            log.Warning("settings: connectivity.intervalSeconds " + interval->dump() +
                        " is not a number of seconds in (0, 60]; using " +
                        std::to_string(settings.probeIntervalSeconds) + " s");
        }
    }
    if (auto headless = section.find("headless"); headless != section.end()) {
        if (headless->is_boolean()) {
            settings.probeInHeadlessRuns = headless->get<bool>();
        } else {
            log.Warning("settings: connectivity.headless " + headless->dump() + " is not true or false");
        }
    }
}

void ReadPush(const nlohmann::json& section, NetworkServiceSettings& settings, Log& log) {
    auto id = section.find("applicationId");
    if (id == section.end()) {
        return;
    }
    // The type check has to come first, as reading a non-string as a string throws.
    if (id->is_string() && PushNotifications::IsValidApplicationId(id->get<std::string>())) {
        settings.pushApplicationId = id->get<std::string>();
    } else {
        log.Warning("settings: push.applicationId " + id->dump() +
                    " is not of the form xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx (lower-case hexadecimal)");
    }
}

}  // namespace

NetworkServiceSettings NetworkServiceSettings::Load(const std::filesystem::path& file, Log& log) {
    NetworkServiceSettings settings;
    // A regular file only: a FIFO or a device in its place would stop or swamp the start.
    std::string in;
    if (std::string why; !FileAccess::ReadRegular(file, FileAccess::kMaxTextFileBytes, in, why)) {
        log.Warning("settings: cannot read " + file.string() + "; no connectivity probe address, no push id");
        return settings;
    }
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.Warning("settings: " + file.string() +
                    " is not a JSON object; no connectivity probe address, no push id");
        return settings;
    }
    if (const nlohmann::json* section = Section(root, "connectivity", log)) {
        ReadConnectivity(*section, settings, log);
    }
    if (const nlohmann::json* section = Section(root, "push", log)) {
        ReadPush(*section, settings, log);
    }
    return settings;
}

}  // namespace rr
