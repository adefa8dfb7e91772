#include "platform/device/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace rr {

namespace {

volatile std::sig_atomic_t requested = 0;

void OnSignal(int) {
    requested = 1;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next one takes the default action, so a game stuck while quitting still dies.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool QuitSignals::Requested() {
    return requested != 0;
}

void QuitSignals::Clear() {
    requested = 0;
}

}  // namespace rr
