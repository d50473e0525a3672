#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"

// A real HTTP server on the loopback address, run on its own thread.
class LoopbackServer {
public:
    LoopbackServer() {
        // One request a connection, so that stopping never waits for an idle connection to time out.
        mServer.set_keep_alive_max_count(1);
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        mServer.stop();
        mThread.join();
    }
    httplib::Server& server() { return mServer; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort); }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
};

// Polls as the frame loop does until `done` holds or the deadline passes; answers whether it held. Against a
// server that holds its answer, this returning at all shows that a poll never waits for the network.
inline bool pollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + deadline;
    while (!done()) {
        if (Clock::now() > end) return false;
        engine::HttpClient::instance().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Polls until nothing is pending on the client.
inline bool drainRequests() {
    return pollUntil([] { return engine::HttpClient::instance().pending() == 0; });
}
