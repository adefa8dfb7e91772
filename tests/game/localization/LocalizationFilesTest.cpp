// The shipped language files: each one holds exactly the keys of keys.txt, every text filled in, and
// the copies in the build's data folder read back through the manager as the sources say.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/localization/LocalizationFixture.h"

namespace rr::test {
namespace {

// Both folders are fixed at compile time through macros: one holds the sources, the other the
// copies made for the build.
const std::filesystem::path kSources = RR_LOCALIZATION_SOURCES_DIR;
const std::filesystem::path kBuilt = RR_LOCALIZATION_DATA_DIR;

// Binary mode keeps line ends and UTF-8 bytes as they are. A file that cannot be opened reads as
// "".
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One key per line in file order. Repeats are kept, because the uniqueness test compares this
// list's length with that of a set.
std::vector<std::string> KeyList() {
    std::vector<std::string> keys;
    std::istringstream in(ReadAll(kSources / "keys.txt"));
    for (std::string line; std::getline(in, line);) {
        // The file is read in binary, so Windows line ends leave a '\r' that would make "play\r" a
        // different key.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            keys.push_back(line);
        }
    }
    return keys;
}

// The file's texts by key; a failure for anything that is not a clean localisation file.
std::map<std::string, std::string> SourceTexts(const std::string& fileName) {
    std::map<std::string, std::string> texts;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // turns into an ordinary test failure.
    const auto root = nlohmann::json::parse(ReadAll(kSources / fileName), nullptr, false);
    // The order matters: operator[] on a const object must not be given a key it lacks, so
    // contains comes first.
    if (root.is_discarded() || !root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        ADD_FAILURE() << fileName << " is not JSON with an \"items\" array";
        return texts;
    }
    for (const auto& item : root["items"]) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
            !item.contains("value") || !item["value"].is_string()) {
            ADD_FAILURE() << fileName << ": item without a string key and value: " << item.dump();
            // Goes on with the next item, so one run reports all the bad items of a file.
            continue;
        }
        const std::string key = item["key"];
        const std::string value = item["value"];
        EXPECT_FALSE(value.empty()) << fileName << ": " << key;
        // The cast is needed because std::isspace is undefined for negative values, which UTF-8
        // bytes can be where char is signed. The empty check guards front and back.
        const bool padded = !value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                                               std::isspace(static_cast<unsigned char>(value.back())));
        EXPECT_FALSE(padded) << fileName << ": " << key;
        // emplace does not overwrite: a repeated key returns false and the first text stays.
        EXPECT_TRUE(texts.emplace(key, value).second) << fileName << " repeats " << key;
    }
    return texts;
}

TEST(LocalizationFiles, KeyListIsUniqueAndHoldsTheKeysTheCodeAsksFor) {
    const auto keys = KeyList();
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    for (const char* named :
         {"adCntdwn", "elixAdd", "elixirLower", "unlockMsg", "allbest", "hscore", "ON", "OFF"}) {
        EXPECT_TRUE(unique.contains(named)) << named;
    }
}

TEST(LocalizationFiles, EveryFileHoldsExactlyTheListedKeysWithTexts) {
    const auto keys = KeyList();
    const std::set<std::string> expected(keys.begin(), keys.end());
    for (const auto& entry : LocalizationManager::languageFiles) {
        std::set<std::string> found;
        // Reading the file through SourceTexts also runs its checks for empty, padded and repeated
        // texts.
        for (const auto& [key, value] : SourceTexts(entry.fileName)) {
            found.insert(key);
        }
        // The difference is taken both ways, on sets because std::set_difference needs sorted
        // input. With a and b expected and b and c found, a is missing and c is extra.
        std::vector<std::string> missing, extra;
        std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                            std::back_inserter(missing));
        std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        EXPECT_TRUE(missing.empty()) << entry.fileName << " lacks " << testing::PrintToString(missing);
        EXPECT_TRUE(extra.empty()) << entry.fileName << " has unlisted " << testing::PrintToString(extra);
    }
}

class LocalizationBuiltFilesTest : public LocalizationFixture {};

TEST_F(LocalizationBuiltFilesTest, TheManagerReadsEveryBuiltFileAsItsSourceSays) {
    // The manager adds "Localization" to the data folder itself, so it is given the parent of the
    // built folder.
    Start(SystemLanguage::English, kBuilt.parent_path());
    for (const auto& entry : LocalizationManager::languageFiles) {
        Manager().ChangeLanguage(entry.language);
        const auto texts = SourceTexts(entry.fileName);
        EXPECT_EQ(Manager().localizedText.size(), texts.size()) << entry.fileName;
        for (const auto& [key, value] : texts) {
            EXPECT_EQ(Manager().GetLocalizedText(key), value) << entry.fileName << ": " << key;
        }
    }
}

}  // namespace
}  // namespace rr::test
