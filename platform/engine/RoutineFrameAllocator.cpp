/*
 * Rounds each frame size up to a multiple of 64 bytes and serves it from that class's free list
 * before asking the heap. Freeing computes the same class from the same size, so a block returns
 * to the list it fits.
 */
#include "platform/engine/RoutineFrameAllocator.h"

#include <new>

namespace rr {

RoutineFrameAllocator::Lists::~Lists() {
    for (FreeFrame*& head : heads) {
        while (head != nullptr) {
            FreeFrame* next = head->next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
}

RoutineFrameAllocator::Lists& RoutineFrameAllocator::ThreadLists() {
    thread_local Lists lists;
    return lists;
}

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    Lists& lists = ThreadLists();
    // Rounds up: 65 to 128 bytes give index 2, kept in heads[1].
    std::size_t index = (size + classSize - 1) / classSize;
    ++lists.live;
    if (index == 0 || index > classCount) {
        return ::operator new(size);
    }
    FreeFrame*& head = lists.heads[index - 1];
    if (head != nullptr) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    // The whole class size is allocated, not just size, since a later and larger frame of this
    // class may reuse the block.
    return ::operator new(index* classSize);
}

void RoutineFrameAllocator::Free(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    Lists& lists = ThreadLists();
    --lists.live;
    std::size_t index = (size + classSize - 1) / classSize;
    if (index == 0 || index > classCount) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = lists.heads[index - 1];
    lists.heads[index - 1] = node;
}

std::size_t RoutineFrameAllocator::LiveFrames() {
    return ThreadLists().live;
}

}  // namespace rr
