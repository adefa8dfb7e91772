/*
 * Checks when the engine calls the methods of a Behaviour, and how activation, destruction and
 * re-parenting affect objects and their children. Recorder components write each call into the
 * journal of the fixture. A test builds objects, steps frames and compares the journal, clearing
 * it between phases so that a check sees only the calls of its own phase. The order of entries
 * matters as much as their presence, since several recorders share the one journal.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;

// Writes every call it gets, prefixed with its name, into a shared journal.
class Recorder : public Behaviour {
public:
    // The journal is held by reference, so it must outlive the recorder.
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    // An entry reads label, dot, call, as in "a.Awake".
    void Note(const char* what) { journal.push_back(label + "." + what); }
    std::vector<std::string>& journal;
    std::string label;
};

class LifecycleTest : public GameFixture {
protected:
    // The scene is registered before LoadScene asks for it by name. It is empty, so the recorders
    // a test adds are the only ones.
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Empty", [](Scene&) {});
        Boot();
        LoadScene("Empty");
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CreationEnableStartThenFrameCallsInOrder) {
    GameObject& object =
        engine().Instantiate([&](GameObject& root) { root.AddComponent<Recorder>(journal, "a"); });
    // Awake and OnEnable have already run when Instantiate returns; Start waits for the next
    // frame.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();
    StepPhysics(1);  // one frame of 0.02 s: exactly one physics step
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    journal.clear();
    engine().Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    StepFrames(1);
    // The object may still get its ordinary calls in its last frame, so only the two final entries
    // are checked.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "a.OnDisable");
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationDoesNotRestart) {
    GameObject& parent = engine().Instantiate([&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "p");
        // The child's recorder shares the journal, which shows the order between parent and child.
        root.CreateChild("child").AddComponent<Recorder>(journal, "c");
    });
    StepFrames(1);
    journal.clear();
    parent.SetActive(false);
    // OnDisable arrives within SetActive itself, parent first, with no frame in between.
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable"));
    // The child's own switch stays on and only its state in the hierarchy changes, which is why
    // switching the parent back on revives it.
    EXPECT_FALSE(parent.FindChild("child")->activeInHierarchy());
    EXPECT_TRUE(parent.FindChild("child")->activeSelf());
    journal.clear();
    StepFrames(1);
    EXPECT_TRUE(journal.empty()) << "switched-off behaviours get no frame calls";
    parent.SetActive(true);
    StepPhysics(1);
    // Each phase runs for both objects before the next phase begins. Start is absent because both
    // had it in the first frame.
    EXPECT_THAT(journal, ElementsAre("p.OnEnable", "c.OnEnable", "p.FixedUpdate", "c.FixedUpdate", "p.Update",
                                     "c.Update", "p.LateUpdate", "c.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForCreationUntilSwitchedOn) {
    GameObject& object = engine().Instantiate([&](GameObject& root) {
        // Switched off before the component is added, so the object is already inactive when
        // Instantiate would otherwise send Awake.
        root.SetActive(false);
        root.AddComponent<Recorder>(journal, "a");
    });
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    StepFrames(1);
    ASSERT_GE(journal.size(), 3u);
    // Only the first three entries are compared, because the ordinary frame calls follow them.
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 3),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    // A disabled component on an active object still gets Awake, unlike one on an inactive object,
    // which gets nothing.
    GameObject& object = engine().Instantiate(
        [&](GameObject& root) { root.AddComponent<Recorder>(journal, "a").SetEnabled(false); });
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Awake"));
    journal.clear();
    object.GetComponent<Recorder>()->SetEnabled(true);
    StepFrames(1);
    ASSERT_GE(journal.size(), 3u);
    // OnEnable comes first in the cleared journal, so enabling does not bring a second Awake.
    EXPECT_EQ(journal[0], "a.OnEnable");
    EXPECT_EQ(journal[1], "a.Start");
}

TEST_F(LifecycleTest, ApplicationPauseReachesRunningBehaviours) {
    engine().Instantiate([&](GameObject& root) { root.AddComponent<Recorder>(journal, "a"); });
    // A frame has to pass first, so that the behaviour is started and its earlier entries can be
    // cleared.
    StepFrames(1);
    journal.clear();
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    // Both calls arrive directly, without a frame step between sending and checking.
    EXPECT_THAT(journal, ElementsAre("a.Pause", "a.Resume"));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenOnce) {
    GameObject& parent = engine().Instantiate([&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "p");
        root.CreateChild("child").AddComponent<Recorder>(journal, "c");
    });
    GameObject& child = *parent.FindChild("child");
    // The child is now due for destruction twice, once by itself and once through its parent, yet
    // must get a single OnDestroy.
    engine().Destroy(child);
    engine().Destroy(parent);
    journal.clear();
    StepFrames(1);
    auto count = [&](const std::string& what) { return std::count(journal.begin(), journal.end(), what); };
    EXPECT_EQ(count("c.OnDestroy"), 1);
    EXPECT_EQ(count("p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AComponentDestroyedTwiceInOneFrameIsDestroyedOnce) {
    GameObject& object = engine().Instantiate([&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "a");
        root.AddComponent<Recorder>(journal, "b");
    });
    StepFrames(1);
    // With two recorders on the object, this yields the one added first, "a".
    auto& first = *object.GetComponent<Recorder>();
    engine().Destroy(first);
    engine().Destroy(first);
    journal.clear();
    StepFrames(1);
    auto count = [&](const std::string& what) { return std::count(journal.begin(), journal.end(), what); };
    EXPECT_EQ(count("a.OnDestroy"), 1);
    ASSERT_NE(object.GetComponent<Recorder>(), nullptr);
    // Compares addresses only; the component that first referred to is already destroyed and must
    // not be used.
    EXPECT_NE(object.GetComponent<Recorder>(), &first);
    StepFrames(1);
    // The journal was not cleared after the frame that destroyed "a", so "b" has one Update from
    // that frame and one from this.
    EXPECT_EQ(count("b.Update"), 2) << "the other component lives on";
    EXPECT_EQ(count("b.OnDestroy"), 0);
}

TEST_F(LifecycleTest, HierarchyLookUpsAndReparenting) {
    GameObject& a = engine().Instantiate([](GameObject& root) {
        root.name = "A";
        root.transform().localPosition = {1, 2, 0};
        root.transform().localScale = {2, 2, 1};
        GameObject& b = root.CreateChild("B");
        b.tag = "Player";
        b.transform().localPosition = {1, 0, 0};
    });
    GameObject* b = engine().Find("A/B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(engine().FindWithTag("Player"), b);
    // The parent's scale applies to the local position before its own position is added: 1 + 2 * 1
    // = 3 and 2 + 2 * 0 = 2.
    EXPECT_EQ(b->transform().position(), glm::vec3(3, 2, 0));
    // Without a second argument the world placement is kept, so the local scale takes over the
    // factor 2 that came from the parent.
    b->transform().SetParent(nullptr);
    EXPECT_EQ(b->transform().position(), glm::vec3(3, 2, 0)) << "the world position stays";
    EXPECT_EQ(b->transform().localScale, glm::vec3(2, 2, 1)) << "and so does the world scale";
    EXPECT_EQ(engine().Find("A/B"), nullptr);
    EXPECT_EQ(engine().Find("B"), b);
    // Passing false keeps the local values instead. The local position is now (3, 2, 0), so the
    // object moves to (7, 6, 0) in the world.
    b->transform().SetParent(&a.transform(), false);
    EXPECT_EQ(b->transform().position(), glm::vec3(1 + 3 * 2, 2 + 2 * 2, 0));
    // Only A is switched off; B drops out of the look-up because its parent is inactive.
    a.SetActive(false);
    EXPECT_EQ(engine().FindWithTag("Player"), nullptr) << "look-ups by tag skip switched-off objects";
}

}  // namespace
}  // namespace rr::test
