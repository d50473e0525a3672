/*
 * Runs HttpClient against real HTTP and HTTPS servers on the loopback address. Loopback owns a
 * server and the thread it listens on; its routes run on server threads, while the client's
 * handlers are expected on the test's thread, inside poll(). awaitAnswer joins a send to a polling
 * loop with a deadline. The fixture offers routes that answer, fail, stall, send too much or
 * record the request, and one mutex guards the stall flag and the recorded request that they share
 * with the tests.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <optional>
#include <thread>
#include <tuple>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Longer than the server's stall limit, so a client that ignored its time-out would show up with a
// late answer instead of none.
constexpr auto kDeliveryDeadline = 10s;
// Far below kServerStallLimit, so a request to /stall that ends early was ended by the client.
constexpr auto kShortTimeout = 300ms;
constexpr auto kServerStallLimit = 5s;
// 65536 bytes. The two large routes send twice that, 131072.
constexpr std::size_t kMaxAnswer = std::size_t{64} * 1024;

// A real HTTP server on the loopback address, run on its own thread.
template <class Server = httplib::Server>
class Loopback {
public:
    // Hands its arguments to the server's constructor: none for plain HTTP, a certificate and key
    // for SSLServer.
    template <class... Arguments>
    explicit Loopback(Arguments&&... arguments) : mServer(std::forward<Arguments>(arguments)...) {}
    ~Loopback() { stop(); }

    Server& server() { return mServer; }
    // Binding happens on the calling thread, so the port is known before url() needs it. The wait
    // at the end matters for stop(), which has an effect only on a server that is already running;
    // without it the join could hang.
    void start() {
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(1ms);
    }
    void stop() {
        // A server that was not started, or is already stopped, has no joinable thread, so the
        // destructor may call this after an explicit stop().
        if (!mThread.joinable()) return;
        mServer.stop();
        mThread.join();
    }
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(mPort) + path;
    }

private:
    Server mServer;
    int mPort = 0;
    std::thread mThread;
};

// A loopback port with nothing listening on it.
int closedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port asked for is 0 and bind() picks a free one, which getsockname() writes
    // back into address. The socket does not listen and is closed, so connecting to the port is
    // refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), size), 0);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

// Polls as the frame loop does until the request's handler has run.
HttpResponse awaitAnswer(HttpClient& client, const std::function<void(HttpClient::Handler)>& send) {
    // The optional tells "not answered yet" from an answer with empty fields.
    std::optional<HttpResponse> answer;
    send([&](const HttpResponse& response) { answer = response; });
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryDeadline;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    // Records the failure without leaving the function, as gtest's fatal checks need a void one;
    // the caller then gets an empty response to compare.
    if (!answer) ADD_FAILURE() << "no answer within the deadline";
    return answer.value_or(HttpResponse{});
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routes go in before start(), while no server thread reads them.
        auto& routes = mLoopback.server();
        // A kept-alive connection holds one of the server's few threads; the many-request case needs more.
        routes.set_keep_alive_max_count(1);
        routes.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("fine", "text/plain");
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("server trouble", "text/plain");
        });
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mStallMutex);
            // Ends when TearDown sets the flag or when the limit runs out. The predicate covers
            // wake-ups without a cause and a flag set before the wait began.
            mStallEnded.wait_for(lock, kServerStallLimit, [this] { return mStallReleased; });
            response.set_content("late", "text/plain");
        });
        routes.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(2 * kMaxAnswer, 'x'), "text/plain");
        });
        routes.Get("/large-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string piece(1024, 'y');
                // The provider is called again with the number of bytes sent so far: 128 pieces of
                // 1024 reach 131072, then done() ends the body. No length is announced, so the
                // client has to count what arrives.
                if (offset >= 2 * kMaxAnswer) {
                    sink.done();
                } else {
                    sink.write(piece.data(), piece.size());
                }
                return true;
            });
        });
        routes.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            // Runs on a server thread; the posting test takes the same mutex before it reads the
            // copy.
            std::lock_guard lock(mStallMutex);
            mReceived = request;
            response.set_content("received", "text/plain");
        });
        mLoopback.start();
        mClient.setMaxAnswerSize(kMaxAnswer);
    }
    void TearDown() override {
        {
            // Set under the mutex, so a stalled route cannot miss the change between its check and
            // its wait. Without this release, stopping the server would wait out the rest of the
            // stall.
            std::lock_guard lock(mStallMutex);
            mStallReleased = true;
        }
        mStallEnded.notify_all();
    }

    Loopback<> mLoopback;
    HttpClient mClient;  // goes before the server, closing its kept-alive connections
    std::mutex mStallMutex;
    std::condition_variable mStallEnded;
    bool mStallReleased = false;
    httplib::Request mReceived;
};

TEST_F(HttpClientTest, PostsTheFormBodyExactlyAndAnswersOnThePollingThread) {
    // The values hold characters that have a meaning in a form body or an address, as well as
    // quotes, a line break, non-ASCII text and nothing at all, so a missed escape changes what the
    // server parses.
    const std::map<std::string, std::string> fields = {
        {"hash", "a+b=c&d"}, {"info", "名前 100% \"quoted\"\n"}, {"user_id", "0f/1e?2d#"}, {"empty", ""}};
    bool answered = false;
    std::thread::id answeredOn;
    HttpResponse response;
    mClient.postForm(mLoopback.url("/echo"), fields, [&](const HttpResponse& answer) {
        answered = true;
        answeredOn = std::this_thread::get_id();
        response = answer;
    });
    // Time enough for the answer to arrive over loopback. Without a poll() the handler must still
    // not run.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(answered) << "an answer came outside poll()";
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryDeadline;
    while (!answered && std::chrono::steady_clock::now() < deadline) mClient.poll();

    ASSERT_TRUE(answered);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(response.succeeded());
    EXPECT_EQ(response.body, "received");
    std::lock_guard lock(mStallMutex);
    EXPECT_EQ(mReceived.method, "POST");
    // The exact body also pins the empty field, because get_param_value below gives an empty
    // string for an absent field too.
    EXPECT_EQ(mReceived.body, HttpClient::formEncode(fields));
    EXPECT_EQ(mReceived.get_header_value("Content-Type"), HttpRequest::kFormContentType);
    for (const auto& [key, value] : fields) EXPECT_EQ(mReceived.get_param_value(key.c_str()), value) << key;
}

TEST_F(HttpClientTest, EndsEveryRequestInAnAnswerOrAFailure) {
    struct Case {
        const char* label;
        std::string url;
        std::chrono::milliseconds timeout;
        long status;
        // Null when the body is not compared, as for the 404 answer.
        const char* body;
        const char* errorMentions;  // null when an answer is expected
    };
    // A 404 or 500 counts as an answer: error stays empty although succeeded() is false. Status 0
    // marks the requests that ended without one. "onnect" and "rotocol" leave out the first
    // letter, so its case does not matter.
    const Case cases[] = {
        {"answer", mLoopback.url("/ok"), HttpRequest::kDefaultTimeout, 200, "fine", nullptr},
        {"server error", mLoopback.url("/broken"), HttpRequest::kDefaultTimeout, 500, "server trouble", nullptr},
        {"not found", mLoopback.url("/absent"), HttpRequest::kDefaultTimeout, 404, nullptr, nullptr},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/ok", HttpRequest::kDefaultTimeout, 0, "",
         "onnect"},
        {"time-out", mLoopback.url("/stall"), kShortTimeout, 0, "", "within 300 ms"},
        {"oversized", mLoopback.url("/large"), HttpRequest::kDefaultTimeout, 0, "", "larger"},
        {"oversized without a length", mLoopback.url("/large-chunked"), HttpRequest::kDefaultTimeout, 0, "", "larger"},
        {"other protocol", "ftp://127.0.0.1/", HttpRequest::kDefaultTimeout, 0, "", "rotocol"},
    };
    for (const Case& testCase : cases) {
        const auto& [label, url, timeout, status, body, errorMentions] = testCase;
        SCOPED_TRACE(label);
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = awaitAnswer(mClient, [&](HttpClient::Handler handler) {
            HttpRequest request;
            request.url = testCase.url;
            request.timeout = testCase.timeout;
            mClient.send(std::move(request), std::move(handler));
        });
        EXPECT_EQ(response.status, status);
        if (body) {
            EXPECT_EQ(response.body, body);
        }
        EXPECT_EQ(response.succeeded(), status == 200);
        if (errorMentions) {
            EXPECT_NE(response.error.find(errorMentions), std::string::npos) << response.error;
        } else {
            EXPECT_EQ(response.error, "");
        }
        // For the time-out case this shows that the client gave up by itself, since the route
        // would hold the answer for 5 s.
        EXPECT_LT(std::chrono::steady_clock::now() - started, kServerStallLimit);
    }
    // Failed requests have to leave the client's count as well, not just the answered ones.
    EXPECT_EQ(mClient.pending(), 0u);
}

TEST_F(HttpClientTest, ARequestMayLowerTheAnswerLimitButNotRaiseIt) {
    // "fine" is 4 bytes, so a limit of 4 still admits it, while the 14 bytes of "server trouble"
    // are too many. In the last case the request asks for 262144 and the 131072 byte body would
    // fit, but the client's own 65536 still holds.
    const std::tuple<const char*, const char*, std::size_t, bool> cases[] = {
        {"within its own limit", "/ok", 4, true},
        {"over its own limit", "/broken", 4, false},
        {"over the client's limit", "/large", 4 * kMaxAnswer, false},
    };
    for (const auto& [label, path, limit, answered] : cases) {
        SCOPED_TRACE(label);
        const HttpResponse response = awaitAnswer(mClient, [&](HttpClient::Handler handler) {
            HttpRequest request;
            request.url = mLoopback.url(path);
            request.maxAnswerSize = limit;
            mClient.send(std::move(request), std::move(handler));
        });
        EXPECT_EQ(response.error.empty(), answered) << response.error;
        if (!answered) {
            EXPECT_NE(response.error.find("larger"), std::string::npos) << response.error;
        }
    }
}

TEST_F(HttpClientTest, AnAddressWithoutAHostFailsAtTheNextPoll) {
    for (const char* url : {"", "/main/login", "https:///main/login", "https://", "main/login", "127.0.0.1/x"}) {
        SCOPED_TRACE(url);
        std::optional<HttpResponse> answer;
        mClient.postForm(url, {{"a", "b"}}, [&](const HttpResponse& response) { answer = response; });
        // The handler waits for poll() even here, so a caller is not called back from inside its
        // own postForm().
        EXPECT_FALSE(answer);
        EXPECT_EQ(mClient.poll(), 1u);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->succeeded());
        EXPECT_NE(answer->error.find("no host"), std::string::npos);
    }
}

TEST_F(HttpClientTest, ManyRequestsEachAnswerOnceAndHandlersMaySendOrCancel) {
    constexpr int kRequests = 20;
    int answers = 0;
    int followUps = 0;
    for (int index = 0; index < kRequests; ++index) {
        // The handler sends from inside poll(), so the client has to bear new requests while it
        // delivers answers: 20 answers set off 20 follow-ups.
        mClient.get(mLoopback.url("/ok"), [&](const HttpResponse& response) {
            EXPECT_TRUE(response.succeeded());
            ++answers;
            mClient.get(mLoopback.url("/ok"), [&](const HttpResponse&) { ++followUps; });
        });
    }
    // Cancelled before the first poll(), so its handler must stay silent even if the server has
    // already answered.
    const auto cancelled = mClient.get(mLoopback.url("/ok"), [](const HttpResponse&) { ADD_FAILURE(); });
    mClient.cancel(cancelled);
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryDeadline;
    while ((answers < kRequests || followUps < kRequests) && std::chrono::steady_clock::now() < deadline) {
        mClient.poll();
        std::this_thread::sleep_for(1ms);
    }
    // The counts are normally reached by now; the extra wait and poll give a second answer, or the
    // cancelled one, the chance to show up.
    std::this_thread::sleep_for(50ms);
    mClient.poll();
    EXPECT_EQ(answers, kRequests);
    EXPECT_EQ(followUps, kRequests);
    EXPECT_EQ(mClient.pending(), 0u);
}

// A self-signed certificate for 127.0.0.1, made afresh for the test.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();

    SelfSigned() {
        constexpr long kValiditySeconds = 3600;
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds);
        X509_set_pubkey(certificate, key);
        // Points into the certificate, so it is not freed here. Using the same name as issuer is
        // what makes the certificate self-issued.
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        // Comes last because the signature covers the fields set above; a later change would make
        // it invalid.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TEST(HttpClient, RefusesAnUntrustedCertificate) {
    // Declared before the server, so the certificate and key outlive it.
    SelfSigned identity;
    Loopback<httplib::SSLServer> loopback(identity.certificate, identity.key);
    // Atomic because the route raises it on a server thread while the test reads it on its own.
    std::atomic<int> served = 0;
    loopback.server().Get("/ok", [&](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_content("fine", "text/plain");
    });
    loopback.start();
    HttpClient client;
    const HttpResponse response = awaitAnswer(
        client, [&](HttpClient::Handler handler) { client.get(loopback.url("/ok", "https"), std::move(handler)); });
    EXPECT_FALSE(response.succeeded());
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    // No request reached the route, so the client broke off during the TLS handshake and not after
    // sending.
    EXPECT_EQ(served, 0);
}

}  // namespace
}  // namespace engine
