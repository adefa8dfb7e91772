#pragma once
// The clipboard as the game sees it: the last text copied is kept here (all a headless run has, and
// what tests read), and handed to the system's clipboard when a backend has connected one.

#include <functional>
#include <string>

namespace rr {

class Clipboard {
public:
    using SystemClipboard = std::function<bool(const std::string& text)>;

    // False when a connected system clipboard refused the text (it is still kept here).
    bool SetText(std::string value) {
        text = std::move(value);
        return !system || system(text);
    }
    const std::string& Text() const { return text; }
    void Connect(SystemClipboard clipboard) { system = std::move(clipboard); }
    // The connected system clipboard; empty when none is.
    const SystemClipboard& Connected() const { return system; }

private:
    std::string text;
    SystemClipboard system;
};

}  // namespace rr
