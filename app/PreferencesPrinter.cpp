/*
 * Prints the preferences store of the given or default folder as one line of JSON, opened
 * read-only; the log handed to the store serves to catch why opening failed.
 */
#include "app/PreferencesPrinter.h"

#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace rr {

int PreferencesPrinter::Print(const std::filesystem::path& folder, std::ostream& out, std::ostream& errors) {
    const std::filesystem::path chosen = folder.empty() ? Device::DefaultPersistentDataFolder() : folder;
    const std::filesystem::path file = chosen / "prefs.db";
    std::error_code ec;
    // A failing exists() sets ec and gives false, so it also prints {}.
    if (chosen.empty() || !std::filesystem::exists(file, ec)) {
        out << "{}\n";
        return 0;
    }
    Log log(false);
    std::string why;
    log.AddSink([&why](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && why.empty()) {
            why = text;
        }
    });
    PreferencesStore prefs(log);
    if (!prefs.OpenReadOnly(file)) {
        errors << "rillrunner: " << why << "\n";
        return 1;
    }
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw.
    out << prefs.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace rr
