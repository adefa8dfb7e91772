/*
 * Writes events as JSON lines to a file that Open starts empty. Emit flushes each line, so a
 * reader sees it at once.
 */
#include "platform/engine/Trace.h"

#include <cmath>

#include "platform/engine/GameClock.h"
#include "platform/storage/FileAccess.h"

namespace rr {

Trace::~Trace() {
    Close();
}

bool Trace::Open(const std::filesystem::path& path) {
    Close();
    // A FIFO that nothing reads is refused at once instead of stopping the game before its first frame.
    std::string why;
    file = FileAccess::OpenForWriting(path, FileAccess::Write::Truncate, FileAccess::Links::Follow, why);
    return file != nullptr;
}

void Trace::Close() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

void Trace::Emit(std::string_view ev, const nlohmann::ordered_json& fields) {
    if (file == nullptr) {
        return;
    }
    nlohmann::ordered_json line;
    line["f"] = clock.FrameCount();
    // Rounds to whole milliseconds: 1.23456 becomes 1235, then 1.235.
    line["t"] = std::round(clock.RealTime() * 1000.0) / 1000.0;
    line["ev"] = ev;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // A field named "f", "t" or "ev" replaces the value set above.
            line[it.key()] = it.value();
        }
    }
    // Indent -1 keeps the object on one line; invalid UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

}  // namespace rr
