// What the world keeps from one step to the next (each collider's body, the placed shapes, which
// behaviours ignore Stay, the grid of colliders without a body) must follow every change: each case
// changes one thing and the contacts must follow at the next step.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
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

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Zone and Runner are the two halves of a contact: a zone brings a trigger but no body, a runner
// brings a body but is solid. One of each makes a pair, while two zones or two runners do not, so
// a test chooses who can meet by which helper it calls. Both write to the fixture's one journal,
// so an expected list checks the order of the calls as well as which calls were made.
class PhysicsWorldTest : public PhysicsFixture {
public:
    // Open to the table of cases below.
    using PhysicsFixture::Create;
    using PhysicsFixture::Step;

    // A recorded 2D trigger box without a body.
    BoxCollider2D& Zone(GameObject& object, glm::vec2 size = glm::vec2(1.0f)) {
        // Places nothing itself: the box sits wherever the caller has put, or later puts, the
        // object. The collider must come before any step that should see it, and the order in
        // which colliders are added decides which side is named first in the journal.
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
        Record(object);
        return box;
    }
    // A recorded 2D circle on a body, at rest.
    GameObject& Runner(const std::string& name, glm::vec2 at) {
        GameObject& object = Create(name, glm::vec3(at, 0.0f));
        object.AddComponent<Rigidbody2D>();
        object.AddComponent<CircleCollider2D>().radius = 0.5f;
        Record(object);
        return object;
    }
};

// ---- placed shapes of colliders without a body ----

struct ShapeChange {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores; gtest rejects anything else.
    const char* name;
    // Builds the zone's object (under `holder`, or wherever the case wants it), 5 to the right of a
    // runner at the origin, then returns the change that brings it onto the runner.
    std::function<std::function<void()>(PhysicsWorldTest&, GameObject& holder)> build;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StillShapeTest : public PhysicsWorldTest, public ::testing::WithParamInterface<ShapeChange> {};

// The same zone is first shown to be out of reach, then brought onto the runner by one change. The
// runner's circle ends at x 0.5 and the zone's unit box begins at 4.5, so the quiet steps are
// certain, and a single step after the change must be enough. The runner is made first and
// therefore stands first in the expected pair.
TEST_P(StillShapeTest, ATriggerWithoutABodyIsPlacedAgainWhenWhatItIsMadeOfChanges) {
    Runner("runner", glm::vec2(0.0f));
    GameObject& holder = Create("holder");
    // The change is run after the builder has returned. Its captures go through references, so
    // they name the objects and colliders in the scene, not the builder's locals. A captured
    // pointer variable or value would not do.
    std::function<void()> change = GetParam().build(*this, holder);
    // Two steps, so that the second already runs on what the first one kept of the zone. With no
    // step before the change, there would be nothing outdated to catch.
    Step(2);
    ASSERT_THAT(TakeJournal(), IsEmpty());

    change();
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("runner enter zone", "zone enter runner"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillShapeTest,
    ::testing::Values(ShapeChange{"OwnPositionWritten",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      t.Zone(zone);
                                      // The box then covers x 0 to 1 and the runner reaches 0.5.
                                      // The coordinate is assigned straight to the member, with no
                                      // SetPosition call that could announce the move.
                                      return [&zone] { zone.transform().localPosition.x = 0.5f; };
                                  }},
                      ShapeChange{"Resized",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      BoxCollider2D& box = t.Zone(zone);
                                      // Half of 10 is 5, so the box grows from 4.5..5.5 to 0..10
                                      // while its centre stays at 5. The transform is untouched:
                                      // only the collider's own field tells of the change.
                                      return [&box] { box.size = glm::vec2(10.0f, 1.0f); };
                                  }},
                      ShapeChange{"OffsetMoved",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      BoxCollider2D& box = t.Zone(zone);
                                      // The box's centre goes from 5 to 0 with both transform and
                                      // size as they were.
                                      return [&box] { box.offset = glm::vec2(-5.0f, 0.0f); };
                                  }},
                      ShapeChange{"ParentMoved",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      t.Zone(zone);
                                      // The zone's local position stays 5 and its world position
                                      // becomes -5 + 5 = 0, so comparing only the zone's own local
                                      // values would miss this.
                                      return [&holder] { holder.transform().localPosition.x = -5.0f; };
                                  }},
                      ShapeChange{"ParentScaled",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      t.Zone(zone);
                                      // Scaling acts on place and size together: the centre comes
                                      // to 0.5 and the width to 0.1, so the box covers 0.45 to
                                      // 0.55 and just overlaps the runner's edge at 0.5.
                                      return [&holder] { holder.transform().localScale = glm::vec3(0.1f); };
                                  }},
                      ShapeChange{"ParentTurned",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      // The holder has to stand away from the origin: 2.5 + 2.5
                                      // puts the zone at 5, and half a turn about z makes that 2.5
                                      // - 2.5 = 0. Turned at the origin, the zone would land at -5
                                      // and miss the runner.
                                      holder.transform().localPosition = glm::vec3(2.5f, 0.0f, 0.0f);
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(2.5f, 0.0f, 0.0f);
                                      t.Zone(zone);
                                      return [&holder] {
                                          holder.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
                                      };
                                  }},
                      ShapeChange{"MovedUnderAnotherParent",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      t.Zone(zone);
                                      GameObject& other = t.Create("other", glm::vec3(-5.0f, 0.0f, 0.0f));
                                      return [&zone, &other] {
                                          // With false the local position is kept, so the zone
                                          // lands at -5 + 5 = 0. The default keeps the place in
                                          // the world instead, which would leave the zone at 5 and
                                          // nothing to notice.
                                          zone.transform().SetParent(&other.transform(), false);
                                      };
                                  }},
                      ShapeChange{"TopOfADeepChainMoved",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      // Six levels without any offset stand between the holder and
                                      // the zone, so the move has to be noticed seven links up the
                                      // chain. Looking at the zone and its direct parent alone
                                      // would not find it.
                                      GameObject* at = &holder;
                                      for (int i = 0; i < 6; ++i) {
                                          at = &at->CreateChild("level" + std::to_string(i));
                                      }
                                      GameObject& zone = at->CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      t.Zone(zone);
                                      return [&holder] { holder.transform().localPosition.x = -5.0f; };
                                  }},
                      ShapeChange{"MovedWhileSwitchedOff",
                                  [](PhysicsWorldTest& t, GameObject& holder) -> std::function<void()> {
                                      GameObject& zone = holder.CreateChild("zone");
                                      zone.transform().localPosition = glm::vec3(5.0f, 0.0f, 0.0f);
                                      BoxCollider2D& box = t.Zone(zone);
                                      // This change runs a step of its own while the box is off,
                                      // so the world goes through a step without it. Once on
                                      // again, the box must be placed from where it stands now, 0,
                                      // and not from the 5 it was last seen at.
                                      return [&t, &box, &zone] {
                                          box.SetEnabled(false);
                                          t.Step();
                                          zone.transform().localPosition.x = 0.0f;
                                          box.SetEnabled(true);
                                      };
                                  }}),
    [](const ::testing::TestParamInfo<ShapeChange>& info) { return std::string(info.param.name); });

