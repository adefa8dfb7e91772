// The desktop's sharing (see LocalShareService.h).
#include "platform/services/LocalShareService.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlicedLook.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Over every scene's panels and the fade, under the rewarded video.
constexpr int kOverlaySortingOrder = 1900;
// The palette of the game's own panels.
const glm::vec4 kShade{0.02f, 0.06f, 0.09f, 0.75f};
const glm::vec4 kCard{0.97f, 0.95f, 0.88f, 1.0f};
const glm::vec4 kInk{0.11f, 0.17f, 0.23f, 1.0f};
const glm::vec4 kAccept{0.20f, 0.72f, 0.45f, 1.0f};
const glm::vec4 kWarm{1.0f, 0.78f, 0.22f, 1.0f};
const glm::vec4 kClose{0.85f, 0.35f, 0.3f, 1.0f};

// Both anchors sit on one point, a fraction of the parent's size, so the element keeps the given
// size instead of stretching with its parent.
GameObject& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

Text& Label(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, int fontSize,
            glm::vec4 color) {
    auto& label = Element(parent, name, anchor, size).AddComponent<Text>();
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// The caption comes back through `caption` without any text, because the words differ from sheet
// to sheet and are filled in later. Its box and font follow the button's size: a 400 by 120 button
// gets a 340 by 96 label at font size 43.
Button& ColouredButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                       glm::vec4 color, Text*& caption) {
    GameObject& object = Element(parent, name, anchor, size);
    kit::kPill.Apply(object.AddComponent<Image>(), color);
    auto& button = object.AddComponent<Button>();
    // Inside the pill's round ends, on one line, with the navy rim the game's captions have.
    caption = &Label(object, "Label", {0.5f, 0.5f}, {size.x - size.y * 0.5f, size.y * 0.8f},
                     static_cast<int>(size.y * 0.36f), glm::vec4(1.0f));
    caption->bold = true;
    caption->wrap = false;
    caption->shrinkLimit = 0.6f;
    caption->gameObject().AddComponent<Outline>().effectColor = kInk;
    return button;
}

}  // namespace

// True means the sheet is queued, not that it is on screen: with another sheet open it waits its
// turn. The file is checked here only, not again when its turn comes.
bool LocalShareService::ShowShareSheet(const ShareRequest& request, const ShareSheetLabels& labels) {
    std::error_code error;
    // The overload with an error code reports a missing or unreachable path as false where the
    // other one could throw.
    if (!std::filesystem::is_regular_file(request.file, error)) {
        engine.log.Warning("share: no file to share at " + request.file.string());
        return false;
    }
    // Traced when the sheet is asked for, so a waiting sheet is recorded before the player sees
    // it.
    engine.trace.Emit("share", {{"file", request.file.filename().string()}, {"via", "sheet"}});
    sheets.push_back({request, labels});
    // The size is 1 only if the queue was empty before this push. With a second sheet it is 2, the
    // overlay keeps showing the first, and Close brings the next one up.
    if (sheets.size() == 1) {
        ShowFront();
    }
    return true;
}

// Leaves the queue of sheets alone and needs no overlay. The type goes into the trace only; the
// result is whatever opening the folder gives.
bool LocalShareService::Send(const std::filesystem::path& file, std::string_view mimeType) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        engine.log.Warning("share: no file to send at " + file.string());
        return false;
    }
    engine.trace.Emit("share", {{"file", file.filename().string()}, {"via", "send"}, {"type", mimeType}});
    // A desktop has no one receiver for a file: the player picks it up from its folder.
    return engine.Links().OpenFolder(file.parent_path());
}

// Covers the waiting sheets as well as the visible one, from ShowShareSheet until Close drops the
// entry. Paths are compared as written, so another spelling of the same file does not match.
bool LocalShareService::IsHandingOver(const std::filesystem::path& file) const {
    return std::any_of(sheets.begin(), sheets.end(),
                       [&file](const Sheet& sheet) { return sheet.request.file == file; });
}

