/*
 * Plays the server side of a test's web requests on the loopback address. The constructor binds
 * and listens before it starts its one thread, so a client can connect as soon as construction
 * returns. That thread polls for connections, counts each one it accepts, and either answers and
 * closes it or keeps it open unanswered. The destructor raises a flag, joins the thread and only
 * then closes the descriptors the thread was using.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace rr::test {

namespace {

// `port` 0 takes a free one; the one bound is written back.
int BoundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int reuse = 1;
    // Lets a fixed port be bound again while old connections on it are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("LocalHttpServer: cannot bind 127.0.0.1");
    }
    socklen_t length = sizeof address;
    // With port 0 the kernel picks the number during bind, so it has to be asked for afterwards.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Mode mode, int status, int fixedPort)
    : mode(mode), status(status), port(fixedPort) {
    listener = BoundSocket(port);
    listen(listener, 8);
    thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping = true;
    thread.join();
    for (int fd : heldOpen) {
        close(fd);
    }
    close(listener);
}

int LocalHttpServer::ClosedPort() {
    int port = 0;
    close(BoundSocket(port));
    return port;
}

void LocalHttpServer::Serve() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        // The 20 ms limit lets the loop notice `stopping`; a plain blocking accept would leave the
        // destructor stuck in its join.
        if (poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        int client = accept(listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const int number = ++connections;
        if (mode == Mode::Silent) {
            // Needs no lock: the destructor reads this list only after the join.
            heldOpen.push_back(client);
            continue;
        }
        Answer(client, mode == Mode::FailFirst && number == 1 ? 503 : status);
        close(client);
    }
}

void LocalHttpServer::Answer(int client, int withStatus) const {
    // Reads the request head (a GET has no body), then answers and closes.
    std::string request;
    char buffer[1024];
    // The head may arrive in several pieces, so it is gathered until the blank line that ends it.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 2000) <= 0) {
            return;
        }
        ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string body = "ok";
    std::string response = "HTTP/1.1 " + std::to_string(withStatus) +
                           " Status\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n" + body;
    [[maybe_unused]] ssize_t sent = write(client, response.data(), response.size());
}

}  // namespace rr::test
