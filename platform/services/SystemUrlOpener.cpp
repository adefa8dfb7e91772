// Desktop opener (see SystemUrlOpener.h).
#include "platform/services/SystemUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

extern char** environ;

namespace rr {

SystemUrlOpener::SystemUrlOpener(Log& log, Trace& trace, std::string program, Spawner spawner)
    : UrlOpener(log, trace), program(std::move(program)), spawner(std::move(spawner)) {}

// Openers still running are not waited for, so quitting is not held up.
SystemUrlOpener::~SystemUrlOpener() {
    ReapFinished();
}

bool SystemUrlOpener::Launch(const std::string& target) {
    ReapFinished();
    std::vector<std::string> argv{program, target};
    std::string error;
    // A spawner given to the constructor replaces the real start entirely; its result is observed
    // and logged in the same way.
    bool started = spawner ? spawner(argv, error) : Spawn(argv, error);
    if (launchObserver) {
        launchObserver(started, error);
    }
    if (!started) {
        log.Warning("links: cannot start " + program + ": " + error);
    }
    return started;
}

bool SystemUrlOpener::Spawn(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Nor keep anything else the game holds open: its trace and log (writable), sockets, fonts, the
    // music. Libraries open some of them without close-on-exec, so the child closes all but its
    // standard output and error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int result = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    children.push_back(pid);
    return true;
}

void SystemUrlOpener::ReapFinished() {
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 for a child still running, which stays listed for the next pass.
        // ECHILD means there is no such child left to wait for, so its entry is dropped as well.
        pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace rr