// ---- each collider's body ----

TEST_F(PhysicsWorldTest, ABodyAddedToATriggersObjectMakesItPairWithOtherTriggersWithoutABody) {
    // Both boxes are triggers at the origin and overlap from the start; a body is the one thing
    // they lack. The mover's collider has been through two steps without one, so the later body
    // must replace that earlier answer.
    GameObject& zone = Create("zone");
    Zone(zone);
    GameObject& mover = Create("mover");
    Zone(mover);
    Step(2);
    ASSERT_THAT(TakeJournal(), IsEmpty());  // two colliders without a body never pair

    mover.AddComponent<Rigidbody2D>();
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter mover", "mover enter zone"));
}

TEST_F(PhysicsWorldTest, DestroyingTheBodyEndsItsCollidersContactsWithTriggersWithoutABody) {
    // Switched off or not: a collider's body is the one on its object or an ancestor while it exists.
    for (bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "switched off" : "switched on");
        GameObject& zone = Create("zone");
        Zone(zone);
        GameObject& mover = Create("mover");
        Zone(mover);
        auto& body = mover.AddComponent<Rigidbody2D>();
        body.SetEnabled(!switchedOff);
        Step();
        ASSERT_THAT(TakeJournal(), ElementsAre("zone enter mover", "mover enter zone"));

        engine.Destroy(body);
        // The body goes only at the end of the frame. The first of these steps therefore still
        // finds it and sends stays; the second finds two triggers without a body and sends the
        // exits.
        Step(2);
        EXPECT_THAT(TakeJournal(),
                    ElementsAre("zone stay mover", "mover stay zone", "zone exit mover", "mover exit zone"));
        engine.Destroy(zone);
        engine.Destroy(mover);
        // The destroyed objects leave during this frame. Without it, the second pass would make
        // its zone and mover on top of the old ones and pick up extra contacts.
        Step();
        journal.clear();
    }
}

