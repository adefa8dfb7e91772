// The page's sharing (see WebShareService.h).
#include "platform/backends/web/WebShareService.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

// clang-format off
EM_JS(int, rr_page_share, (const void* bytes, int size, const char* name, const char* type, const char* text), {
    return Module.rr.share(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name), UTF8ToString(type), UTF8ToString(text)) ? 1 : 0;
});
// clang-format on

namespace rr {

// Neither entry point does work of its own: they differ in the text and in the via value the trace
// records. The labels are not used here.
bool WebShareService::ShowShareSheet(const ShareRequest& request, const ShareSheetLabels&) {
    return Hand(request.file, request.mimeType, request.text, "sheet");
}

bool WebShareService::Send(const std::filesystem::path& file, std::string_view mimeType) {
    return Hand(file, mimeType, "", "send");
}

bool WebShareService::Hand(const std::filesystem::path& file, std::string_view mimeType,
                           const std::string& text, std::string_view via) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open yields no bytes, so a missing file and an empty one both stop
    // here, before anything is traced.
    if (!in.is_open() || bytes.empty()) {
        log.Warning("share: no file to share at " + file.string());
        return false;
    }
    // Emitted before the page is asked, so the event records an attempt and is there even when the
    // page refuses.
    trace.Emit("share", {{"file", file.filename().string()}, {"via", via}, {"type", mimeType}});
    // A string_view need not end in a NUL, which UTF8ToString reads up to, hence the copy.
    const std::string type(mimeType);
    if (rr_page_share(bytes.data(), static_cast<int>(bytes.size()), file.filename().c_str(), type.c_str(),
                      text.c_str()) == 0) {
        log.Warning("share: the page could neither share nor download " + file.filename().string());
        return false;
    }
    return true;
}

}  // namespace rr
