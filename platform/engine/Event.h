#pragma once
// A list of callbacks. Raise calls the subscribers registered at the moment of the raise, in
// subscription order; subscribers added or removed while a raise runs take effect for the next one.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rr {

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Handle = std::uint64_t;

    Event() = default;
    // Room for `subscribers` taken when the owner is built: the events of pooled objects gain their
    // subscribers at each placement, and so the first placement allocates nothing either.
    explicit Event(std::size_t subscribers) { entries.reserve(subscribers); }

    Handle Add(Callback callback) { return Insert(nullptr, {}, std::move(callback)); }

    // Subscribes a member function; Remove(owner, method) takes exactly this subscription away again.
    // Kept as the owner, the method and a typed thunk, so subscribing allocates nothing once the
    // list has grown to its size (pooled objects subscribe at every placement).
    template <typename T>
    Handle Add(T* owner, void (T::*method)(Args...)) {
        Handle handle = ++lastHandle;
        entries.push_back(Entry{handle, owner, KeyOf(method), nullptr, &Thunk<T>, true});
        return handle;
    }

    void Remove(Handle handle) {
        for (Entry& entry : entries) {
            if (entry.handle == handle) {
                Drop(entry);
            }
        }
        Compact();
    }

    template <typename T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        MethodKey key = KeyOf(method);
        for (Entry& entry : entries) {
            if (entry.owner == owner && entry.method == key) {
                Drop(entry);
            }
        }
        Compact();
    }

    // Removes every subscription of one owner (any of its methods).
    void RemoveAll(const void* owner) {
        for (Entry& entry : entries) {
            if (entry.owner == owner) {
                Drop(entry);
            }
        }
        Compact();
    }

    void Clear() {
        for (Entry& entry : entries) {
            Drop(entry);
        }
        Compact();
    }

    void Raise(Args... args) {
        // Only the entries present now are called; later additions land past `count`.
        std::size_t count = entries.size();
        ++raising;
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries[i].live) {
                continue;
            }
            if (entries[i].thunk != nullptr) {
                // Copied out first: the list may grow while the method runs.
                const void* owner = entries[i].owner;
                MethodKey method = entries[i].method;
                entries[i].thunk(owner, method, args...);
            } else {
                // Held by a shared pointer: the list may grow or the entry drop while it runs, and
                // copying the pointer does not allocate.
                std::shared_ptr<const Callback> call = entries[i].callback;
                (*call)(args...);
            }
        }
        --raising;
        Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& entry : entries) {
            n += entry.live ? 1 : 0;
        }
        return n;
    }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& other) const {
            return std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
        }
    };
    using ThunkFn = void (*)(const void* owner, const MethodKey& method, Args... args);

    struct Entry {
        Handle handle;
        const void* owner;
        MethodKey method;
        std::shared_ptr<const Callback> callback;  // plain callbacks
        ThunkFn thunk;                             // member functions
        bool live;
    };

    template <typename T>
    static void Thunk(const void* owner, const MethodKey& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.bytes, sizeof method);
        (static_cast<T*>(const_cast<void*>(owner))->*method)(args...);
    }

    template <typename M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    Handle Insert(const void* owner, MethodKey key, Callback callback) {
        Handle handle = ++lastHandle;
        entries.push_back(
            Entry{handle, owner, key, std::make_shared<const Callback>(std::move(callback)), nullptr, true});
        return handle;
    }

    void Drop(Entry& entry) {
        entry.live = false;
        entry.callback.reset();
    }

    void Compact() {
        if (raising > 0) {
            return;
        }
        std::erase_if(entries, [](const Entry& entry) { return !entry.live; });
    }

    std::vector<Entry> entries;
    Handle lastHandle = 0;
    int raising = 0;
};

}  // namespace rr
