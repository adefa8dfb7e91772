/*
 * Checks how scenes are loaded, held back and replaced, using a service object that is meant to
 * outlive them. The fixture registers two scenes, boots and loads the first, so each test begins
 * with the Service published in its static pointer. The tests then load scenes or restart the
 * engine, and compare the active scene, the static pointer and the trace.
 */
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// A service object: publishes itself, survives scene loads, clears itself when destroyed.
class Service : public Behaviour {
public:
    static Service* instance;
    int destroyed = 0;
    void Awake() override {
        instance = this;
        engine().KeepAcrossSceneLoads(gameObject());
    }
    void OnDestroy() override {
        // Clears only its own entry, so destroying an older service leaves a newer one published.
        if (instance == this) {
            instance = nullptr;
        }
    }
};
Service* Service::instance = nullptr;

class SceneManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Registration order sets the build index: First is 0 and Second is 1.
        AddScene("First", [](Scene& scene) {
            scene.CreateObject("Services").AddComponent<Service>();
            scene.CreateObject("FirstOnly");
        });
        AddScene("Second", [](Scene& scene) { scene.CreateObject("SecondOnly"); });
        Boot();
        LoadScene("First");
    }
};

TEST_F(SceneManagerTest, HeldBackLoadWaitsAtNineTenthsThenReplacesTheSceneAndKeepsServices) {
    ASSERT_NE(Service::instance, nullptr);
    Service* service = Service::instance;
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "First");
    EXPECT_EQ(engine().scenes.ActiveSceneBuildIndex(), 0);

    auto load = engine().scenes.LoadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    // Set before any frame is stepped, so the load cannot activate first.
    load->allowSceneActivation = false;
    float last = 0;
    // The 20 extra frames go beyond the reading, to show that progress stays at 0.9 while
    // activation is held back.
    for (int i = 0; i < SceneManager::kReadFrames + 20; ++i) {
        StepFrames(1);
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(engine().Find("FirstOnly"), nullptr) << "the old scene stays until activation";
    EXPECT_EQ(engine().scenes.LoadSceneAsync("First"), nullptr) << "a second load while one runs is refused";

    load->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "Second");
    EXPECT_EQ(engine().scenes.ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(engine().Find("FirstOnly"), nullptr);
    EXPECT_NE(engine().Find("SecondOnly"), nullptr);
    EXPECT_EQ(Service::instance, service) << "kept objects survive";
    EXPECT_NE(engine().Find("Services"), nullptr);

    // The refused second load must add no event.
    auto scenes = TraceEvents("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "First");
    EXPECT_EQ(scenes[1]["name"], "Second");
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndNothingChanges) {
    EXPECT_EQ(engine().scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine().scenes.LoadScene("Nowhere"));
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "First");
    auto logs = TraceEvents("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back()["text"].get<std::string>().find("Nowhere"), std::string::npos);
}

TEST_F(SceneManagerTest, TeardownClearsServiceInstancesForTheNextBoot) {
    ASSERT_NE(Service::instance, nullptr);
    // The static pointer outlives the engine, so OnDestroy has to run here or the pointer would be
    // left dangling.
    Shutdown();
    EXPECT_EQ(Service::instance, nullptr);
    // The scenes registered in SetUp are still known after the restart.
    Boot();
    LoadScene("First");
    EXPECT_NE(Service::instance, nullptr);
}

}  // namespace
}  // namespace rr::test
