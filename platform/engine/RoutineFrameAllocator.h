#pragma once
// Keeps the memory of finished routine frames for the next routine of the same size class, so that
// starting routines in steady play costs no heap allocation once the first few of each kind have
// run. Frames above the largest class go to the heap as usual. The engine runs on one thread; the
// free lists are per thread so a test runner's threads never share them.

#include <array>
#include <cstddef>

namespace rr {

class RoutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

    // Frames handed out and not yet returned, for tests.
    static std::size_t LiveFrames();

private:
    static constexpr std::size_t classSize = 64;
    static constexpr std::size_t classCount = 32;  // frames up to 2 KiB are kept

    struct FreeFrame {
        FreeFrame* next;
    };
    struct Lists {
        std::array<FreeFrame*, classCount> heads{};
        std::size_t live = 0;
        ~Lists();
    };
    static Lists& ThreadLists();
};

}  // namespace rr