TEST_F(PhysicsWorldTest, ATriggerMovedUnderABodyPairsAndTheBodysObjectHearsToo) {
    GameObject& zone = Create("zone");
    Zone(zone);
    // The boat has a body and a recorder but no collider, and stands 20 away. Whatever it hears
    // must come through the sail, whose body it becomes.
    GameObject& boat = Create("boat", glm::vec3(20.0f, 0.0f, 0.0f));
    boat.AddComponent<Rigidbody2D>();
    Record(boat);
    GameObject& sail = Create("sail");
    Zone(sail);
    Step(2);
    ASSERT_THAT(TakeJournal(), IsEmpty());

    sail.transform().SetParent(&boat.transform());  // keeps its place, at the zone
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter sail", "sail enter zone", "boat enter zone"));
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone stay sail", "sail stay zone", "boat stay zone"));

    // With the zone under the same body, the two are parts of one body: they part.
    zone.transform().SetParent(&boat.transform());
    Step();
    // Four entries rather than three: the zone now has the boat as its body too, so the boat hears
    // the end of the contact once for either side, each time after the collider's own object.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("zone exit sail", "boat exit sail", "sail exit zone", "boat exit zone"));
}

// ---- what the pair search keeps of each collider ----

TEST_F(PhysicsWorldTest, TheTriggerSwitchCountsAsItStandsAtEachStep) {
    GameObject& zone = Create("zone");
    BoxCollider2D& box = Zone(zone);
    Runner("runner", glm::vec2(0.0f));  // solid
    Step();
    ASSERT_THAT(TakeJournal(), ElementsAre("zone enter runner", "runner enter zone"));

    box.isTrigger = false;  // two solids: no contact
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone exit runner", "runner exit zone"));
    box.isTrigger = true;
    Step();
    // The zone still comes first. Flipping the trigger flag leaves its registration alone, unlike
    // switching the collider off and on, which moves it behind the runner.
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter runner", "runner enter zone"));
}

TEST_F(PhysicsWorldTest, AColliderMovedIntoTheGapOfAGoneOneKeepsItsOwnShapeAndNumber) {
    // The last registered collider takes the place of the one that goes; its bounds, placed shape
    // and registration number must go with it.
    GameObject& first = Create("first", glm::vec3(-0.7f, 0.0f, 0.0f));
    Zone(first);
    GameObject& away = Create("away", glm::vec3(0.0f, 5.0f, 0.0f));
    Zone(away);
    GameObject& last = Create("last", glm::vec3(0.7f, 0.0f, 0.0f));
    Zone(last, glm::vec2(0.5f));
    Runner("runner", glm::vec2(0.0f));
    Step();
    ASSERT_THAT(TakeJournal(), ElementsAre("first enter runner", "runner enter first", "last enter runner",
                                           "runner enter last"));

    engine.Destroy(first);  // at the end of the frame
    Step();
    // That frame's step still reports the stays of both pairs, so the exit is looked for among
    // other entries.
    ASSERT_THAT(TakeJournal(), Contains("runner exit first"));
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("last stay runner", "runner stay last"));

    // Still its own small box: from 1.0 it reaches down to 0.75 only, clear of the runner's 0.5.
    last.transform().localPosition.x = 1.0f;
    // The second zone drops onto the runner in the same step in which the last one leaves. Had the
    // last one taken over a unit box, it would begin at 0.5, right at the runner's edge, instead
    // of 0.75. The exits come first in the journal although the second zone was registered
    // earlier.
    away.transform().localPosition.y = 0.0f;
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("last exit runner", "runner exit last", "away enter runner",
                                           "runner enter away"));
}

// ---- behaviours that ignore Stay ----

// Hears enters only: its Stay is the empty default.
class EnterCounter : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    int enters = 0;
};

// Hears 2D stays only: its 3D Stay is the empty default.
class PlanarStayCounter : public Behaviour {
public:
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    int stays = 0;
};

// Skipping behaviours that ignore Stay must be decided for each behaviour, and anew when one is
// added. The zone starts with only the counter, which takes no stays, while the runner's recorder
// does: one side's silence must not cost the other its calls.
TEST_F(PhysicsWorldTest, StaysReachEveryBehaviourThatTakesThemWhateverElseIsOnTheObject) {
    GameObject& zone = Create("zone");
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.isTrigger = true;
    auto& counter = zone.AddComponent<EnterCounter>();
    Runner("runner", glm::vec2(0.0f));
    Step(3);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_THAT(TakeJournal(), ElementsAre("runner enter zone", "runner stay zone", "runner stay zone"));

    // A behaviour added later, after one that ignores Stay, hears the very next one.
    Record(zone);
    Step();
    // The recorder joined a contact already under way, so the first thing it hears is a stay, with
    // no enter before it.
    EXPECT_THAT(TakeJournal(), ElementsAre("zone stay runner", "runner stay zone"));

    // Switched off and on again, it hears them again.
    auto* recorder = zone.GetComponent<ContactRecorder>();
    // Only the listener goes off here, not the collider. The contact lives on, the runner keeps
    // hearing stays, and switching the recorder back on brings a stay and no second enter.
    recorder->SetEnabled(false);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("runner stay zone"));
    recorder->SetEnabled(true);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone stay runner", "runner stay zone"));
}

