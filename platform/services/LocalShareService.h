#pragma once
// The desktop's sharing: the share sheet is an overlay drawn by the game over every scene, showing
// the screenshot with the share text, a "copy text" button (the clipboard), an "open folder" button
// (the screenshot's folder in the file manager, through the URL opener) and a close button that the
// back key also presses. Sheets asked for while one is open are shown one after another. The send
// action opens the file's folder. Not: handing files to other programs directly (a desktop has no
// common way to), or knowing what the player did with the file.

#include <deque>
#include <filesystem>
#include <string_view>

#include "platform/services/ShareService.h"

namespace rr {

class Engine;
class GameObject;
class Image;
class Text;

class LocalShareService : public ShareService {
public:
    static constexpr std::string_view kOverlayName = "ShareSheetCanvas";

    explicit LocalShareService(Engine& engine) : engine(engine) {}

    bool ShowShareSheet(const ShareRequest& request, const ShareSheetLabels& labels) override;
    bool Send(const std::filesystem::path& file, std::string_view mimeType) override;
    bool IsHandingOver(const std::filesystem::path& file) const override;

    bool SheetOpen() const { return !sheets.empty(); }

private:
    struct Sheet {
        ShareRequest request;
        ShareSheetLabels labels;
    };

    void BuildOverlay();
    void ShowFront();
    void CopyText();
    void OpenFolder();
    void Close();

    Engine& engine;
    std::deque<Sheet> sheets;  // the front one is on screen
    // Built on the first sheet and kept across scene loads; the engine owns and destroys it.
    GameObject* overlay = nullptr;
    Text* title = nullptr;
    Text* message = nullptr;
    Text* status = nullptr;
    Text* copyCaption = nullptr;
    Text* folderCaption = nullptr;
    Image* picture = nullptr;
};

}  // namespace rr