// Needs at least one queued sheet, since it reads the front without checking. The same widgets
// serve each sheet, so every field that depends on the sheet is set again here, or the previous
// one would show through.
void LocalShareService::ShowFront() {
    if (overlay == nullptr) {
        BuildOverlay();
    }
    const Sheet& sheet = sheets.front();
    title->text = sheet.labels.title;
    copyCaption->text = sheet.labels.copyText;
    folderCaption->text = sheet.labels.openFolder;
    message->text = sheet.request.text;
    // Otherwise the "copied" note of the sheet before would still stand under this one.
    status->text.clear();
    // A missing picture or one without a size takes the other branch: the image is switched off
    // and the sheet still works with its text and buttons.
    if (sheet.request.picture && sheet.request.picture->width > 0 && sheet.request.picture->height > 0) {
        // The frame spans the whole picture, so its width and height are the picture's own.
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = "ShareScreenshot";
        frame->atlas = sheet.request.picture;
        frame->width = sheet.request.picture->width;
        frame->height = sheet.request.picture->height;
        picture->frame = std::move(frame);
        picture->gameObject().SetActive(true);
    } else {
        picture->frame = nullptr;
        picture->gameObject().SetActive(false);
    }
    // Shown last, once the texts and the picture belong to the front sheet.
    overlay->SetActive(true);
}

void LocalShareService::CopyText() {
    if (sheets.empty()) {
        return;
    }
    // The note appears only after the clipboard took the text; on failure the status line stays as
    // it was.
    if (engine.clipboard.SetText(sheets.front().request.text)) {
        status->text = sheets.front().labels.textCopied;
    } else {
        engine.log.Warning("share: the system clipboard did not take the text");
    }
}

void LocalShareService::OpenFolder() {
    if (!sheets.empty()) {
        engine.Links().OpenFolder(sheets.front().request.file.parent_path());
    }
}

// A queued sheet implies a built overlay, because the first push goes through ShowFront; past the
// empty check the pointers can be used freely.
void LocalShareService::Close() {
    if (sheets.empty()) {
        return;
    }
    // The front goes first, so that ShowFront finds the next sheet there. With two queued, the
    // first press shows the second sheet and the next press hides the overlay.
    sheets.pop_front();
    if (sheets.empty()) {
        overlay->SetActive(false);
        picture->frame = nullptr;  // the picture's pixels go with the sheet
    } else {
        ShowFront();
    }
}

// Runs once, from ShowFront, which writes through the member pointers as soon as this returns, so
// each of them has to be set here. The button handlers keep `this`, so the service has to be alive
// whenever a button is pressed.
void LocalShareService::BuildOverlay() {
    GameObject& root = engine.Instantiate([this](GameObject& canvas) {
        canvas.name = std::string(kOverlayName);
        canvas.AddComponent<Canvas>().sortingOrder = kOverlaySortingOrder;
        GameObject& shade = canvas.CreateChild("Shade");
        shade.AddComponent<RectTransform>().Stretch();
        shade.AddComponent<Image>().color = kShade;
        // The children's anchors are fractions of this card: 0.27 and 0.73 of 940 put the two
        // lower buttons' centres near 254 and 686, which leaves about 32 between buttons 400 wide.
        GameObject& card = Element(canvas, "Card", {0.5f, 0.5f}, {940.0f, 1640.0f});
        kit::kPanel.Apply(card.AddComponent<Image>(), kCard);
        title = &Label(card, "Title", {0.5f, 0.95f}, {700.0f, 100.0f}, 64, kInk);
        title->bold = true;
        // The screenshot, framed at the stream's own 9:16.
        GameObject& frame = Element(card, "Frame", {0.5f, 0.6f}, {556.0f, 976.0f});
        frame.AddComponent<Image>().color = kInk;
        // Smaller than the frame by 16 each way, which leaves a rim of 8 on every side.
        GameObject& shot = Element(frame, "Picture", {0.5f, 0.5f}, {540.0f, 960.0f});
        picture = &shot.AddComponent<Image>();
        picture->preserveAspect = true;
        message = &Label(card, "Message", {0.5f, 0.26f}, {860.0f, 150.0f}, 34, kInk);
        status = &Label(card, "Status", {0.5f, 0.185f}, {800.0f, 60.0f}, 34, kAccept);
        ColouredButton(card, "CopyButton", {0.27f, 0.105f}, {400.0f, 120.0f}, kAccept, copyCaption)
            .onClick.Add([this] { CopyText(); });
        ColouredButton(card, "FolderButton", {0.73f, 0.105f}, {400.0f, 120.0f}, kWarm, folderCaption)
            .onClick.Add([this] { OpenFolder(); });
        // This caption never changes, so a local pointer is enough where the other two need
        // members.
        Text* cross = nullptr;
        Button& close = ColouredButton(card, "CloseButton", {0.91f, 0.95f}, {110.0f, 110.0f}, kClose, cross);
        cross->text = "X";
        close.onClick.Add([this] { Close(); });
        canvas.AddComponent<BackTarget>().button = &close;
    });
    engine.KeepAcrossSceneLoads(root);
    // Built hidden; ShowFront switches it on after filling it.
    root.SetActive(false);
    overlay = &root;
}

}  // namespace rr
