#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"

namespace rr {

namespace {

constexpr std::size_t kReserve = 256;
constexpr std::size_t kLookAhead = 6;

// Both cache lines of the first 128 bytes: a collider's switches and shape numbers, an object's
// transform and parent.
void Prefetch(const void* at) {
    if (at == nullptr) {
        return;
    }
    const char* bytes = static_cast<const char*>(at);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log) : log(log) {
    bodies.reserve(kReserve);
    hot.reserve(kReserve);
    proxies.reserve(kReserve);
    caches.reserve(kReserve);
    shapes.reserve(kReserve);
    contacts.reserve(kReserve);
    found.reserve(kReserve);
    stepExits.reserve(kReserve);
    stepEnters.reserve(kReserve);
    stepStays.reserve(kReserve);
    pendingExits.reserve(kReserve);
    dispatching.reserve(kReserve);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally everything has gone already; anything left must not call back into a dead world.
    for (PhysicsBody* body : bodies) {
        body->world = nullptr;
    }
    for (Proxy& proxy : proxies) {
        proxy.collider->world = nullptr;
        proxy.collider->serial = 0;
    }
}

// ---- registration ----

void PhysicsWorld::Register(PhysicsBody& body) {
    if (body.world != nullptr) {
        return;
    }
    if (body.mass <= 0.0f && !body.isKinematic) {
        log.Warning("The body on \"" + body.gameObject().name + "\" has no mass; forces will not move it");
    }
    body.world = this;
    bodies.push_back(&body);
    HierarchyChanged();
}

void PhysicsWorld::Unregister(PhysicsBody& body) {
    if (body.world != this) {
        return;
    }
    body.world = nullptr;
    std::erase(bodies, &body);
    HierarchyChanged();
}

void PhysicsWorld::Register(ColliderBase& collider) {
    if (collider.serial != 0) {
        return;
    }
    collider.world = this;
    collider.serial = nextSerial++;
    if (nextSerial == 0) {
        nextSerial = 1;  // 0 means "not registered"
    }
    collider.proxySlot = static_cast<std::uint32_t>(proxies.size());
    hot.push_back({glm::vec2(0.0f), glm::vec2(0.0f), nullptr, collider.serial, collider.planar, false});
    proxies.push_back({&collider, &collider.transform(), true});
    caches.emplace_back();
    shapes.emplace_back();
    listsStale = true;
}

void PhysicsWorld::Unregister(ColliderBase& collider) {
    if (collider.serial == 0) {
        return;
    }
    RemoveProxy(collider);
    for (const Pair& pair : contacts) {
        if (pair.a == &collider || pair.b == &collider) {
            pendingExits.push_back({pair, Phase::Exit, pair.a == &collider ? kToB : kToA});
        }
    }
    std::erase_if(contacts, [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
    collider.serial = 0;
}

void PhysicsWorld::ColliderDestroyed(ColliderBase& collider) {
    Unregister(collider);
    std::size_t start = flushing.size();
    for (const Notice& notice : pendingExits) {
        if (Names(notice, collider)) {
            flushing.push_back(notice);
        }
    }
    std::erase_if(pendingExits, [&](const Notice& notice) { return Names(notice, collider); });
    std::size_t end = flushing.size();
    ++flushDepth;
    for (std::size_t i = start; i < end; ++i) {
        Deliver(flushing, i);
    }
    --flushDepth;
    if (flushDepth == 0) {
        flushing.clear();
    }
}

void PhysicsWorld::Forget(ColliderBase& collider) {
    if (collider.serial != 0) {
        RemoveProxy(collider);
        std::erase_if(contacts, [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
        collider.serial = 0;
    }
    auto names = [&](const Notice& notice) { return Names(notice, collider); };
    std::erase_if(pendingExits, names);
    std::erase_if(stepExits, names);
    std::erase_if(stepEnters, names);
    std::erase_if(stepStays, names);
    // These may be under iteration: blank the entries instead of removing them.
    for (std::vector<Notice>* buffer : {&dispatching, &flushing}) {
        for (Notice& notice : *buffer) {
            if (names(notice)) {
                notice.pair.a = nullptr;
                notice.pair.b = nullptr;
            }
        }
    }
    collider.world = nullptr;
}

void PhysicsWorld::RemoveProxy(ColliderBase& collider) {
    std::size_t slot = collider.proxySlot;
    if (slot >= proxies.size() || proxies[slot].collider != &collider) {
        return;
    }
    // The order of the slots means nothing: the last one fills the gap.
    if (slot + 1 != proxies.size()) {
        hot[slot] = hot.back();
        proxies[slot] = proxies.back();
        caches[slot] = caches.back();
        shapes[slot] = shapes.back();
        proxies[slot].collider->proxySlot = static_cast<std::uint32_t>(slot);
    }
    hot.pop_back();
    proxies.pop_back();
    caches.pop_back();
    shapes.pop_back();
    listsStale = true;
}

// ---- step ----

PhysicsWorld::Pair PhysicsWorld::MakePair(std::uint32_t first, std::uint32_t second) const {
    if (hot[first].serial > hot[second].serial) {
        std::swap(first, second);
    }
    return {(static_cast<std::uint64_t>(hot[first].serial) << 32) | hot[second].serial,
            proxies[first].collider, proxies[second].collider};
}

bool PhysicsWorld::Touching(std::uint32_t first, std::uint32_t second) const {
    const Hot& a = hot[first];
    const Hot& b = hot[second];
    if (!(a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.x <= b.max.x && b.min.x <= a.max.x)) {
        return false;
    }
    // The same kind, a trigger among them, and not both without a body or both on the same one.
    if (a.planar != b.planar || (!a.trigger && !b.trigger) || a.body == b.body) {
        return false;
    }
    return shapes[first].Overlaps(shapes[second]);
}

PhysicsBody* PhysicsWorld::BodyOf(ColliderBase& collider) const {
    if (collider.bodyCount != hierarchyCount) {
        collider.knownBody = collider.AttachedBody();
        collider.bodyCount = hierarchyCount;
    }
    return collider.knownBody;
}

void PhysicsWorld::PlaceShapes() {
    // The one pass over the colliders themselves; the pair search after it reads only `hot`. The
    // colliders and objects lie all over the heap: ask for those a few slots ahead while this one
    // is worked on, so that their fetches overlap.
    for (std::size_t slot = 0; slot < proxies.size(); ++slot) {
        if (slot + kLookAhead < proxies.size()) {
            const Proxy& ahead = proxies[slot + kLookAhead];
            Prefetch(ahead.collider);
            Prefetch(ahead.transform);
        }
        Proxy& proxy = proxies[slot];
        Hot& entry = hot[slot];
        ColliderBase& collider = *proxy.collider;
        entry.body = BodyOf(collider);
        entry.trigger = collider.isTrigger;
        bool moved = caches[slot].Refresh(*proxy.transform, collider.ShapeSource(), shapes[slot]);
        if (moved) {
            entry.min = shapes[slot].boundsMin;
            entry.max = shapes[slot].boundsMax;
        }
        bool still = entry.body == nullptr;
        if (still != proxy.still) {
            proxy.still = still;
            listsStale = true;
        } else if (still && moved) {
            gridStale = true;
        }
    }
}

namespace {

bool FiniteBounds(glm::vec2 min, glm::vec2 max) {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
}

// Where a collider on a body sorts: shapes with bounds that are not finite go first, out of the sweep.
float SweepKey(glm::vec2 min, glm::vec2 max, int axis) {
    return FiniteBounds(min, max) ? min[axis] : -std::numeric_limits<float>::infinity();
}

}  // namespace

void PhysicsWorld::SortLists() {
    if (listsStale) {
        listsStale = false;
        gridStale = true;
        moving.clear();
        still.clear();
        for (std::size_t slot = 0; slot < proxies.size(); ++slot) {
            if (proxies[slot].still) {
                still.push_back(static_cast<std::uint32_t>(slot));
            } else {
                moving.push_back({glm::vec2(0.0f), glm::vec2(0.0f), 0.0f, static_cast<std::uint32_t>(slot)});
            }
        }
        ChooseSweepAxis();
    }
    if (gridStale) {
        gridStale = false;
        stillBounds.clear();
        for (std::uint32_t slot : still) {
            stillBounds.push_back({hot[slot].min, hot[slot].max, slot});
        }
        // Laid out for the order of the queries: the colliders on bodies, sorted along the sweep axis.
        grid.Build(stillBounds, sweepAxis);
    }
    for (Mover& mover : moving) {
        mover.min = hot[mover.slot].min;
        mover.max = hot[mover.slot].max;
        mover.key = SweepKey(mover.min, mover.max, sweepAxis);
    }
    // Insertion sort: shapes move little between steps, so the list is nearly sorted already.
    for (std::size_t i = 1; i < moving.size(); ++i) {
        Mover mover = moving[i];
        std::size_t j = i;
        while (j > 0 && moving[j - 1].key > mover.key) {
            moving[j] = moving[j - 1];
            --j;
        }
        moving[j] = mover;
    }
}

void PhysicsWorld::ChooseSweepAxis() {
    // Along the longer side of where the bodies are: y on the stream, x on a field wider than tall.
    glm::vec2 low(std::numeric_limits<float>::infinity());
    glm::vec2 high(-std::numeric_limits<float>::infinity());
    for (const Mover& mover : moving) {
        const Hot& entry = hot[mover.slot];
        if (FiniteBounds(entry.min, entry.max)) {
            low = glm::min(low, entry.min);
            high = glm::max(high, entry.min);
        }
    }
    // The list was rebuilt in slot order: the sort after this finds it unsorted either way.
    sweepAxis = high.x - low.x > high.y - low.y ? 0 : 1;
    for (Mover& mover : moving) {
        mover.key = SweepKey(hot[mover.slot].min, hot[mover.slot].max, sweepAxis);
    }
    std::sort(moving.begin(), moving.end(), [](const Mover& a, const Mover& b) { return a.key < b.key; });
}

void PhysicsWorld::FindPairs() {
    found.clear();
    // Colliders on bodies against those without: the grid, which names them by slot.
    for (const Mover& entry : moving) {
        grid.Query(entry.min, entry.max, [&](std::uint32_t slot) {
            if (Touching(entry.slot, slot)) {
                found.push_back(MakePair(entry.slot, slot));
            }
        });
    }
    // Among themselves: the unsortable ones against everyone, then a sweep over the rest.
    std::size_t sorted = 0;
    while (sorted < moving.size() && !FiniteBounds(moving[sorted].min, moving[sorted].max)) {
        ++sorted;
    }
    for (std::size_t i = 0; i < sorted; ++i) {
        for (std::size_t j = i + 1; j < moving.size(); ++j) {
            if (Touching(moving[i].slot, moving[j].slot)) {
                found.push_back(MakePair(moving[i].slot, moving[j].slot));
            }
        }
    }
    int across = 1 - sweepAxis;
    for (std::size_t i = sorted; i < moving.size(); ++i) {
        const Mover& first = moving[i];
        float end = first.max[sweepAxis];
        for (std::size_t j = i + 1; j < moving.size(); ++j) {
            const Mover& second = moving[j];
            if (second.key > end) {
                break;
            }
            // The other axis here, where the bounds are at hand; Touching tests everything again.
            if (!(second.min[across] <= first.max[across] && first.min[across] <= second.max[across])) {
                continue;
            }
            if (Touching(first.slot, second.slot)) {
                found.push_back(MakePair(first.slot, second.slot));
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Step(float dt) {
    for (PhysicsBody* body : bodies) {
        body->Integrate(dt, body->GravityIn(*this));
    }
    PlaceShapes();
    SortLists();
    FindPairs();

    // Both lists are in key order: walk them together.
    std::size_t was = 0;
    std::size_t now = 0;
    while (was < contacts.size() || now < found.size()) {
        if (now == found.size() || (was < contacts.size() && contacts[was].key < found[now].key)) {
            stepExits.push_back({contacts[was++], Phase::Exit, kToA | kToB});
        } else if (was == contacts.size() || found[now].key < contacts[was].key) {
            stepEnters.push_back({found[now++], Phase::Enter, kToA | kToB});
        } else {
            stepStays.push_back({found[now++], Phase::Stay, kToA | kToB});
            ++was;
        }
    }
    contacts.swap(found);
}

// ---- dispatch ----

void PhysicsWorld::DispatchContacts() {
    if (dispatchRunning) {
        return;
    }
    dispatching.clear();
    dispatching.insert(dispatching.end(), pendingExits.begin(), pendingExits.end());
    dispatching.insert(dispatching.end(), stepExits.begin(), stepExits.end());
    // Keys are unique among the leaves: a switched-off collider's pairs left the contact list at once.
    std::sort(dispatching.begin(), dispatching.end(),
              [](const Notice& x, const Notice& y) { return x.pair.key < y.pair.key; });
    dispatching.insert(dispatching.end(), stepEnters.begin(), stepEnters.end());
    dispatching.insert(dispatching.end(), stepStays.begin(), stepStays.end());
    pendingExits.clear();
    stepExits.clear();
    stepEnters.clear();
    stepStays.clear();

    // Callbacks switching colliders off only add to pendingExits, never to this buffer.
    dispatchRunning = true;
    for (std::size_t i = 0; i < dispatching.size(); ++i) {
        if (i + kLookAhead < dispatching.size()) {
            Prefetch(dispatching[i + kLookAhead].pair.a);
            Prefetch(dispatching[i + kLookAhead].pair.b);
        }
        Deliver(dispatching, i);
    }
    dispatchRunning = false;
    dispatching.clear();
}

bool PhysicsWorld::Names(const Notice& notice, const ColliderBase& collider) {
    return notice.pair.a == &collider || notice.pair.b == &collider;
}

ColliderBase* PhysicsWorld::Receiver(const Notice& notice, bool toA) {
    ColliderBase* receiver = toA ? notice.pair.a : notice.pair.b;
    ColliderBase* other = toA ? notice.pair.b : notice.pair.a;
    if (receiver == nullptr || other == nullptr) {
        return nullptr;
    }
    auto expected = static_cast<std::uint32_t>(toA ? notice.pair.key >> 32 : notice.pair.key);
    return receiver->serial == expected ? receiver : nullptr;
}

void PhysicsWorld::Deliver(std::vector<Notice>& buffer, std::size_t index) {
    std::uint8_t sides = buffer[index].sides;
    if ((sides & kToA) != 0) {
        DeliverSide(buffer, index, true);
    }
    if ((sides & kToB) != 0) {
        DeliverSide(buffer, index, false);
    }
}

void PhysicsWorld::DeliverSide(std::vector<Notice>& buffer, std::size_t index, bool toA) {
    ColliderBase* receiver = Receiver(buffer[index], toA);
    if (receiver == nullptr) {
        return;
    }
    SendToObject(receiver->gameObject(), buffer, index, toA);
    receiver = Receiver(buffer[index], toA);
    if (receiver == nullptr) {
        return;
    }
    PhysicsBody* body = BodyOf(*receiver);
    if (body != nullptr && &body->gameObject() != &receiver->gameObject()) {
        SendToObject(body->gameObject(), buffer, index, toA);
    }
}

void PhysicsWorld::SendToObject(GameObject& object, std::vector<Notice>& buffer, std::size_t index,
                                bool toA) {
    const auto& components = object.Components();
    for (std::size_t k = 0;; ++k) {
        // Re-checked before every call: the previous one may have switched the receiver off, and
        // the object is only touched while its collider is known to exist.
        if (Receiver(buffer[index], toA) == nullptr || k >= components.size()) {
            return;
        }
        Behaviour* behaviour = components[k]->AsBehaviour();
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        const Notice& notice = buffer[index];
        ColliderBase& other = toA ? *notice.pair.b : *notice.pair.a;
        Phase phase = notice.phase;
        // A behaviour whose Stay was found to be the empty default is not called for it again.
        if (phase == Phase::Stay && (other.is2D() ? behaviour->ignoresStay2D : behaviour->ignoresStay)) {
            continue;
        }
        if (other.is2D()) {
            auto& other2D = static_cast<Collider2D&>(other);
            switch (phase) {
                case Phase::Enter:
                    behaviour->OnTriggerEnter2D(other2D);
                    break;
                case Phase::Stay:
                    behaviour->OnTriggerStay2D(other2D);
                    break;
                case Phase::Exit:
                    behaviour->OnTriggerExit2D(other2D);
                    break;
            }
        } else {
            auto& other3D = static_cast<Collider&>(other);
            switch (phase) {
                case Phase::Enter:
                    behaviour->OnTriggerEnter(other3D);
                    break;
                case Phase::Stay:
                    behaviour->OnTriggerStay(other3D);
                    break;
                case Phase::Exit:
                    behaviour->OnTriggerExit(other3D);
                    break;
            }
        }
    }
}

}  // namespace rr
