#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "app/DataFolderLock.h"
#include "app/Version.h"
#include "platform/replay/RecordingFile.h"
#include "tests/support/BuiltData.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

using RunResult = CommandResult;

RunResult RunGame(const std::string& args) {
    // The arguments are joined without quoting, so no path or value in them may contain a space.
    return RunCommand(std::string(RR_BINARY) + " " + args);
}

// A file that cannot be opened gives an empty string rather than an error, so callers have to
// check for emptiness where it matters.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("rr-run"); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game reads it. Its times are in seconds, or in frames after an '@'.
    std::ofstream(Path("s.txt")) << "# taps and keys\n0.5 tap 0.2 0.5\n@90 key back\n2 pause\n2.5 resume\n";
    for (const char* name : {"a", "b"}) {
        // Each run has its own data folder, so the second cannot start from anything the first one
        // saved.
        std::string args = "--headless --seed 1 --frames 600 --script " + Path("s.txt") + " --data-dir " +
                           Path(name) + " --trace " + Path(name) + ".jsonl";
        ASSERT_EQ(RunGame(args).exitCode, 0);
    }
    std::string a = ReadFile(Path("a.jsonl"));
    // Without this check two missing traces would both read as empty and compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(Path("b.jsonl")));
    std::istringstream lines(a);
    std::string first, last, line;
    std::getline(lines, first);
    while (std::getline(lines, line)) {
        last = line;
    }
    EXPECT_EQ(nlohmann::json::parse(last)["ev"], "quit");
    EXPECT_EQ(nlohmann::json::parse(last)["f"], 600);
    EXPECT_NE(a.find(R"("ev":"scene","name":"Splash")"), std::string::npos);
}

TEST_F(HeadlessRunTest, AdLinesReachTheScriptedAdService) {
    // All four commands fall within the run: 60 frames at the headless step of 1/60 s last one
    // second, and the last command comes at 0.4 s.
    std::ofstream(Path("ads.txt")) << "0.1 ad ready\n0.2 ad close-early\n0.3 ad finish\n0.4 ad none\n";
    std::string args = "--headless --seed 1 --frames 60 --script " + Path("ads.txt") + " --data-dir " +
                       Path("data") + " --trace " + Path("ads.jsonl");
    ASSERT_EQ(RunGame(args).exitCode, 0);
    std::string trace = ReadFile(Path("ads.jsonl"));
    // The two searches below expect to find nothing and would pass on an empty trace, so the run
    // must first be shown to have reached its end.
    ASSERT_NE(trace.find(R"("ev":"quit")"), std::string::npos);
    EXPECT_EQ(trace.find("no service answers"), std::string::npos);
    EXPECT_EQ(trace.find("does not take"), std::string::npos);
}

// A refused command line says why in one line, and the game has opened nothing: no preferences and
// no log in the data folder.
TEST_F(HeadlessRunTest, BadInputIsAClearErrorAndExitCodeTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    std::ofstream(Path("bad.txt")) << "0.1 tap 0.5 0.5\n\n0.2 tap 1.5 0.5\n";
    std::ofstream(Path("unknown.txt")) << "@10 jump\n";
    // Twenty nines exceed the largest unsigned 64-bit integer, about 1.8e19, so this covers
    // overflow rather than a malformed number.
    std::ofstream(Path("far.txt")) << "@99999999999999999999 tap 0.5 0.5\n";
    // A directory exists but is no use as a script or as a trace file; it serves both cases below.
    std::filesystem::create_directory(Path("folder"));
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seed", "needs a value"},
        {"--seed abc", "bad value 'abc' for --seed"},
        {"--size 100", "bad value '100' for --size"},
        {"--frames -3", "bad value '-3' for --frames"},
        {"--headless --script " + Path("bad.txt"), "line 3"},
        {"--headless --script " + Path("unknown.txt"), "unknown command 'jump'"},
        {"--headless --script " + Path("missing.txt"), "cannot read the script"},
        {"--headless --frames 30 --script " + Path("folder"), "cannot read the script"},
        {"--headless --frames 30 --script " + Path("far.txt"), "bad frame number '@99999999999999999999'"},
        {"--headless --scene Moon", "unknown scene 'Moon'"},
        {"--headless --trace " + Path("nowhere") + "/t.jsonl", "cannot write the trace file"},
        {"--headless --trace " + Path("folder"), "cannot write the trace file"},
        {"--scene NoSuchScene", "unknown scene 'NoSuchScene'"},
    };
    const std::filesystem::path data = folder / "data";
    for (const Case& c : cases) {
        // The case's arguments come last so that a bare "--seed" has nothing after it to take as
        // its value.
        RunResult r = RunGame("--data-dir " + data.string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " said: " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << " said: " << r.out;
        // An empty data folder is accepted; any entry in it fails the case.
        std::vector<std::string> written;
        if (std::filesystem::exists(data)) {
            for (const auto& entry : std::filesystem::directory_iterator(data)) {
                written.push_back(entry.path().filename().string());
            }
        }
        EXPECT_TRUE(written.empty()) << c.args << " wrote " << (written.empty() ? "" : written.front());
        // Cleared after each case, so that files left by one are not blamed on the next.
        std::filesystem::remove_all(data);
    }
}

