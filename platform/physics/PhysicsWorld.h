#pragma once
// The game's own small physics: integrates the registered bodies and finds trigger contacts. No
// collision response: solid pairs are not simulated, as the stream only uses triggers.
//
// Each step: bodies move (in registration order), then every collider's shape is placed (kept from
// the last step when nothing it is made of changed) and overlapping candidates are tested exactly. A
// pair makes contact when it overlaps, at least one side is a trigger, at least one side has a body
// and the two are not on the same body; 3D and 2D colliders never pair. So colliders without a body
// never pair with each other: they sit in a grid, rebuilt only when one of them changes, that every
// collider on a body queries; those on bodies are swept among themselves over a list kept sorted by
// the low edge of each shape, along y (the stream is tall and narrow) or along x where the bodies
// spread wider than tall. Which body a collider belongs to is looked up again only after
// bodies or colliders come or go, or an object moves to another parent.
//
// DispatchContacts then tells the behaviours, in this order so that runs repeat exactly: first every
// leave (pairs that separated, and contacts ended by a collider switched off since the last dispatch),
// then every enter, then every stay; each group in pair order (the pair's lower registration number,
// then the higher). Within a pair the side registered first hears first: the behaviours of its
// collider's object, then those of its body's object when that is another (parent) object; then the
// other side. A collider switched off hears nothing more, but the sides it touched get a leave at the
// next dispatch, or at once if it is destroyed before then, so that the leave still names a live
// collider.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/ShapeCache.h"
#include "platform/physics/WorldShape.h"

namespace rr {

class ColliderBase;
class GameObject;
class Log;
class PhysicsBody;
class Transform;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration of 2D bodies per unit of gravityScale.
    glm::vec2 gravity2D{0.0f, -9.81f};

    // Bodies and colliders register while they are live (OnEnable / OnDisable do it).
    void Register(PhysicsBody& body);
    void Unregister(PhysicsBody& body);
    void Register(ColliderBase& collider);
    // Ends the collider's contacts; the other sides get their leave at the next dispatch.
    void Unregister(ColliderBase& collider);
    // Hands out at once the leaves still waiting that name this collider, while it still exists.
    void ColliderDestroyed(ColliderBase& collider);
    // Drops every mention of the collider without telling anyone: its memory is about to go.
    void Forget(ColliderBase& collider);

    // Bodies or the hierarchy changed: colliders look up their body again.
    void HierarchyChanged() { ++hierarchyCount; }

    void Step(float dt);
    void DispatchContacts();

    std::size_t ContactCount() const { return contacts.size(); }
    std::size_t BodyCount() const { return bodies.size(); }
    std::size_t ColliderCount() const { return proxies.size(); }

private:
    enum class Phase : std::uint8_t { Exit, Enter, Stay };
    static constexpr std::uint8_t kToA = 1;
    static constexpr std::uint8_t kToB = 2;

    // What the pair search reads of each collider, small and together (at its proxySlot, like the
    // rest): the bounds and the switches as the step placed them.
    struct Hot {
        glm::vec2 min;
        glm::vec2 max;
        const PhysicsBody* body;
        std::uint32_t serial;
        bool planar;
        bool trigger;  // isTrigger when the step placed the shapes
    };
    // What only placing the shapes reads.
    struct Proxy {
        ColliderBase* collider;
        const Transform* transform;  // the collider's object's, for as long as the collider lives
        bool still;                  // without a body: in the grid
    };
    // `a` has the lower registration number; the key orders pairs by both numbers.
    struct Pair {
        std::uint64_t key;
        ColliderBase* a;
        ColliderBase* b;
    };
    struct Notice {
        Pair pair;
        Phase phase;
        std::uint8_t sides;  // kToA / kToB: which sides still hear of it
    };

    Pair MakePair(std::uint32_t first, std::uint32_t second) const;
    bool Touching(std::uint32_t first, std::uint32_t second) const;
    static bool Names(const Notice& notice, const ColliderBase& collider);
    PhysicsBody* BodyOf(ColliderBase& collider) const;
    void PlaceShapes();
    void SortLists();
    void ChooseSweepAxis();
    void FindPairs();
    void RemoveProxy(ColliderBase& collider);
    // Buffers are passed with an index, not a reference to the entry: calls may grow them.
    void Deliver(std::vector<Notice>& buffer, std::size_t index);
    void DeliverSide(std::vector<Notice>& buffer, std::size_t index, bool toA);
    void SendToObject(GameObject& object, std::vector<Notice>& buffer, std::size_t index, bool toA);
    // The receiving collider while it is still registered as it was when the notice was made.
    static ColliderBase* Receiver(const Notice& notice, bool toA);

    Log& log;
    std::vector<PhysicsBody*> bodies;
    // At each collider's proxySlot, the same in all four.
    std::vector<Hot> hot;
    std::vector<Proxy> proxies;
    std::vector<ShapeCache> caches;
    std::vector<WorldShape> shapes;  // placed
    // A collider on a body with its bounds this step, for the sweep.
    struct Mover {
        glm::vec2 min;
        glm::vec2 max;
        float key;  // min[sweepAxis]; minus infinity for bounds that are not finite
        std::uint32_t slot;
    };
    std::vector<Mover> moving;         // sorted by key
    std::vector<std::uint32_t> still;  // slots of the others
    std::vector<BroadphaseGrid::Item> stillBounds;
    BroadphaseGrid grid;
    std::uint64_t hierarchyCount = 1;
    bool listsStale = true;  // a collider came, went or changed between still and moving
    bool gridStale = true;
    int sweepAxis = 1;
    std::vector<Pair> contacts;  // sorted by key
    std::vector<Pair> found;
    std::vector<Notice> stepExits;
    std::vector<Notice> stepEnters;
    std::vector<Notice> stepStays;
    std::vector<Notice> pendingExits;  // from colliders switched off since the last dispatch
    std::vector<Notice> dispatching;
    std::vector<Notice> flushing;  // leaves handed out early because a collider is being destroyed
    std::uint32_t nextSerial = 1;
    int flushDepth = 0;
    bool dispatchRunning = false;
};

}  // namespace rr
