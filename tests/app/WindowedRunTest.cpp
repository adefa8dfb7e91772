// Runs the game in a real window under a virtual X server and checks the picture it draws, and
// starts it where there is no display at all.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/support/GameFixture.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    }
    // Share of pixels in the box (top-left origin) for which `test` holds.
    template <typename F>
    double Share(int x0, int y0, int x1, int y1, F test) const {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                hits += test(At(x, y)) ? 1 : 0;
                ++all;
            }
        }
        return all > 0 ? static_cast<double>(hits) / all : 0.0;
    }
};

bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

TEST(WindowedRunTest, DemoSceneDrawsItsSpriteAndJapaneseTextWhereTheScenePutThem) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (the set-up script installs it)";
    }
    auto folder = MakeTempFolder("rr-window");
    auto shot = folder / "demo.png";
    // The player answers the consent prompt; the splash then loads the packages and opens the demo.
    std::ofstream(folder / "consent.txt") << "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
                                             "0.6 click Canvas/AdConsentPanel/Card/OkButton\n";
    std::string command =
        LeakCheckedEnvironment() + "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " +
        std::string(RR_BINARY) + " --scene Demo --size 540x960 --frames 400 --screenshot-at 4.0 " +
        shot.string() + " --script " + (folder / "consent.txt").string() + " --data-dir " +
        (folder / "data").string() + " > " + (folder / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    ASSERT_TRUE(std::filesystem::exists(shot));

    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &p.width, &p.height, &channels, 4);
    ASSERT_NE(data, nullptr);
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    // The scene's clear colour (0.12, 0.42, 0.55) fills what nothing covers.
    auto background = [](const unsigned char* c) {
        return std::abs(c[0] - 31) < 6 && std::abs(c[1] - 107) < 6 && std::abs(c[2] - 140) < 6;
    };
    EXPECT_GT(p.Share(0, 440, 60, 520, background), 0.95) << "an empty corner shows the background";
    EXPECT_LT(p.Share(0, 0, p.width, p.height, background), 0.9) << "the picture is not blank";
    // The fish stands at world (-1.4, 1): pixel (136, 384), about 130 pixels wide.
    EXPECT_GT(p.Share(111, 359, 161, 409, [&](const unsigned char* c) { return !background(c); }), 0.5)
        << "the fish sprite is where the scene put it";
    // The Japanese line is centred at 82 % of the height: rows 150..196, white glyphs.
    auto white = [](const unsigned char* c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; };
    EXPECT_GT(p.Share(60, 150, 480, 196, white), 0.04) << "the Japanese text is drawn there";
    EXPECT_LT(p.Share(60, 204, 480, 226, white), 0.01) << "and not in the gap below it";
    std::filesystem::remove_all(folder);
}

// Without a sound device the sound library's own complaints stay off the terminal; the game says
// it once.
TEST(WindowedRunTest, WithoutSoundTheGameSaysSoInOneLine) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (the set-up script installs it)";
    }
    auto folder = MakeTempFolder("rr-window");
    std::string command = LeakCheckedEnvironment() +
                          "SDL_AUDIODRIVER=alsa AUDIODEV=rr-no-such-device xvfb-run -a " +
                          std::string(RR_BINARY) + " --frames 20 --data-dir " + (folder / "data").string() +
                          " > " + (folder / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(folder / "out.txt");
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
    EXPECT_NE(out.find("No sound"), std::string::npos) << out;
    std::filesystem::remove_all(folder);
}

// With neither an X nor a Wayland display SDL would pick a driver that shows nothing, and the game
// would play unseen holding its data folder. It says why it stops before it takes the folder; the
// window-less drivers still run when SDL_VIDEODRIVER asks for them by name.
TEST(WindowedRunTest, WithNoDisplayTheGameStopsBeforeTouchingItsDataUnlessADriverIsAskedFor) {
    struct Case {
        const char* videoDriver;  // SDL_VIDEODRIVER, or unset
        int exitCode;
    };
    const Case cases[] = {{nullptr, 1}, {"offscreen", 0}, {"x11,Offscreen", 0}, {"dummy", 0}};
    auto folder = MakeTempFolder("rr-no-display");
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoDriver != nullptr ? c.videoDriver : "unset");
        const auto data = folder / ("data" + std::to_string(run++));
        std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + LeakCheckedEnvironment() +
                          "SDL_AUDIODRIVER=dummy ";
        if (c.videoDriver != nullptr) {
            env += std::string("SDL_VIDEODRIVER=") + c.videoDriver + " ";
        }
        CommandResult r = RunCommand(env + RR_BINARY + " --frames 20 --data-dir " + data.string());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        if (c.exitCode == 1) {
            EXPECT_NE(r.out.find("Rillrunner cannot open its window, as it finds no screen to show it on: is "
                                 "there a display?"),
                      std::string::npos)
                << r.out;
            EXPECT_TRUE(!std::filesystem::exists(data) || std::filesystem::is_empty(data))
                << "no lock, no preferences, no log";
        } else {
            EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