TEST_F(HeadlessRunTest, SentToTheBackgroundTheRunComesBackFrozenUnderThePausePanel) {
    struct Case {
        const char* what;
        const char* script;  // after the consent answer; the run opens at about 1.5 s
    };
    const Case cases[] = {
        {"away from the splash on", "0.6 pause\n20 resume\n"},
        {"away during the 3-2-1 after a pause",
         "2 click Canvas/PauseButton\n2.5 click Canvas/ResumePanel/Card/ResumeButton\n3.5 pause\n20 "
         "resume\n"},
    };
    for (const Case& c : cases) {
        std::ofstream(Path("away.txt")) << "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
                                        << "0.5 click Canvas/AdConsentPanel/Card/OkButton\n"
                                        << c.script;
        // The second case must meet the consent prompt on a fresh folder, as the first did, or its
        // opening clicks would have nothing to answer.
        std::filesystem::remove_all(Path("d"));
        // 1500 frames at 1/60 s are 25 seconds, which leaves five after the resume at 20 s.
        std::string args = "--headless --seed 4 --scene Game --frames 1500 --script " + Path("away.txt") +
                           " --data-dir " + Path("d") + " --trace " + Path("away.jsonl");
        ASSERT_EQ(RunGame(args).exitCode, 0) << c.what;
        std::istringstream lines(ReadFile(Path("away.jsonl")));
        bool runOpened = false;
        bool pausePanelAfterReturn = false;
        // Starts at 1, so a trace without any timescale event fails the check for 0 below;
        // otherwise the last value written counts.
        float timeScale = 1.0f;
        int deaths = 0;
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json e = nlohmann::json::parse(line);
            runOpened = runOpened || (e["ev"] == "scene" && e["name"] == "Game");
            deaths += e["ev"] == "death" ? 1 : 0;
            if (e["ev"] == "timescale") {
                timeScale = e["value"].get<float>();
            }
            if (e["ev"] == "panel" && e["name"] == "ResumePanel") {
                // Each ResumePanel event overwrites the result, so the last one decides. It must
                // show the panel active at about 20 s or later: a panel opened by the pause button
                // at 2 s does not count.
                pausePanelAfterReturn = e["active"].get<bool>() && e["t"].get<double>() >= 19.9;
            }
        }
        EXPECT_TRUE(runOpened) << c.what;
        EXPECT_EQ(deaths, 0) << c.what;
        EXPECT_EQ(timeScale, 0.0f) << c.what << ": frozen to the end, five seconds after the return";
        EXPECT_TRUE(pausePanelAfterReturn) << c.what;
    }
}

// The elixir a run picks up is the player's once collected: closing the game mid-run keeps it.
TEST_F(HeadlessRunTest, ClosingTheGameMidRunKeepsTheElixirItPickedUp) {
    // The bot picks up its first elixir at about 18 s; the window is closed at 25 s, mid-run.
    std::ofstream(Path("close.txt")) << "25 quit\n";
    std::string args = "--headless --autoplay --seed 1 --scene Game --frames 3600 --script " +
                       Path("close.txt") + " --data-dir " + Path("d") + " --trace " + Path("close.jsonl");
    ASSERT_EQ(RunGame(args).exitCode, 0);
    std::istringstream lines(ReadFile(Path("close.jsonl")));
    int collected = 0;
    int deaths = 0;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        collected += e["ev"] == "collect" ? e["value"].get<int>() : 0;
        deaths += e["ev"] == "death" ? 1 : 0;
    }
    ASSERT_GT(collected, 0);
    ASSERT_EQ(deaths, 0) << "closed while the run went on";
    RunResult prefs = RunGame("--print-prefs --data-dir " + Path("d"));
    ASSERT_EQ(prefs.exitCode, 0) << prefs.out;
    EXPECT_EQ(nlohmann::json::parse(prefs.out)["Elixir"], collected);
}