// One object carries a 2D and a 3D trigger, each with a runner of its own kind on it, so stays of
// both kinds arrive at the same behaviour. It overrides the 2D call alone; a single "ignores Stay"
// mark for both kinds would wrongly drop it.
TEST_F(PhysicsWorldTest, IgnoringThreeDStaysDoesNotSilenceTwoDStays) {
    GameObject& zone = Create("zone");
    zone.AddComponent<BoxCollider2D>().isTrigger = true;
    zone.AddComponent<BoxCollider>().isTrigger = true;
    auto& counter = zone.AddComponent<PlanarStayCounter>();
    GameObject& runner = Create("runner");
    runner.AddComponent<Rigidbody2D>();
    runner.AddComponent<CircleCollider2D>();
    GameObject& runner3D = Create("runner3d");
    runner3D.AddComponent<Rigidbody>();
    runner3D.AddComponent<SphereCollider>();
    Step(4);
    // Four steps make one enter and three stays.
    EXPECT_EQ(counter.stays, 3);
}

// ---- the broad phase ----

TEST_F(PhysicsWorldTest, BodiesInARowOrAColumnPairWithTheirNeighboursOnly) {
    // Wide rows are swept along x, columns along y: the same pairs either way.
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "row" : "column");
        std::vector<GameObject*> made;
        for (int i = 0; i < 40; ++i) {
            // The next but one is 1.8 away, more than the two radii together (1.0), so 40 bodies
            // give exactly 39 pairs. The line is 35.1 long and has no spread on the other axis: a
            // sweep along the wrong one would tell none of them apart, yet must not change the
            // count.
            glm::vec2 at = wide ? glm::vec2(0.9f * static_cast<float>(i), 0.0f)
                                : glm::vec2(0.0f, 0.9f * static_cast<float>(i));
            GameObject& object = Create("b" + std::to_string(i), glm::vec3(at, 0.0f));
            object.AddComponent<Rigidbody2D>();
            // Each circle is both a trigger and on a body of its own, so an overlap is all that
            // two of them need to count as a contact.
            object.AddComponent<CircleCollider2D>().isTrigger = true;
            made.push_back(&object);
        }
        Step();
        EXPECT_EQ(engine.physics.ContactCount(), 39u);  // 0.9 apart, radius 0.5: each with the next
        for (GameObject* object : made) {
            engine.Destroy(*object);
        }
        // Lets the destroyed row go before the column is built through the same origin; leftovers
        // would add pairs to the second count.
        Step();
    }
}

// Ordered comparisons with NaN are false, so such bounds have no place in a sorted sweep and could
// upset the order of their neighbours. The broken body is registered first, and the others must
// still find each other: the zone covers y 0.5 to 1.5 and x -0.5 to 0.5, with the runner's centre
// inside and the other's 0.1 from its right edge. Those two circles overlap as well, but both are
// solid.
TEST_F(PhysicsWorldTest, AShapeThatIsNotANumberPairsWithNothingAndHidesNoOtherPair) {
    GameObject& broken = Create("broken", glm::vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    broken.AddComponent<Rigidbody2D>();
    broken.AddComponent<CircleCollider2D>().isTrigger = true;
    GameObject& zone = Create("zone", glm::vec3(0.0f, 1.0f, 0.0f));
    Zone(zone);
    Runner("runner", glm::vec2(0.0f, 1.2f));
    Runner("other", glm::vec2(0.6f, 1.4f));
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter runner", "runner enter zone", "zone enter other",
                                           "other enter zone"));
    EXPECT_EQ(engine.physics.ContactCount(), 2u);
}

TEST_F(PhysicsWorldTest, ABodyWithoutEndPairsWithEverything) {
    GameObject& flood = Create("flood");
    flood.AddComponent<Rigidbody2D>();
    // The bounds come out as minus and plus infinity on both axes. A search that walked them cell
    // by cell would never end, so they need a path that does not depend on their width.
    flood.AddComponent<CircleCollider2D>().radius = std::numeric_limits<float>::infinity();
    Record(flood);
    for (int i = 0; i < 3; ++i) {
        // Two of the zones stand 100 and 200 away, out of reach of an ordinary circle. The zones
        // have no bodies and cannot pair among themselves, and the runner is far from them, so the
        // three contacts are the flood's own.
        Zone(Create("zone" + std::to_string(i), glm::vec3(100.0f * static_cast<float>(i), 0.0f, 0.0f)));
    }
    Runner("runner", glm::vec2(-50.0f, 7.0f));
    engine.physics.Step(kDt);
    EXPECT_EQ(engine.physics.ContactCount(), 3u);  // the runner is solid and on a body of its own: no
                                                   // trigger between them
    EXPECT_THAT(TakeJournal(), Not(Contains("flood enter runner")));
}

}  // namespace
}  // namespace rr::test
