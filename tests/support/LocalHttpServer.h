#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for tests of the game's web requests: it answers
// every request with the given status; when failing first, the first with 503 and the rest with the
// status; when silent, accepts the connection and never answers.
// Stops and closes every connection when destroyed.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace rr::test {

class LocalHttpServer {
public:
    enum class Mode { Answer, FailFirst, Silent };

    // `fixedPort` 0: a free one; another: that one (a port a test closed and now opens).
    explicit LocalHttpServer(Mode mode, int status = 200, int fixedPort = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int Connections() const { return connections.load(); }

    // A port on 127.0.0.1 that nothing listens on (it was bound for a moment, then closed).
    static int ClosedPort();

private:
    void Serve();
    void Answer(int client, int withStatus) const;

    Mode mode;
    int status;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    std::vector<int> heldOpen;
    std::thread thread;
};

}  // namespace rr::test
