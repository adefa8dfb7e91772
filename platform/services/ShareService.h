#pragma once
// Handing a picture to other programs: the share sheet (a text, one attached file, a MIME type, a
// chooser) and the send action (one file and its MIME type). A file stays in the service's hands
// from the request until the player has dealt with it; IsHandingOver tells the game not to delete
// or overwrite it meanwhile.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/SpriteFrame.h"

namespace rr {

struct ShareRequest {
    std::string text;
    std::filesystem::path file;
    std::string mimeType = "image/png";
    bool chooser = true;
    // What the file shows, when the caller has it in memory; the sheet shows it as a preview.
    std::shared_ptr<const Atlas> picture;
};

// The sheet's own words, in the player's language.
struct ShareSheetLabels {
    std::string title = "Share";
    std::string copyText = "Copy text";
    std::string textCopied = "Text copied";
    std::string openFolder = "Open folder";
};

class ShareService {
public:
    virtual ~ShareService() = default;

    // False when the file is missing; a sheet asked for while another is open follows it.
    virtual bool ShowShareSheet(const ShareRequest& request, const ShareSheetLabels& labels) = 0;
    // False when the file is missing or nothing could take it.
    virtual bool Send(const std::filesystem::path& file, std::string_view mimeType) = 0;
    virtual bool IsHandingOver(const std::filesystem::path& file) const = 0;
};

}  // namespace rr
