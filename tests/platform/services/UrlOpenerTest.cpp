// The system opener: which addresses reach it, and that what reaches it is a plain argument vector
// for the opener program, never a shell command line.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ScriptedUrlOpener.h"
#include "platform/services/SystemUrlOpener.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Boots the game for its log and trace, which the openers write to; TraceEvents then reads back
// the open_url events.
class UrlOpenerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // Builds an opener whose spawn step records the argument vector and reports success instead of
    // starting a program. The callback holds this, so the opener must not outlive the fixture.
    SystemUrlOpener MakeOpener() {
        return SystemUrlOpener(engine().log, engine().trace, "xdg-open",
                               [this](const std::vector<std::string>& argv, std::string&) {
                                   spawned.push_back(argv);
                                   return true;
                               });
    }
    // One argument vector for each program that would have been started; staying empty proves that
    // a refused address got no further than the check.
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(UrlOpenerTest, RefusesEverythingButPlainWebAddressesAndStartsNothingForThem) {
    // The order matters: the entry at index 19, counted from 0, is the one with a newline, and it
    // is looked up by that index below. The last entry is 21 characters of prefix plus
    // kMaxAddressLength letters, so it is over the limit by 21.
    const std::string refused[] = {
        "file:///etc/passwd",
        "FILE:///home",
        "javascript:alert(1)",
        "data:text/html,<b>hi</b>",
        "ftp://example.test/x",
        "www.example.test",
        "",
        "http://",
        "https://-oProxyCommand=x",
        "https://example.test/a b",
        "https://example.test/;rm -rf ~",
        "https://example.test/$(id)",
        "https://example.test/`id`",
        "https://example.test/a|b",
        "https://example.test/a&b",
        "https://example.test/a>b",
        "https://example.test/\"x\"",
        "https://example.test/'x'",
        "https://example.test/a\\b",
        std::string("https://example.test/a\nb"),
        std::string("https://example.test/a\x01z"),
        std::string("https://example.test/caf\xc3\xa9"),
        "https://example.test/" + std::string(UrlOpener::kMaxAddressLength, 'a'),
    };
    SystemUrlOpener opener = MakeOpener();
    for (const std::string& address : refused) {
        SCOPED_TRACE(UrlOpener::Printable(address));
        // Asks the rule directly and then through the opener, so the two can't drift apart.
        EXPECT_FALSE(UrlOpener::RefusalReason(address).empty());
        EXPECT_FALSE(opener.OpenAddress(address));
    }
    EXPECT_TRUE(spawned.empty());
    auto traced = TraceEvents("open_url");
    // A refusal is traced as well, one event for each address, the empty one included.
    ASSERT_EQ(traced.size(), std::size(refused));
    for (const auto& line : traced) {
        EXPECT_FALSE(line["allowed"].get<bool>());
    }
    // Control characters reach neither the log nor the trace as they are.
    EXPECT_EQ(traced[19]["address"], "https://example.test/a\\x0ab");
}

TEST_F(UrlOpenerTest, HandsAWebAddressToTheOpenerAsOneArgument) {
    // These cover an upper-case scheme, a port, a fragment, a query and percent escapes. All must
    // arrive unchanged, so the scheme isn't put into lower case either.
    const std::string allowed[] = {
        "https://rillrunner.net/store?hl=en",
        "HTTP://example.test:8080/path/x.html#top",
        "https://example.test/search?q=a%20b~c",
    };
    SystemUrlOpener opener = MakeOpener();
    for (const std::string& address : allowed) {
        EXPECT_TRUE(opener.OpenAddress(address)) << address;
    }
    ASSERT_EQ(spawned.size(), std::size(allowed));
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        // Exactly two elements: the program, then the whole address, with nothing split off or
        // quoted.
        EXPECT_EQ(spawned[i], (std::vector<std::string>{"xdg-open", allowed[i]}));
    }
    auto traced = TraceEvents("open_url");
    ASSERT_EQ(traced.size(), std::size(allowed));
    EXPECT_EQ(traced[0]["address"], allowed[0]);
    EXPECT_TRUE(traced[0]["allowed"].get<bool>());
}

