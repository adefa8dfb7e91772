// Installs the build into a staging folder, as a package build would, and plays the installed game
// from there with no build tree around it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// Asks the shell whether it can find the tool, discarding the answer's text and keeping only the
// status. The name goes into the command unquoted, so pass plain tool names.
bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) == 0;
}

// Gives each test its own staged installation, with usr pointing at the installed tree. If the
// install fails, the fatal assertion in SetUp keeps the test body from running, while TearDown
// still removes the folder.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("rr-install");
        // The executable sits one directory below the build root, so two steps up from its path
        // give the folder that cmake --install expects.
        fs::path build = fs::path(RR_BINARY).parent_path().parent_path();
        // DESTDIR is put in front of the prefix, so files meant for /usr land in stage/usr and the
        // machine's own /usr is left alone.
        CommandResult r = RunCommand("DESTDIR=" + (folder / "stage").string() + " cmake --install " +
                                     build.string() + " --prefix /usr");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        usr = folder / "stage" / "usr";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path usr;
};

TEST_F(InstallTest, TheInstalledGameFindsItsDataAndPlaysWithoutTheBuildTree) {
    for (const char* file :
         {"games/rillrunner", "share/rillrunner/AssetBundles/Android/characters",
          "share/rillrunner/Fonts/DejaVuSans.ttf", "share/applications/net.rillrunner.Rillrunner.desktop",
          "share/metainfo/net.rillrunner.Rillrunner.metainfo.xml",
          "share/icons/hicolor/scalable/apps/net.rillrunner.Rillrunner.svg",
          "share/icons/hicolor/48x48/apps/net.rillrunner.Rillrunner.png", "share/man/man6/rillrunner.6.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    }
    // Moved away from where it was installed, the tree still finds its data beside the program.
    fs::rename(folder / "stage", folder / "moved");
    // usr still names the place before the move, so the path is built anew.
    fs::path game = folder / "moved" / "usr" / "games" / "rillrunner";
    fs::path trace = folder / "trace.jsonl";
    // With XDG_DATA_DIRS pointing nowhere, a copy of the game installed on this machine cannot
    // supply the data instead.
    CommandResult r = RunCommand("XDG_DATA_DIRS=/nonexistent " + game.string() +
                                 " --headless --autoplay --scene Game --frames 900 --seed 4 --data-dir " +
                                 (folder / "saves").string() + " --trace " + trace.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(trace);
    int packages = 0;
    int texts = 0;
    bool run = false;
    for (std::string line; std::getline(in, line);) {
        packages += line.find(R"("ev":"package")") != std::string::npos ? 1 : 0;
        if (line.find(R"("ev":"language")") != std::string::npos) {
            // The key with its quotes and colon is 8 characters long, so the number starts right
            // after it: "texts":52 gives 52. A later language event replaces the value.
            texts = std::stoi(line.substr(line.find(R"("texts":)") + 8));
        }
        run = run || line.find(R"("ev":"score")") != std::string::npos;
    }
    // An exact count, so it must change when the game loads more or fewer packages in such a run.
    EXPECT_EQ(packages, 9);
    EXPECT_GT(texts, 40);
    EXPECT_TRUE(run) << "a run was played and scored";
}

TEST_F(InstallTest, WithoutItsDataTheGameSaysWhereItLookedAndFails) {
    // Only the executable is copied, so it has neither a data folder beside it nor the installed
    // share tree around it.
    fs::copy_file(usr / "games" / "rillrunner", folder / "rillrunner");
    CommandResult r =
        RunCommand("XDG_DATA_DIRS=" + (folder / "nowhere").string() + " " + (folder / "rillrunner").string() +
                   " --headless --frames 10 --data-dir " + (folder / "saves").string());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("cannot find the game's data"), std::string::npos) << r.out;
    // The message must name the folder searched, which is the XDG_DATA_DIRS entry with
    // "rillrunner" appended.
    EXPECT_NE(r.out.find((folder / "nowhere" / "rillrunner").string()), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(folder / "saves")) << "nothing written";
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoAreValid) {
    if (!Have("desktop-file-validate") || !Have("appstreamcli")) {
        GTEST_SKIP()
            << "desktop-file-utils and appstream are not installed (the set-up script installs them)";
    }
    CommandResult desktop = RunCommand(
        "desktop-file-validate " + (usr / "share/applications/net.rillrunner.Rillrunner.desktop").string());
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out;
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_TRUE(desktop.out.empty()) << desktop.out;
    // --no-net leaves out the checks that fetch remote addresses, so the result does not depend on
    // a connection.
    CommandResult meta = RunCommand("appstreamcli validate --no-net " +
                                    (usr / "share/metainfo/net.rillrunner.Rillrunner.metainfo.xml").string());
    EXPECT_EQ(meta.exitCode, 0) << meta.out;
}

TEST_F(InstallTest, TheDebianPackageDependsOnWhatTheGameLinksAndLintianFindsNoError) {
    if (!Have("cpack") || !Have("dpkg-shlibdeps")) {
        GTEST_SKIP() << "cpack or dpkg-dev is not installed";
    }
    fs::path build = fs::path(RR_BINARY).parent_path().parent_path();
    CommandResult made =
        RunCommand("cd " + build.string() + " && cpack -G DEB -B " + (folder / "deb").string());
    ASSERT_EQ(made.exitCode, 0) << made.out;
    // The name holds the version and the architecture, so this test expects an amd64 build of
    // 0.1.0.
    fs::path deb = folder / "deb" / "rillrunner_0.1.0_amd64.deb";
    ASSERT_TRUE(fs::exists(deb)) << made.out;
    // Asked for more than one field, dpkg-deb prints each with its name, which is why "Section:
    // games" can be searched for below.
    CommandResult depends = RunCommand("dpkg-deb -f " + deb.string() + " Depends Section");
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsqlite3-0", "libfontconfig1"}) {
        EXPECT_NE(depends.out.find(package), std::string::npos) << depends.out;
    }
    EXPECT_NE(depends.out.find("Section: games"), std::string::npos) << depends.out;
    if (!Have("lintian")) {
        // Skipping this late does not hide a failure in the checks already made above.
        GTEST_SKIP() << "lintian is not installed (the set-up script installs it)";
    }
    CommandResult lint = RunCommand("lintian " + deb.string());
    // An error line starts with "E: ". This search needs a newline before it and so misses the
    // very first line, which the next check covers by looking at position 0 alone. Warnings are
    // let through.
    EXPECT_EQ(lint.out.find("\nE: "), std::string::npos) << lint.out;
    EXPECT_NE(lint.out.rfind("E: ", 0), 0u) << lint.out;
}

}  // namespace
}  // namespace rr::test
