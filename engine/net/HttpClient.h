#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

    Method method = Method::Get;
    std::string url;
    std::string body;  // sent as is with a POST
    std::string contentType = kFormContentType;
    std::chrono::milliseconds timeout = kDefaultTimeout;  // the whole exchange, connection included
    std::size_t maxAnswerSize = 0;  // a larger answer fails; 0 (or more than the client allows) is the client's limit
};

struct HttpResponse {
    long status = 0;    // the server's status code; 0 when no answer came
    std::string body;   // the answer's bytes
    std::string error;  // why the exchange failed; empty when an answer came whole
    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

// Asynchronous HTTP over one worker thread. Every request ends exactly once in a response, an answer or a
// failure, which poll() hands to the request's handler on the thread that calls it (the frame loop's),
// never inside the sending call. HTTPS peers and host names are verified.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Handler = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t kDefaultMaxAnswerSize = std::size_t{8} * 1024 * 1024;

    static HttpClient& instance();

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();  // ends open transfers; their handlers are dropped uncalled

    // A URL without a host (an empty server setting) fails at the next poll() without touching the network.
    RequestId send(HttpRequest request, Handler handler);
    RequestId get(const std::string& url, Handler handler);
    RequestId postForm(const std::string& url, const std::map<std::string, std::string>& fields, Handler handler);

    // The handler of that request is dropped and never called.
    void cancel(RequestId id);
    // Delivers what has finished since the last call; answers the number of handlers called.
    std::size_t poll();
    std::size_t pending() const { return mHandlers.size(); }

    // Answers larger than this fail, whatever a request allows.
    void setMaxAnswerSize(std::size_t bytes);

    // "a=1&b=x%20y": each key and value percent-encoded.
    static std::string formEncode(const std::map<std::string, std::string>& fields);

private:
    struct Finished {
        RequestId id;
        HttpResponse response;
    };
    struct Transfer;

    void run();
    void finish(Transfer& transfer, int result);

    void* mMulti = nullptr;  // the worker's transfers; the wake-up call is the only use from another thread
    std::thread mWorker;

    std::mutex mMutex;  // guards everything below it
    std::deque<std::pair<RequestId, HttpRequest>> mQueued;
    std::vector<Finished> mFinished;
    std::size_t mMaxAnswerSize = kDefaultMaxAnswerSize;
    bool mStopping = false;

    // Owned by the polling thread alone, so that handlers are made, called and destroyed there.
    RequestId mNextId = 1;
    std::unordered_map<RequestId, Handler> mHandlers;
};

}  // namespace engine
