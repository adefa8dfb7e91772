#pragma once
// The page's sharing: the picture goes to the browser's share sheet (the Web Share API, with the
// text beside it) where the browser can share files, and is downloaded as a file where it cannot or
// the sheet was refused. The bytes are copied into the page before the call returns, so the file is
// never held afterwards. Not: knowing whether the player went on to share (the browser does not say),
// or the text when the picture is downloaded.

#include <filesystem>
#include <string_view>

#include "platform/services/ShareService.h"

namespace rr {

class Log;
class Trace;

class WebShareService : public ShareService {
public:
    WebShareService(Log& log, Trace& trace) : log(log), trace(trace) {}

    bool ShowShareSheet(const ShareRequest& request, const ShareSheetLabels& labels) override;
    bool Send(const std::filesystem::path& file, std::string_view mimeType) override;
    bool IsHandingOver(const std::filesystem::path&) const override { return false; }

private:
    bool Hand(const std::filesystem::path& file, std::string_view mimeType, const std::string& text,
              std::string_view via);

    Log& log;
    Trace& trace;
};

}  // namespace rr
