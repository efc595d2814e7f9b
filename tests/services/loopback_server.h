#pragma once
// An HTTP server on 127.0.0.1 at a free port, serving on its own thread for one test.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

struct SeenRequest {
    std::string method;
    std::string target;  // path and query exactly as sent
    std::string path;
    httplib::Params params;
    std::string content_type;
    std::string body;
};

class LoopbackServer {
public:
    // Register handlers on server() first, then start().
    httplib::Server& server() { return server_; }

    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from here on, so requests sent before the thread runs just queue.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost and leave the thread serving forever.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void remember(const httplib::Request& req) {
        std::lock_guard lock(mu_);
        seen_.push_back({req.method, req.target, req.path, req.params, req.get_header_value("Content-Type"), req.body});
    }
    std::vector<SeenRequest> seen() const {
        std::lock_guard lock(mu_);
        return seen_;
    }

    // Handlers that stall wait on this, so a test never waits for them to run out.
    void stall(std::chrono::milliseconds longest) const {
        const auto until = std::chrono::steady_clock::now() + longest;
        while (!released_.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void release() { released_.store(true); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mu_;
    std::vector<SeenRequest> seen_;
    std::atomic<bool> released_{false};
};

// A loopback port that refuses connections: bound but never listening, so no other test can take it.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            socklen_t len = sizeof addr;
            if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) port_ = ntohs(addr.sin_port);
        }
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = -1;
};

}  // namespace testing_support
