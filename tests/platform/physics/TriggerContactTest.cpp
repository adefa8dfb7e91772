/*
 * Checks which colliders form a contact and which enter, stay and exit calls follow, in what order
 * and to whom. Tests place overlapping zones and runners, run steps and compare the journal
 * written by their recorders, often along with the world's contact count. A contact is one pair,
 * however many objects hear of it. Within a step exits go out before enters and enters before
 * stays, and inside each group the order of registration decides, so the order in which a test
 * creates its colliders is part of what it expects.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Cases that loop over a table share one engine, so they call Clear at the end of a pass to start
// the next from an empty scene. Zones can go without a recorder, which leaves one journal entry
// for each contact where only the runner's view matters.
class TriggerContactTest : public PhysicsFixture {
protected:
    // A recorded 2D trigger box without a body.
    GameObject& Zone(const std::string& name, glm::vec2 at, glm::vec2 size, bool recorded = true) {
        GameObject& object = Create(name, glm::vec3(at, 0.0f));
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
        if (recorded) {
            Record(object);
        }
        return object;
    }
    // A recorded solid 2D circle on a body.
    Rigidbody2D& Runner(const std::string& name, glm::vec2 at, float radius = 0.5f) {
        GameObject& object = Create(name, glm::vec3(at, 0.0f));
        auto& body = object.AddComponent<Rigidbody2D>();
        object.AddComponent<CircleCollider2D>().radius = radius;
        Record(object);
        return body;
    }
    // The order matters: Destroy takes effect at the end of the frame, so the roots can be walked
    // while they are being destroyed, and the step is what removes them. That step still sends
    // calls for contacts that were open, so the journal is emptied last.
    void Clear() {
        for (const auto& root : engine.scenes.ActiveScene()->RootObjects()) {
            engine.Destroy(*root);
        }
        Step();
        journal.clear();
    }
};

// The expected calls are worked out anew in each step from where the runner really is, by plain
// distance, and compared with the whole journal. This catches a call that is missing, doubled or
// out of order anywhere on the climb, not just at the ends.
TEST_F(TriggerContactTest, EnterStayAndLeaveFollowTheOverlapAsABodyClimbsThroughAColumnOfTriggers) {
    const float zoneHeights[] = {0.0f, 1.5f, 3.0f};
    const char* zoneNames[] = {"z0", "z1", "z2"};
    for (int i = 0; i < 3; ++i) {
        Zone(zoneNames[i], glm::vec2(0.0f, zoneHeights[i]), glm::vec2(1.0f));
    }
    // Registered last and starting below them all, so the broadphase order has to follow it up.
    Rigidbody2D& runner = Runner("runner", glm::vec2(0.0f, -2.06f), 0.3f);
    runner.SetVelocity(glm::vec2(0.0f, 5.0f));
    const float reach = 0.5f + 0.3f;  // half a zone plus the radius, along the line of travel
    bool wasInside[3] = {false, false, false};
    int enters = 0;
    std::size_t mostContacts = 0;
    for (int step = 0; step < 60; ++step) {
        Step();
        // Read after the step, because contacts are found at the position the body has just moved
        // to.
        float y = runner.position().y;
        std::vector<std::string> expected;
        std::size_t contacts = 0;
        bool inside[3];
        for (int i = 0; i < 3; ++i) {
            inside[i] = std::abs(y - zoneHeights[i]) <= reach;
            contacts += inside[i] ? 1 : 0;
        }
        // The outer loop puts the kinds of call in the order in which they are sent, and the inner
        // one keeps the zones in registration order within a kind.
        for (const char* call : {"exit", "enter", "stay"}) {
            for (int i = 0; i < 3; ++i) {
                // Inside now and before is a stay, only now an enter, only before an exit. Neither
                // gives an empty string, which matches none of the three calls.
                std::string happened =
                    inside[i] ? (wasInside[i] ? "stay" : "enter") : (wasInside[i] ? "exit" : "");
                if (happened == call) {
                    expected.push_back(std::string(zoneNames[i]) + " " + call + " runner");
                    expected.push_back(std::string("runner ") + call + " " + zoneNames[i]);
                    enters += std::string(call) == "enter" ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(TakeJournal(), expected) << "at y " << y;
        EXPECT_EQ(engine.physics.ContactCount(), contacts);
        mostContacts = std::max(mostContacts, contacts);
        std::copy(std::begin(inside), std::end(inside), std::begin(wasInside));
    }
    EXPECT_EQ(enters, 3);
    // Between y 0.7 and 0.8 the runner is within 0.8 of both z0 at 0 and z1 at 1.5. The gap
    // between two zones is 0.5 and the runner is 0.6 across.
    EXPECT_EQ(mostContacts, 2u) << "the gaps are narrower than the runner";
    EXPECT_EQ(engine.physics.ContactCount(), 0u);
}

// The box reaches 1 from the origin on each axis and the sphere's centre lies well within it, so
// the contact must come from the volumes overlapping and last while nothing moves.
TEST_F(TriggerContactTest, BodyRestingInsideATriggerEntersOnceThenStays) {
    GameObject& zone = Create("zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = glm::vec3(2.0f);
    box.isTrigger = true;
    Record(zone);
    GameObject& body = Create("body", glm::vec3(0.2f, -0.1f, 0.3f));
    body.AddComponent<Rigidbody>();
    body.AddComponent<SphereCollider>();
    Record(body);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter3d body", "body enter3d zone"));
    for (int step = 0; step < 3; ++step) {
        Step();
        EXPECT_THAT(TakeJournal(), ElementsAre("zone stay3d body", "body stay3d zone"));
    }
    // Two objects hear of it, but it counts as one contact.
    EXPECT_EQ(engine.physics.ContactCount(), 1u);
}

// The ship has no collider of its own and hears only because its body owns the hull's. The
// collider's object is told first, then the body's, and the zone is given the hull as its partner,
// not the ship.
TEST_F(TriggerContactTest, ABodysOwnObjectHearsTheContactsOfItsChildColliders) {
    Zone("zone", glm::vec2(0.0f), glm::vec2(2.0f));
    GameObject& ship = Create("ship");
    ship.AddComponent<Rigidbody2D>();
    Record(ship);
    GameObject& hull = ship.CreateChild("hull");
    hull.AddComponent<CircleCollider2D>();
    Record(hull);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter hull", "hull enter zone", "ship enter zone"));
}

// Only the runner records, so each contact leaves one entry. The zones are registered as wide,
// right, left, not in the order of their places, which shows that registration and not position
// decides.
TEST_F(TriggerContactTest, OneDispatchSendsLeavesThenEntersThenStaysEachInRegistrationOrder) {
    Zone("wide", glm::vec2(0.0f), glm::vec2(10.0f, 2.0f), false);
    Zone("right", glm::vec2(1.0f, 0.0f), glm::vec2(1.0f), false);
    Zone("left", glm::vec2(-1.0f, 0.0f), glm::vec2(1.0f), false);
    Rigidbody2D& runner = Runner("runner", glm::vec2(-1.0f, 0.0f), 0.2f);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("runner enter wide", "runner enter left"));
    runner.SetPosition(glm::vec2(1.0f, 0.0f));
    Step();
    // The wide zone was registered first but comes last here, because the kind of call outranks
    // the order of registration.
    EXPECT_THAT(TakeJournal(), ElementsAre("runner exit left", "runner enter right", "runner stay wide"));
    // Leaves from a switched-off collider join the others in pair order.
    engine.Find("right")->SetActive(false);
    runner.SetPosition(glm::vec2(0.0f, 5.0f));
    Step();
    // The contact with "right" ended when its object was switched off, before the runner's jump,
    // yet its exit comes second: both wait for the step and go out in pair order.
    EXPECT_THAT(TakeJournal(), ElementsAre("runner exit wide", "runner exit right"));
}

TEST_F(TriggerContactTest, SwitchingAColliderOffEndsItsContactsAndSwitchingItOnEntersAgain) {
    enum class Off { Collider, Object };
    struct Case {
        const char* name;
        bool zoneGoesOff;  // else the runner does
        Off how;
    };
    const Case cases[] = {
        {"zone collider disabled", true, Off::Collider},
        {"zone object deactivated", true, Off::Object},
        {"runner collider disabled", false, Off::Collider},
        {"runner object deactivated", false, Off::Object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Zone("zone", glm::vec2(0.0f), glm::vec2(2.0f));
        GameObject& runner = Runner("runner", glm::vec2(0.0f)).gameObject();
        Step();
        ASSERT_EQ(engine.physics.ContactCount(), 1u);
        journal.clear();

        GameObject& off = c.zoneGoesOff ? zone : runner;
        // The name of the side that remains on, the only one that hears the exit.
        const std::string stays = c.zoneGoesOff ? "runner" : "zone";
        auto setOn = [&](bool on) {
            if (c.how == Off::Object) {
                off.SetActive(on);
            } else {
                off.GetComponent<Collider2D>()->SetEnabled(on);
            }
        };
        setOn(false);
        // The contact is gone from the count at once, while its exit is not sent until the next
        // step.
        EXPECT_EQ(engine.physics.ContactCount(), 0u);
        Step();
        EXPECT_THAT(TakeJournal(), ElementsAre(stays + " exit " + off.name))
            << "the switched-off side hears nothing";
        Step();
        EXPECT_THAT(TakeJournal(), IsEmpty());

        setOn(true);
        Step();
        // Registered again, the switched-on side now comes second in pair order.
        EXPECT_THAT(TakeJournal(), ElementsAre(stays + " enter " + off.name, off.name + " enter " + stays));
        // Zone and runner are made again under the same names in the next pass; left in place, the
        // old ones would add contacts.
        Clear();
    }
}

TEST_F(TriggerContactTest, DestroyedColliderSendsItsLeaveWhileItStillExists) {
    GameObject& zone = Zone("zone", glm::vec2(0.0f), glm::vec2(2.0f));
    Runner("runner", glm::vec2(0.0f));
    Step();
    journal.clear();
    engine.Destroy(zone);
    Step();  // the step still sees the zone; it goes at the end of the frame
    // The first two entries come from the step itself and the last from the zone's going at the
    // end of the same frame. The zone, on its way out, hears no exit.
    EXPECT_THAT(TakeJournal(), ElementsAre("zone stay runner", "runner stay zone", "runner exit zone"));
    Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_EQ(engine.physics.ContactCount(), 0u);
}

// Changes made in the middle of a dispatch must not upset the calls still to be sent. After the
// zone's first recorder acts on "zone enter a", a zone that goes off loses the call to its second
// recorder and everything about b, while a and b still get their enters. If a goes off instead,
// only a's own call is missing.
TEST_F(TriggerContactTest, SwitchingThingsOffFromInsideOnTriggerEnterIsSafe) {
    enum class Act { DeactivateZone, DisableZoneCollider, DeactivateFirstRunner, RecycleZone };
    struct Case {
        const char* name;
        Act act;
        std::vector<std::string> firstStep;
        std::vector<std::string> secondStep;
        std::size_t contactsLeft;
    };
    // The zone has two recorders; the first one acts. A runner that overlaps the zone as the step saw
    // it still hears its enter, and its leave follows; the switched-off side hears nothing more, and
    // once back on it starts afresh with enters.
    const Case cases[] = {
        {"zone deactivates itself",
         Act::DeactivateZone,
         {"zone enter a", "a enter zone", "b enter zone"},
         {"a exit zone", "b exit zone"},
         0},
        {"zone switches its collider off",
         Act::DisableZoneCollider,
         {"zone enter a", "a enter zone", "b enter zone"},
         {"a exit zone", "b exit zone"},
         0},
        {"zone deactivates the first runner",
         Act::DeactivateFirstRunner,
         {"zone enter a", "zone enter a", "zone enter b", "zone enter b", "b enter zone"},
         {"zone exit a", "zone exit a", "zone stay b", "zone stay b", "b stay zone"},
         1},
        {"zone switches itself off and on again",
         Act::RecycleZone,
         {"zone enter a", "a enter zone", "b enter zone"},
         {"a exit zone", "b exit zone", "a enter zone", "zone enter a", "zone enter a", "b enter zone",
          "zone enter b", "zone enter b"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Zone("zone", glm::vec2(0.0f), glm::vec2(2.0f));
        ContactRecorder& second = Record(zone);
        GameObject& a = Runner("a", glm::vec2(0.1f, 0.0f)).gameObject();
        Runner("b", glm::vec2(-0.1f, 0.0f));
        // Runs in the middle of the Step below, within the same pass of the loop, so the captured
        // references to the case and the objects still hold.
        zone.GetComponent<ContactRecorder>()->onFirstEnter = [&] {
            switch (c.act) {
                case Act::DeactivateZone:
                    zone.SetActive(false);
                    break;
                case Act::DisableZoneCollider:
                    zone.GetComponent<Collider2D>()->SetEnabled(false);
                    break;
                case Act::DeactivateFirstRunner:
                    a.SetActive(false);
                    break;
                // Off and on registers the zone's collider behind a and b. The old contacts end
                // with exits, and the new ones name the runners first: "a enter zone" comes before
                // the two entries of the zone's recorders.
                case Act::RecycleZone:
                    zone.SetActive(false);
                    zone.SetActive(true);
                    break;
            }
        };
        second.onFirstEnter = nullptr;
        Step();
        EXPECT_EQ(TakeJournal(), c.firstStep);
        Step();
        EXPECT_EQ(TakeJournal(), c.secondStep);
        EXPECT_EQ(engine.physics.ContactCount(), c.contactsLeft);
        Clear();
    }
}

TEST_F(TriggerContactTest, ColliderSwitchedOffAndStraightBackOnLeavesThenEntersAgain) {
    GameObject& zone = Zone("zone", glm::vec2(0.0f), glm::vec2(2.0f));
    Runner("runner", glm::vec2(0.0f));
    Step();
    journal.clear();
    zone.SetActive(false);
    zone.SetActive(true);
    Step();
    // Although the zone is on again before the step, this is a new contact and not a stay. The
    // zone hears no exit for the old one, and it now comes second because it was registered again.
    EXPECT_THAT(TakeJournal(), ElementsAre("runner exit zone", "runner enter zone", "zone enter runner"));
}

// The rows vary the trigger and the body of two circles at the same place, so the overlap is given
// and only the rule decides. Two triggers without a body and two solids with bodies each lack one
// of the two needs.
TEST_F(TriggerContactTest, ContactsNeedATriggerAndABodyOnAtLeastOneSide) {
    struct Case {
        const char* name;
        bool zoneTrigger;
        bool zoneBody;
        bool runnerTrigger;
        bool runnerBody;
        std::size_t contacts;
    };
    const Case cases[] = {
        {"trigger without body, solid with body", true, false, false, true, 1},
        {"solid with body, trigger with body", false, true, true, true, 1},
        {"two triggers without bodies", true, false, true, false, 0},
        {"two solids with bodies", false, true, false, true, 0},
        {"trigger and solid, neither with a body", true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tuples must have the same type for the loop's list; the names decay to const char*,
        // so their different lengths do not matter.
        for (auto [name, trigger, body] : {std::tuple{"zone", c.zoneTrigger, c.zoneBody},
                                           std::tuple{"runner", c.runnerTrigger, c.runnerBody}}) {
            GameObject& object = Create(name);
            if (body) {
                object.AddComponent<Rigidbody2D>();
            }
            object.AddComponent<CircleCollider2D>().isTrigger = trigger;
        }
        Step();
        EXPECT_EQ(engine.physics.ContactCount(), c.contacts);
        Clear();
    }
}

// Three colliders at one place make three possible pairs, and each has a trigger and a body.
// Belonging to the same body, directly or through the child, is all that rules them out.
TEST_F(TriggerContactTest, CollidersOfOneBodyNeverPair) {
    GameObject& ship = Create("ship");
    ship.AddComponent<Rigidbody2D>();
    ship.AddComponent<CircleCollider2D>().isTrigger = true;
    ship.AddComponent<BoxCollider2D>();
    ship.CreateChild("wing").AddComponent<CircleCollider2D>().isTrigger = true;
    Step();
    EXPECT_EQ(engine.physics.ContactCount(), 0u);
}

// Each pass has a trigger, a body and an overlap at the origin, enough for a contact if both sides
// were of one kind. The journal has to stay empty too, so neither the 2D nor the 3D calls may
// reach the recorders.
TEST_F(TriggerContactTest, ThreeDAndTwoDCollidersNeverMeet) {
    for (bool zoneIs2D : {true, false}) {
        SCOPED_TRACE(zoneIs2D ? "2D trigger, 3D body" : "3D trigger, 2D body");
        GameObject& zone = Create("zone");
        GameObject& runner = Create("runner");
        if (zoneIs2D) {
            zone.AddComponent<CircleCollider2D>().isTrigger = true;
            runner.AddComponent<Rigidbody>();
            runner.AddComponent<SphereCollider>();
        } else {
            zone.AddComponent<SphereCollider>().isTrigger = true;
            runner.AddComponent<Rigidbody2D>();
            runner.AddComponent<CircleCollider2D>();
        }
        Record(zone);
        Record(runner);
        Step();
        EXPECT_EQ(engine.physics.ContactCount(), 0u);
        EXPECT_THAT(TakeJournal(), IsEmpty());
        Clear();
    }
}

}  // namespace
}  // namespace rr::test