// A damaged package ends the run with a failure status (and its log line) instead of 0.
TEST_F(HeadlessRunTest, ADamagedPackageEndsTheRunWithAFailureStatus) {
    const std::filesystem::path binary = BinaryWithOwnData(folder / "game");
    const std::filesystem::path title = folder / "game" / "data" / "AssetBundles" / "Android" / "title";
    // Half the file is kept, so the package is still found and opened but ends too early.
    std::filesystem::resize_file(title, std::filesystem::file_size(title) / 2);
    std::ofstream(Path("consent.txt")) << "0.2 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
                                          "0.4 click Canvas/AdConsentPanel/Card/OkButton\n";
    RunResult r = RunCommand(binary.string() + " --headless --frames 600 --script " + Path("consent.txt") +
                             " --data-dir " + Path("d"));
    // The exact failure status is left open, but it must not be 2, which would mean the command
    // line was refused before the package was reached.
    EXPECT_NE(r.exitCode, 0) << r.out;
    EXPECT_NE(r.exitCode, 2) << "not bad input";
    EXPECT_NE(r.out.find("Failed to load Asset Bundle"), std::string::npos) << r.out;
}

TEST_F(HeadlessRunTest, HelpListsEveryOption) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    // The list is kept by hand: a new option is checked only once it is added here.
    for (const char* option :
         {"--headless", "--seed", "--data-dir", "--size", "--frames", "--script", "--trace", "--device-model",
          "--language", "--clock-offset", "--print-prefs", "--scene", "--autoplay", "--report-memory"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST_F(HeadlessRunTest, ReportMemoryLogsThePeakResidentSetAtExitOnlyWhenAsked) {
    std::string args = "--headless --seed 2 --frames 120 --data-dir " + Path("m");
    RunResult asked = RunGame(args + " --report-memory");
    ASSERT_EQ(asked.exitCode, 0) << asked.out;
    std::size_t at = asked.out.find("Peak resident memory: ");
    ASSERT_NE(at, std::string::npos) << asked.out;
    // std::stol stops at the first character that is not a digit, so "51200 KiB" gives 51200; it
    // throws if no number follows the label.
    long kib = std::stol(asked.out.substr(at + std::string("Peak resident memory: ").size()));
    // More than the executable's first pages, less than any machine holds.
    EXPECT_GT(kib, 4 * 1024);
    // The figures are in KiB, so the bounds are 4 MiB and 64 GiB.
    EXPECT_LT(kib, 64 * 1024 * 1024);
    EXPECT_NE(asked.out.find(" KiB", at), std::string::npos);
    RunResult quiet = RunGame(args);
    EXPECT_EQ(quiet.out.find("Peak resident memory"), std::string::npos);
}

// While a game holds the data folder (this test holds its lock as one would), a second game says so
// and stops before opening any of it; printing the preferences still reads them; once the holder lets
// go, the game plays.
TEST_F(HeadlessRunTest, ASecondGameOnTheSameDataFolderStopsBeforeTouchingIt) {
    std::filesystem::create_directories(Path("held"));
    const std::string args = "--headless --seed 2 --frames 30 --data-dir " + Path("held");
    {
        // The enclosing braces set how long the lock is held: it must be gone before the last run,
        // which needs the folder free.
        DataFolderLock running;
        ASSERT_TRUE(running.Acquire(Path("held")));
        RunResult second = RunGame(args);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.out.find("Rillrunner is already running"), std::string::npos) << second.out;
        // Checked before the --print-prefs run below, so a prefs.db found here could only come
        // from the refused game.
        EXPECT_FALSE(std::filesystem::exists(Path("held") + "/prefs.db"));
        EXPECT_EQ(RunGame("--headless --print-prefs --data-dir " + Path("held")).exitCode, 0);
        DataFolderLock another;
        // POSIX record locks, for one, do not conflict within a single process, so a refusal
        // between two lock objects here cannot be taken for granted.
        EXPECT_FALSE(another.Acquire(Path("held"))) << "the lock is the process's, whichever file opens it";
    }
    RunResult after = RunGame(args);
    EXPECT_EQ(after.exitCode, 0) << after.out;
    // Shows that a normal run does create prefs.db, which gives its absence above a meaning.
    EXPECT_TRUE(std::filesystem::exists(Path("held") + "/prefs.db"));
}

TEST_F(HeadlessRunTest, VersionPrintsTheProjectsVersionAndTouchesNothing) {
    RunResult r = RunGame("--version --data-dir " + Path("v"));
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared, so this string has to change with the project's version, as
    // does the package file name in InstallTest.cpp.
    EXPECT_EQ(r.out, "Rillrunner 0.1.0\n");
    EXPECT_FALSE(std::filesystem::exists(Path("v")));
}

TEST_F(HeadlessRunTest, PrintPrefsPrintsOneJsonObject) {
    RunResult r = RunGame("--headless --print-prefs --data-dir " + Path("p"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::object());
    EXPECT_FALSE(std::filesystem::exists(Path("p"))) << "a folder without saves is not made";
}

// Every file of the folder, with its bytes and its modification time.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = {ReadFile(entry.path()), entry.last_write_time()};
        }
    }
    return files;
}

