#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, `kill`) end the game as closing its window
// does: the frame loop sees the request at the next frame and the session ends in order, so
// reminders are scheduled and a recording is written. The handler only sets a flag (all a signal
// handler may safely do); the backends read it in BeginFrame. A second signal of the same kind, while
// the first is still being handled, ends the process at once, as it would have without the game.

namespace rr {

class QuitSignals {
public:
    static void Install();
    static bool Requested();
    // Forgets a request (tests that raise a signal in the test process).
    static void Clear();
};

}  // namespace rr