// Of the three calls only the first starts a program; a relative path and a missing folder are
// both turned down before the spawn.
TEST_F(UrlOpenerTest, OpensOnlyExistingAbsoluteFolders) {
    SystemUrlOpener opener = MakeOpener();
    EXPECT_TRUE(opener.OpenFolder(dataDir));
    EXPECT_FALSE(opener.OpenFolder("relative/folder"));
    EXPECT_FALSE(opener.OpenFolder(dataDir / "missing"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", dataDir.string()}));
}

TEST_F(UrlOpenerTest, TheRealSpawnPassesTheAddressUntouchedByAnyShell) {
    // A stand-in opener that writes each argument it gets on a line of its own.
    std::filesystem::path program = dataDir / "fake-opener";
    std::filesystem::path received = dataDir / "received.txt";
    {
        // The inner scope closes the script before it is run: its text must be written out, and
        // Linux refuses to execute a file still open for writing.
        std::ofstream script(program);
        // The script writes to a .part file and renames it when done, so once received.txt exists
        // it is complete and the wait below can't read half of it.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << received.string()
               << ".part'\n"
               << "mv '" << received.string() << ".part' '" << received.string() << "'\n";
    }
    // Without the execute permission the script couldn't be started as a program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    {
        SystemUrlOpener opener(engine().log, engine().trace, program.string());
        ASSERT_TRUE(opener.OpenAddress("https://example.test/~x?q=1#top"));
        // The opener runs on its own, so its result is polled for: at most 500 waits of 10 ms,
        // about 5 s, and normally far fewer.
        for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(received);
    std::stringstream text;
    text << in.rdbuf();
    // One argument gives one line. Had a shell expanded or split the address, the text would
    // differ or take up more lines.
    EXPECT_EQ(text.str(), "https://example.test/~x?q=1#top\n");
    // A program that is not there is a logged failure, not a crash.
    SystemUrlOpener missing(engine().log, engine().trace, (dataDir / "no-such-opener").string());
    EXPECT_FALSE(missing.OpenAddress("https://example.test/"));
}

// The opener is another program: it gets none of the game's files, neither those the game opens (the
// trace, the log) nor those a library opened without close-on-exec.
TEST_F(UrlOpenerTest, TheOpenerInheritsNoneOfTheGamesFiles) {
    const std::filesystem::path program = dataDir / "fd-lister";
    const std::filesystem::path received = dataDir / "fds.txt";
    {
        std::ofstream script(program);
        // In the script $$ is the shell's own process id, so the loop lists the descriptors the
        // started program holds and prints the file behind each.
        script << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > '" << received.string()
               << ".part'\nmv '" << received.string() << ".part' '" << received.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::filesystem::path held = dataDir / "held-by-a-library";
    // Opened without O_CLOEXEC on purpose: this descriptor would survive an exec unless the
    // opener's spawn deals with it.
    const int leaky = ::open(held.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(leaky, 0);
    {
        SystemUrlOpener opener(engine().log, engine().trace, program.string());
        ASSERT_TRUE(opener.OpenAddress("https://example.test/"));
        for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::close(leaky);
    std::ifstream in(received);
    ASSERT_TRUE(in.is_open());
    std::vector<std::string> open;
    for (std::string line; std::getline(in, line);) {
        open.push_back(line);
    }
    // An empty list would let the counts below pass without having checked anything.
    EXPECT_FALSE(open.empty());
    for (const std::filesystem::path& file : {held, tracePath, dataDir / "rillrunner.log"}) {
        EXPECT_EQ(std::count(open.begin(), open.end(), file.string()), 0) << file;
    }
}

// The script-facing opener applies the same refusal, then keeps addresses and folders in one list
// in the order they were opened.
TEST_F(UrlOpenerTest, TheScriptedOpenerRecordsOnlyWhatItAllowed) {
    ScriptedUrlOpener opener(engine().log, engine().trace);
    opener.OpenAddress("javascript:alert(1)");
    opener.OpenAddress("https://example.test/");
    opener.OpenFolder(dataDir);
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.test/", dataDir.string()}));
}

}  // namespace
}  // namespace rr::test