void Sql(const std::filesystem::path& file, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(db);
}

// Printing reads only, whatever the folder holds: a store the game would reset (no FirstOpen), a
// reminder that fell due while the game was closed. Nothing changes on disk, not even a time.
TEST_F(HeadlessRunTest, PrintPrefsChangesNothingInTheDataFolder) {
    const std::filesystem::path data = Path("p");
    ASSERT_EQ(RunGame("--headless --seed 2 --frames 30 --data-dir " + data.string()).exitCode, 0);
    Sql(data / "prefs.db",
        "DELETE FROM prefs WHERE key = 'FirstOpen'; "
        "INSERT OR REPLACE INTO prefs VALUES ('Elixir', 4321, NULL)");
    Sql(data / "reminders.db", "INSERT OR REPLACE INTO reminders VALUES ('daily_reward', 'T', 'B', 1000)");
    const auto before = Snapshot(data);
    ASSERT_TRUE(before.count((data / "rillrunner.log").string()));

    RunResult r = RunGame("--headless --print-prefs --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const nlohmann::json prefs = nlohmann::json::parse(r.out);
    EXPECT_EQ(prefs.value("Elixir", 0), 4321) << r.out;
    EXPECT_FALSE(prefs.contains("FirstOpen")) << r.out;
    EXPECT_TRUE(Snapshot(data) == before) << "--print-prefs changed the data folder";

    // A damaged store is said to be one, and left where it is for the game to deal with.
    std::ofstream(data / "prefs.db", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    const auto damaged = Snapshot(data);
    RunResult refused = RunGame("--headless --print-prefs --data-dir " + data.string());
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_NE(refused.out.find("prefs.db"), std::string::npos) << refused.out;
    EXPECT_TRUE(Snapshot(data) == damaged) << "--print-prefs moved or changed the damaged store";
}

// Files that would hang the game (a FIFO nobody writes or reads) or feed it without end (a device)
// are refused at once; a --data-dir that cannot be a folder is bad input, not a reason to save
// somewhere else. `timeout -s KILL` turns a hang into a failure.
TEST_F(HeadlessRunTest, FifosDevicesAndUnusableFoldersAreRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(Path("tmp"));
    std::ofstream(Path("file")) << "not a folder";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--script " + Path("fifo"), "cannot read the script"},
        {"--script /dev/zero", "cannot read the script"},
        {"--trace " + Path("fifo"), "cannot write the trace file"},
        {"--record " + Path("fifo"), "cannot write the recording"},
        {"--data-dir " + Path("file"), "cannot use the data folder"},
        {"--data-dir " + Path("fifo"), "cannot use the data folder"},
        {"--data-dir " + Path("file") + "/below", "cannot use the data folder"},
    };
    for (const Case& c : cases) {
        const bool ownFolder = c.args.rfind("--data-dir", 0) == 0;
        RunResult r = RunCommand("TMPDIR=" + Path("tmp") + " timeout -s KILL 20 " + std::string(RR_BINARY) +
                                 " --headless --frames 30 " +
                                 (ownFolder ? "" : "--data-dir " + Path("d") + " ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << " said: " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " said: " << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp"))) << "saved somewhere else instead";
}

// The same for the game's own data: a FIFO package and a language file linked to a device end the
// start with the splash's failure, instead of a hang or a read until memory runs out.
TEST_F(HeadlessRunTest, AFifoPackageOrAnEndlessLanguageFileFailsTheStartInsteadOfHanging) {
    const std::filesystem::path binary = BinaryWithOwnData(folder / "game");
    const std::filesystem::path data = folder / "game" / "data";
    const std::filesystem::path english = data / "Localization" / "lang_en.json";
    std::filesystem::remove(english);
    std::filesystem::create_symlink("/dev/zero", english);
    RunResult language = RunCommand("timeout -s KILL 60 " + binary.string() +
                                    " --headless --language en --frames 120 " + "--data-dir " + Path("d1"));
    EXPECT_EQ(language.exitCode, 0) << language.out;
    EXPECT_NE(language.out.find("lang_en.json cannot be read"), std::string::npos) << language.out;

    const std::filesystem::path title = data / "AssetBundles" / "Android" / "title";
    std::filesystem::remove(title);
    ASSERT_EQ(mkfifo(title.c_str(), 0600), 0);
    std::ofstream(Path("consent.txt")) << "0.2 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
                                          "0.4 click Canvas/AdConsentPanel/Card/OkButton\n";
    RunResult package =
        RunCommand("timeout -s KILL 60 " + binary.string() + " --headless --frames 600 --script " +
                   Path("consent.txt") + " --data-dir " + Path("d2"));
    EXPECT_EQ(package.exitCode, 1) << package.out;
    EXPECT_NE(package.out.find("a FIFO"), std::string::npos) << package.out;
}

// Starts the game with these arguments (its output dropped, TMPDIR set), waits until its trace shows
// the sign-in (its frames have begun) and `lingerMilliseconds` more, sends the signal and returns
// the wait status; a game that does not end within 30 s is killed.
int SignalTheGame(const std::vector<std::string>& args, const std::filesystem::path& trace,
                  const std::filesystem::path& temp, int signal, int lingerMilliseconds = 0) {
    std::vector<char*> argv{const_cast<char*>(RR_BINARY)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        setenv("TMPDIR", temp.c_str(), 1);
        execv(RR_BINARY, argv.data());
        _exit(127);
    }
    for (int i = 0; i < 3000 && ReadFile(trace).find(R"("ev":"signin")") == std::string::npos; ++i) {
        usleep(10'000);
    }
    usleep(static_cast<useconds_t>(lingerMilliseconds) * 1000);
    kill(child, signal);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 3000 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        usleep(done == 0 ? 10'000 : 0);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    return status;
}

// A signal that asks the game to stop (a logout, a closed terminal, kill) ends the session as the
// window's close does: the quit is traced, the reminders are scheduled, the recording is written. A
// replay stopped so removes its temporary folder.
TEST_F(HeadlessRunTest, TermIntAndHupQuitInOrder) {
    const std::filesystem::path temp = folder / "tmp";
    std::filesystem::create_directory(temp);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string name = std::to_string(signal);
        const std::filesystem::path trace = folder / (name + ".jsonl");
        const std::filesystem::path record = folder / (name + ".rrreplay");
        // The first session runs on a while, so that its replay is still playing when signalled.
        const int status =
            SignalTheGame({"--headless", "--seed", "3", "--data-dir", Path(("d" + name).c_str()), "--trace",
                           trace.string(), "--record", record.string()},
                          trace, temp, signal, signal == SIGTERM ? 1500 : 0);
        ASSERT_TRUE(WIFEXITED(status)) << name << (WIFSIGNALED(status) ? " killed the game" : " hung");
        EXPECT_EQ(WEXITSTATUS(status), 0) << name;
        const std::string text = ReadFile(trace);
        EXPECT_NE(text.find(R"("ev":"quit")"), std::string::npos) << name;
        EXPECT_NE(text.find(R"("action":"scheduled")"), std::string::npos) << name;
        EXPECT_TRUE(RecordingFile::Load(record, GameVersion()).ok()) << name;
    }
    const std::filesystem::path replayTrace = folder / "replay.jsonl";
    const int replayed =
        SignalTheGame({"--headless", "--replay", (folder / (std::to_string(SIGTERM) + ".rrreplay")).string(),
                       "--trace", replayTrace.string()},
                      replayTrace, temp, SIGTERM);
    ASSERT_TRUE(WIFEXITED(replayed)) << "the replay was killed";
    EXPECT_NE(ReadFile(replayTrace).find(R"("ev":"quit")"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the replay's folder is left behind";
}

}  // namespace
}  // namespace rr::test
