// The README and the man page are what a player and a packager read first; every option the game
// takes must be in both, and neither may list one it no longer takes.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace rr::test {
namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(RR_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every "--name" at the start of a listed option line.
std::set<std::string> ListedOptions(const std::string& text, const std::regex& line) {
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

// The README's command-line block: from "rillrunner [options]" to the closing fence.
std::string ReadmeOptionsBlock(const std::string& readme) {
    auto start = readme.find("rillrunner [options]\n");
    if (start == std::string::npos) {
        return {};
    }
    return readme.substr(start, readme.find("```", start) - start);
}

TEST(DocsTest, TheReadmeAndTheManPageListExactlyTheOptionsTheGameTakes) {
    const std::regex helpLine(R"(\n  (--[a-z-]+))");
    std::set<std::string> options = ListedOptions(OptionsHelp(), helpLine);
    ASSERT_GT(options.size(), 10U);

    std::string manPage = ReadSource("content/desktop/rillrunner.6");
    ASSERT_FALSE(manPage.empty());
    // Man page options are ".B \-\-name" or ".BI \-\-name " lines after a ".TP".
    std::set<std::string> inManPage;
    const std::regex manLine(R"(\.TP\n\.BI? ((?:\\-)+[a-z\\-]+))");
    for (std::string name : ListedOptions(manPage, manLine)) {
        name = std::regex_replace(name, std::regex(R"(\\-)"), "-");
        inManPage.insert(name);
    }
    EXPECT_EQ(inManPage, options);

    std::string readmeBlock = ReadmeOptionsBlock(ReadSource("README.md"));
    ASSERT_FALSE(readmeBlock.empty());
    EXPECT_EQ(ListedOptions(readmeBlock, helpLine), options);
}

}  // namespace
}  // namespace rr::test
