#pragma once
// Boots the game with a read-only data folder of the test's own, in which each test writes the
// language files it needs, and starts the data store and the localization manager in one scene.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {

class LocalizationFixture : public GameFixture {
protected:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        GameFixture::SetUp();
        readOnlyFolder = dataDir / "readonly";
        std::filesystem::create_directories(readOnlyFolder / "Localization");
        AddScene("Start", [this](Scene& scene) { BuildStartScene(scene); });
    }

    // The file as the game would find it; the text is written as given, broken or not.
    void WriteFile(const std::string& fileName, const std::string& text) {
        std::ofstream(readOnlyFolder / "Localization" / fileName, std::ios::binary) << text;
    }
    void WriteTexts(const std::string& fileName, const Texts& texts) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& [key, value] : texts) {
            items.push_back({{"key", key}, {"value", value}});
        }
        WriteFile(fileName, nlohmann::json{{"items", items}}.dump());
    }

    // Boots with `stored` as the stored language and runs the first frame, so every Start has run.
    void Start(SystemLanguage stored = SystemLanguage::English, const std::filesystem::path& folder = {}) {
        Boot(1, [&](EngineConfig& c) {
            c.device.readOnlyDataFolder = folder.empty() ? readOnlyFolder : folder;
        });
        engine().prefs.SetInt(GameDataController::firstOpenKey, 1);
        engine().prefs.SetInt(GameDataController::languageKey, static_cast<std::int32_t>(stored));
        LoadScene("Start");
        StepFrames(1);
        ASSERT_NE(LocalizationManager::instance, nullptr);
    }

    LocalizationManager& Manager() { return *LocalizationManager::instance; }
    Text& Label() { return *engine().Find("Label")->GetComponent<Text>(); }

    // Every logged line so far, oldest first.
    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (const auto& event : TraceEvents("log")) {
            lines.push_back(event.value("text", ""));
        }
        return lines;
    }

    std::filesystem::path readOnlyFolder;
    bool withLabel = false;
    bool labelFirst = false;
    std::string labelKey = "play";

private:
    void BuildStartScene(Scene& scene) {
        scene.CreateObject("GameDataController").AddComponent<GameDataController>();
        if (withLabel && labelFirst) {
            BuildLabel(scene);
        }
        scene.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
        if (withLabel && !labelFirst) {
            BuildLabel(scene);
        }
    }
    void BuildLabel(Scene& scene) {
        GameObject& label = scene.CreateObject("Label");
        label.AddComponent<Text>().text = "from the scene";
        label.AddComponent<LocalizedText>().key = labelKey;
    }
};

}  // namespace rr::test
