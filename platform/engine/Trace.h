#pragma once
// The trace: one JSON object per line for every observable event, each with the frame number "f",
// the real time "t" (milliseconds precision, so headless runs repeat byte for byte) and "ev".

#include <cstdio>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rr {

class GameClock;

class Trace {
public:
    explicit Trace(const GameClock& clock) : clock(clock) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return file != nullptr; }

    // Does nothing (and builds nothing) when no trace file is open.
    void Emit(std::string_view ev, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

private:
    const GameClock& clock;
    std::FILE* file = nullptr;
};

}  // namespace rr
