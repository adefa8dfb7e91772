/*
 * Writes events to a file as compact JSON lines, stamped from the game clock; opening a new file
 * closes the previous one.
 */
#include "platform/engine/Trace.h"

#include <cmath>

#include "platform/engine/GameClock.h"

namespace rr {

Trace::~Trace() {
    Close();
}

bool Trace::Open(const std::filesystem::path& path) {
    Close();
    file = std::fopen(path.c_str(), "wb");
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
    line["t"] = std::round(clock.RealTime() * 1000.0) / 1000.0;
    line["ev"] = ev;
    if (fields.is_object()) {
        // Added after the stamps, so a field named "f", "t" or "ev" replaces that stamp's value.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            line[it.key()] = it.value();
        }
    }
    // Invalid UTF-8 is replaced instead of making dump throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), file);
    // Flushed per event, so earlier lines don't wait in the buffer.
    std::fflush(file);
}

}  // namespace rr
