/*
 * Turns the "ads" object of a JSON settings file into an AdServiceSettings value. Load starts from
 * the defaults and returns them early when the file, its root or that object cannot be used.
 * Otherwise each of the two readers overwrites one field, and only with a valid value, so one bad
 * field does not spoil the other.
 */
#include "platform/services/AdServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/storage/FileAccess.h"

namespace rr {

namespace {

void ReadService(const nlohmann::json& ads, AdServiceSettings& settings, Log& log) {
    auto found = ads.find("service");
    // An absent key is an ordinary choice of the default and is not logged; a value that is
    // present but wrong is.
    if (found == ads.end()) {
        return;
    }
    if (*found == "local") {
        settings.service = AdServiceSettings::Service::LocalVideo;
    } else if (*found == "scripted") {
        settings.service = AdServiceSettings::Service::Scripted;
    } else {
        log.Warning("settings: ads.service " + found->dump() +
                    " is neither \"local\" nor \"scripted\"; using the local video");
    }
}

void ReadVideoSeconds(const nlohmann::json& ads, AdServiceSettings& settings, Log& log) {
    auto found = ads.find("videoSeconds");
    if (found == ads.end()) {
        return;
    }
    // The type test comes first, so only numbers reach the range test. The range excludes 0 and
    // includes the maximum: 600 is taken, 0 and 600.5 are logged.
    if (found->is_number() && *found > 0.0 && *found <= AdServiceSettings::kMaxVideoSeconds) {
        settings.videoSeconds = found->get<double>();
        return;
    }
    log.Warning("settings: ads.videoSeconds " + found->dump() + " is not a number of seconds in (0, " +
                std::to_string(static_cast<int>(AdServiceSettings::kMaxVideoSeconds)) + "]; using " +
                std::to_string(static_cast<int>(settings.videoSeconds)) + " s");
}

}  // namespace

AdServiceSettings AdServiceSettings::Load(const std::filesystem::path& file, Log& log) {
    AdServiceSettings settings;
    // A regular file only: a FIFO or a device in its place would stop or swamp the start.
    std::string in;
    if (std::string why; !FileAccess::ReadRegular(file, FileAccess::kMaxTextFileBytes, in, why)) {
        log.Warning("settings: cannot read " + file.string() + "; ads use the local video of " +
                    std::to_string(static_cast<int>(settings.videoSeconds)) + " s");
        return settings;
    }
    // The false turns parse exceptions off: damaged text yields a discarded value for the check
    // below instead of throwing out of Load.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.Warning("settings: " + file.string() + " is not a JSON object; ads use the defaults");
        return settings;
    }
    auto ads = root.find("ads");
    if (ads == root.end()) {
        return settings;
    }
    if (!ads->is_object()) {
        log.Warning("settings: \"ads\" in " + file.string() + " is not an object; ads use the defaults");
        return settings;
    }
    ReadService(*ads, settings, log);
    ReadVideoSeconds(*ads, settings, log);
    return settings;
}

}  // namespace rr
