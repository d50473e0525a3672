/*
 * Drives the game's server client against a real HTTP server on the loopback address, then
 * compares what arrived there and what the save holds with expected values. The first fixture
 * covers the login chain and the error report, and the one derived from it covers the files
 * fetched by GET. Handlers run on the server's threads while the client advances only when the
 * test polls it, so the handlers take a mutex before they touch recorded requests. A test starts
 * the server, hands its address to online(), triggers a request and polls until the client is idle
 * before it checks anything.
 */
#include "Classes/common/CVendraServerSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "Classes/common/LoopbackServer.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/utility/CPlatformHost.h"
#include "engine/net/Identity.h"
#include "engine/storage/UserDefaults.h"

namespace {

using namespace std::chrono_literals;

// The client receives this salt through online() and defaultsWith() appends the same one to kUUID,
// so the expected hash field matches only while both use this constant.
constexpr const char* kSalt = "Salt0fTheServer";
constexpr const char* kUUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

struct TestHost : CPlatformHost {
    std::vector<std::string> alerts;
    // The ü takes two bytes in UTF-8, so even the ordinary requests carry a value that has to be
    // encoded.
    std::string device = "Test Box ü";
    std::string getAppVersion() override { return "1.2"; }
    std::string getDeviceName() override { return device; }
    std::string getSystemName() override { return "Linux 6"; }
    // A fixed identifier makes the user_id and hash fields predictable.
    std::string createUUID() override { return kUUID; }
    void showAlert(const std::string& title, const std::string& text) override { alerts.push_back(title + "|" + text); }
};

// What the loopback game server received, and what it answers.
struct GameServer {
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> bodies;      // by path
    std::map<std::string, std::vector<httplib::Params>> fields;  // the same, as the server decodes the form
    std::string loginAnswer = R"({"support_id":"A12"})";
    std::string checkAnswer = "[]";
    // Used by /main/report/event alone; 500 there plays a server that did not accept the report.
    int reportStatus = 200;

    // The handlers keep a pointer to this object, so every request must have ended before it goes
    // out of scope. The tests see to that with loginAndSettle() or drainRequests().
    explicit GameServer(LoopbackServer& loopback) {
        auto& server = loopback.server();
        // Takes the lock and gives it back before returning. The handlers lock again afterwards to
        // read their answer; since std::mutex is not recursive, calling this with the lock already
        // held would deadlock.
        const auto record = [this](const httplib::Request& request) {
            std::lock_guard lock(mutex);
            bodies[request.path].push_back(request.body);
            fields[request.path].push_back(request.params);
        };
        // The capture copies the recording lambda into the handler, because the local one is gone
        // once the constructor returns.
        server.Post("/main/login", [=, this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            std::lock_guard lock(mutex);
            response.set_content(loginAnswer, "application/json");
        });
        server.Post("/main/check/event", [=, this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            std::lock_guard lock(mutex);
            response.set_content(checkAnswer, "application/json");
        });
        server.Post("/main/report/event", [=, this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            std::lock_guard lock(mutex);
            response.status = reportStatus;
            response.set_content("{}", "application/json");
        });
        server.Post("/main/report/error", [=](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_content("{}", "application/json");
        });
    }
    // operator[] adds an empty list for a path that was never requested, so the count is then 0
    // and not an error.
    std::size_t count(const std::string& path) {
        std::lock_guard lock(mutex);
        return bodies[path].size();
    }
    std::string body(const std::string& path, std::size_t index = 0) {
        std::lock_guard lock(mutex);
        // at() throws when fewer requests arrived than the index asks for, which fails the test
        // instead of reading past the end.
        return bodies[path].at(index);
    }
    httplib::Params form(const std::string& path, std::size_t index = 0) {
        std::lock_guard lock(mutex);
        return fields[path].at(index);
    }
};

class ServerSystemTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        SetPlatformHost(&host);
        Savedata()->initialize();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a save that
        // did not load.
        ASSERT_TRUE(Savedata()->doLoad());
    }
    // The order matters: the system goes first, then outstanding requests are polled to their end,
    // and only then is the host withdrawn. The HTTP client is one instance shared by all tests, so
    // its answer limit is put back to the default.
    void TearDown() override {
        system.reset();
        drainRequests();
        engine::HttpClient::instance().setMaxAnswerSize(engine::HttpClient::kDefaultMaxAnswerSize);
        SetPlatformHost(nullptr);
        SavedataFixture::TearDown();
    }
    // Replaces any earlier system, so a test can call it again for a new server. An empty address
    // turns that side off: the first one serves login and reports, the second the remote files.
    CVendraServerSystem& online(const std::string& serverUrl, const std::string& configUrl = "") {
        system = engine::create<CVendraServerSystem>(serverUrl, kSalt, configUrl);
        return *system;
    }
    // Runs the whole login chain and waits until no request is left.
    void loginAndSettle() {
        system->login();
        // Waits for both the manager to be idle and the shared client to have nothing pending. On
        // a time-out ASSERT_TRUE leaves only this helper; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(pollUntil(
            [&] { return !system->getServerManager()->isBusy() && engine::HttpClient::instance().pending() == 0; }));
    }

    TestHost host;
    engine::Ref<CVendraServerSystem> system;
};

// The six defaults as the server reads them, with what a request adds.
httplib::Params defaultsWith(const std::string& device, httplib::Params added = {}) {
    // Params is ordered by key, so comparing two of them finds a lacking, extra or repeated field
    // but says nothing about the order on the wire. keysOf() checks that separately.
    added.insert({{"application", "ほかほかヴェンドラ3"},
                  {"device", device},
                  {"hash", engine::sha1Hex(std::string(kUUID) + kSalt)},
                  {"system", "Linux 6"},
                  {"user_id", kUUID},
                  {"version", "1.2"}});
    return added;
}

// The keys of a form body in the order they were sent.
std::vector<std::string> keysOf(const std::string& body) {
    std::vector<std::string> keys;
    for (std::size_t start = 0; start <= body.size();) {
        // With "a=1&b=2" the first pass finds the '&' at 3 and takes "a"; the second finds none,
        // so min() turns npos into the length 7 and takes "b". The start then becomes 8 and the
        // loop ends. An empty body gives one empty key.
        const std::size_t end = std::min(body.find('&', start), body.size());
        keys.push_back(body.substr(start, body.find('=', start) - start));
        start = end + 1;
    }
    return keys;
}

TEST_F(ServerSystemTest, RequestsCarryTheDefaultsInKeyOrder) {
    LoopbackServer loopback;
    GameServer server(loopback);
    online(loopback.url());
    loginAndSettle();
    // On a fresh save both figures in the info text are 0. Login is the only request of the chain
    // checked to carry this field.
    EXPECT_EQ(server.form("/main/login"), defaultsWith("Test Box ü", {{"info", "ファン率: 0 タマゴ購入: 0"}}));
    EXPECT_EQ(keysOf(server.body("/main/login")),
              (std::vector<std::string>{"application", "device", "hash", "info", "system", "user_id", "version"}));
    EXPECT_EQ(server.form("/main/check/event"), defaultsWith("Test Box ü"));
    EXPECT_EQ(keysOf(server.body("/main/check/event")),
              (std::vector<std::string>{"application", "device", "hash", "system", "user_id", "version"}));
    EXPECT_EQ(engine::UserDefaults::instance().getString("UUID"), kUUID);
    // The support_id of the answer becomes the saved user ID, whereas the user_id field sent to
    // the server is the UUID.
    EXPECT_EQ(SaveUser()->getUserID(), "A12");
}

// A value holding the form's own characters reaches the server whole, and splits or adds no field.
TEST_F(ServerSystemTest, ValuesArePercentEncoded) {
    LoopbackServer loopback;
    GameServer server(loopback);
    // Space, '&', '=', '+' and '%' all have a meaning inside a form body, so any of them left raw
    // would change what the server decodes.
    host.device = "Box & Co=1 +ü%";
    online(loopback.url());
    system->reportLoadError("a&value=2 b");
    ASSERT_TRUE(drainRequests());
    EXPECT_EQ(server.form("/main/report/error"),
              defaultsWith("Box & Co=1 +ü%", {{"error_type", "load_error"}, {"value", "a&value=2 b"}}));
    const std::string body = server.body("/main/report/error");
    EXPECT_EQ(body.find(' '), std::string::npos) << body;
    // A space must become %20 and a real plus %2B, so the two cannot be confused. The closing '&'
    // in the search shows that the value ends exactly there.
    EXPECT_NE(body.find("device=Box%20%26%20Co%3D1%20%2B%C3%BC%25&"), std::string::npos) << body;
}

TEST_F(ServerSystemTest, HashIsFortyHexDigitsOfTheIdentifierAndSalt) {
    const auto hash = CLunafixServerManager::sha1(std::string(kUUID) + kSalt);
    EXPECT_EQ(hash.size(), 40u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    // This is the well-known SHA-1 test value for "abc", so the digest is checked against
    // something other than the engine's own function.
    EXPECT_EQ(CLunafixServerManager::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(ServerSystemTest, SecondLoginWhileTheFirstIsInFlightIsDropped) {
    LoopbackServer loopback;
    GameServer server(loopback);
    server.loginAnswer = "{}";
    online(loopback.url());
    system->login();
    system->login();
    ASSERT_TRUE(drainRequests());
    EXPECT_EQ(server.count("/main/login"), 1u);
    EXPECT_EQ(server.count("/main/check/event"), 0u) << "a login answer without support_id ends the chain";
}

TEST_F(ServerSystemTest, GiftsAddUpAndAreCreditedOnceAfterTheReport) {
    LoopbackServer loopback;
    GameServer server(loopback);
    // The two add_egg entries make 5 + 10 = 15; the 7 belongs to another event and must not be
    // counted.
    server.checkAnswer =
        R"([{"event":"add_egg","value":5},{"event":"add_egg","value":10},{"event":"other","value":7}])";
    online(loopback.url());
    const unsigned before = SaveUser()->getEgg();
    loginAndSettle();
    EXPECT_EQ(server.count("/main/report/event"), 1u);
    EXPECT_EQ(SaveUser()->getEgg(), before + 15);
    EXPECT_EQ(SaveUser()->getSupportAddEgg(), 0u);
    // Two gifts still give a single alert, which names the total of 15.
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_NE(host.alerts[0].find("金のタマゴ15コ"), std::string::npos);
}

TEST_F(ServerSystemTest, FailedReportKeepsTheGiftPendingUntilALaterLoginReportsIt) {
    LoopbackServer loopback;
    GameServer server(loopback);
    // A lone object, not wrapped in an array, counts as one gift too.
    server.checkAnswer = R"({"event":"add_egg","value":3})";
    server.reportStatus = 500;
    online(loopback.url());
    const unsigned before = SaveUser()->getEgg();
    loginAndSettle();
    EXPECT_EQ(SaveUser()->getEgg(), before);
    // The refused report leaves the 3 eggs noted in the save as pending, without crediting them.
    EXPECT_EQ(SaveUser()->getSupportAddEgg(), 3u);
    server.reportStatus = 200;
    // The server offers the same 3 eggs again. Adding them to the pending 3 would credit 6.
    loginAndSettle();
    EXPECT_EQ(SaveUser()->getEgg(), before + 3) << "the check replaces the pending amount, never adds to it";
    EXPECT_EQ(SaveUser()->getSupportAddEgg(), 0u);
}

TEST_F(ServerSystemTest, NegativeOrHugeGiftsNeitherWrapNorOverflow) {
    LoopbackServer loopback;
    GameServer server(loopback);
    // Read as unsigned, -1 would become a huge gift. It counts as no gift, so there is nothing to
    // report either.
    server.checkAnswer = R"([{"event":"add_egg","value":-1}])";
    online(loopback.url());
    const unsigned before = SaveUser()->getEgg();
    loginAndSettle();
    EXPECT_EQ(SaveUser()->getEgg(), before);
    EXPECT_EQ(server.count("/main/report/event"), 0u);

    // Each value fits into 32 unsigned bits, but their sum of 8000000000 does not and would wrap
    // to 3705032704.
    server.checkAnswer = R"([{"event":"add_egg","value":4000000000},{"event":"add_egg","value":4000000000}])";
    loginAndSettle();
    EXPECT_EQ(SaveUser()->getEgg(), 99999u) << "the sum saturates and the eggs stop at their maximum";
}

TEST_F(ServerSystemTest, LoadErrorIsReported) {
    LoopbackServer loopback;
    GameServer server(loopback);
    online(loopback.url());
    system->reportLoadError("2");
    ASSERT_TRUE(drainRequests());
    EXPECT_EQ(server.form("/main/report/error"),
              defaultsWith("Test Box ü", {{"error_type", "load_error"}, {"value", "2"}}));
}

// 0 nested `depth` times between `open` and `close`.
std::string nested(std::size_t depth, const std::string& open, const std::string& close) {
    // nested(2, "[", "]") gives "[[0]]". At a depth of 60000 a parser that recurses without a
    // limit could exhaust its stack.
    std::string text;
    for (std::size_t level = 0; level < depth; ++level) text += open;
    text += "0";
    for (std::size_t level = 0; level < depth; ++level) text += close;
    return text;
}

// Every way an answer can go wrong leaves the save as it was and the client free for the next login.
TEST_F(ServerSystemTest, BrokenAnswersChangeNothing) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        // Holds the answer back until the test sets release, so that the client's own time-out has
        // to end the request.
        bool stall;
    };
    // Where an answer carries a support_id, a client that accepted it would leave it as the user
    // ID, which the loop expects to stay empty. In the cases with 1e999 the number is too large
    // for a double, and it must spoil the whole answer even though it stands in another field.
    const std::vector<Case> cases = {
        {"500", 500, R"({"support_id":"X"})", false},
        {"empty", 200, "", false},
        {"not JSON", 200, "{support_id", false},
        {"array", 200, R"([{"support_id":"X"}])", false},
        {"oversized", 200, R"({"support_id":")" + std::string(70000, 'x') + "\"}", false},
        {"time-out", 200, R"({"support_id":"X"})", true},
        {"number out of range", 200, R"({"support_id":"X","z":1e999})", false},
        {"negative number out of range", 200, R"({"z":[-1e999],"support_id":"X"})", false},
        {"deep objects", 200, R"({"support_id":"X","z":)" + nested(60000, R"({"a":)", "}") + "}", false},
        {"deep arrays", 200, R"({"support_id":"X","z":)" + nested(60000, "[", "]") + "}", false},
        {"identifier too long", 200, R"({"support_id":")" + std::string(65, '7') + "\"}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer loopback;
        // Atomic because the server's thread reads it while the test's thread sets it.
        std::atomic<bool> release = false;
        loopback.server().Post("/main/login", [&](const httplib::Request&, httplib::Response& response) {
            while (c.stall && !release) std::this_thread::sleep_for(5ms);
            response.status = c.status;
            response.set_content(c.body, "application/json");
        });
        online(loopback.url());
        // Short enough for the stalled case to end well within the ten seconds pollUntil() allows.
        system->getServerManager()->setTimeout(300ms);
        const unsigned eggs = SaveUser()->getEgg();
        system->login();
        EXPECT_TRUE(pollUntil([&] { return !system->getServerManager()->isBusy(); }));
        // Must come before the loopback server is destroyed: its destructor joins the server's
        // thread, which would wait forever for a handler still in its loop.
        release = true;
        EXPECT_EQ(SaveUser()->getUserID(), "");
        EXPECT_EQ(SaveUser()->getEgg(), eggs);
        EXPECT_TRUE(host.alerts.empty());
        EXPECT_FALSE(system->getServerManager()->isBusy()) << "the next login may run";
        system.reset();
    }
}

TEST_F(ServerSystemTest, RefusedConnectionChangesNothing) {
    std::string url;
    {
        // Binding a port and closing the server again yields an address on which nothing listens
        // any more, so the connection is refused.
        LoopbackServer closed;
        url = closed.url();
    }
    online(url, url);
    system->login();
    system->updateParameters();
    EXPECT_TRUE(pollUntil([&] { return !system->getServerManager()->isBusy(); }));
    ASSERT_TRUE(drainRequests());
    EXPECT_EQ(SaveUser()->getUserID(), "");
    EXPECT_EQ(SaveConfig()->getVideoAdFrequency(), 600u);
}

TEST_F(ServerSystemTest, WithoutAddressesNothingIsSent) {
    online("", "");
    system->login();
    system->updateParameters();
    // Accepts whatever arguments it is given and fails the test if it is called at all.
    system->checkInformation([](auto...) { ADD_FAILURE(); });
    // Checked without polling first, so no request may even have been queued.
    EXPECT_EQ(engine::HttpClient::instance().pending(), 0u);
    EXPECT_FALSE(system->getServerManager()->isBusy());
}

// Adds a small file server: the handler looks the request path up in the files map and answers 404
// for a path that serve() has not filled. The game server address stays empty, so only the remote
// files are fetched.
class RemoteFilesTest : public ServerSystemTest {
protected:
    void serve(const std::string& path, const std::string& body) {
        // The handler reads the map on the server's thread, hence the lock; a second call for the
        // same path replaces the body.
        std::lock_guard lock(mutex);
        files[path] = body;
    }
    void SetUp() override {
        ServerSystemTest::SetUp();
        loopback.server().Get(R"(/vendra3/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            const auto found = files.find(request.path);
            if (found == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "text/plain");
        });
        online("", loopback.url());
    }
    struct News {
        unsigned no;
        std::string title;
        std::vector<std::string> messages;
        std::string action, url;
    };
    // An empty result means that the callback was never called. The callback may write to the
    // local by reference because the polling below happens before this method returns.
    std::optional<News> fetchNews() {
        std::optional<News> news;
        system->checkInformation([&](unsigned no, std::string title, std::vector<std::string> messages,
                                     std::string action, std::string url) {
            news = News{no, title, messages, action, url};
        });
        // EXPECT and not ASSERT, as GoogleTest's fatal assertions can only be used in functions
        // returning void.
        EXPECT_TRUE(drainRequests());
        return news;
    }

    LoopbackServer loopback;
    std::mutex mutex;
    std::map<std::string, std::string> files;
};

TEST_F(RemoteFilesTest, ParametersSetTheShareMessageAndVideoFrequency) {
    serve("/vendra3/parameters.txt", R"({"share_message":"a<br>b","video_frequency":2.9,"interstitial_frequency":3})");
    system->updateParameters();
    ASSERT_TRUE(drainRequests());
    // The <br> mark becomes a line feed, and the frequency of 2.9 loses its fraction and is stored
    // as 2.
    EXPECT_EQ(SaveConfig()->getShareMessage(), "a\nb");
    EXPECT_EQ(SaveConfig()->getVideoAdFrequency(), 2u);
}

TEST_F(RemoteFilesTest, ParametersOfAnotherShapeChangeNothing) {
    const std::string message = SaveConfig()->getShareMessage();
    // Several bodies hold a valid share_message next to the broken part, so taking over fields one
    // by one before the whole answer is accepted would show up as a changed message.
    const std::string hostile[] = {R"(["share_message"])",
                                   "12",
                                   "{broken",
                                   "",
                                   R"({"share_message":"x","video_frequency":1e999})",
                                   R"({"share_message":"x","z":)" + nested(60000, R"({"a":)", "}") + "}",
                                   R"({"share_message":"x","z":)" + nested(60000, "[", "]") + "}",
                                   R"({"share_message":")" + std::string(1 << 20, 'x') + "\"}"};
    for (const std::string& body : hostile) {
        SCOPED_TRACE(body.substr(0, 40));
        serve("/vendra3/parameters.txt", body);
        system->updateParameters();
        ASSERT_TRUE(drainRequests());
        EXPECT_EQ(SaveConfig()->getShareMessage(), message);
        EXPECT_EQ(SaveConfig()->getVideoAdFrequency(), 600u);
    }
    // Unlike the bodies above, this one is accepted, so the stored 600 is replaced.
    serve("/vendra3/parameters.txt", R"({"video_frequency":-5})");
    system->updateParameters();
    ASSERT_TRUE(drainRequests());
    EXPECT_EQ(SaveConfig()->getVideoAdFrequency(), 0u) << "a negative number reads as 0";
}

TEST_F(RemoteFilesTest, NewsIsReadWithItsDefaults) {
    serve("/vendra3/information_ios.txt",
          R"({"no":7,"title":"お知らせ","messages":["一","二"],"action":"見る","url":"https://example.invalid/a"})");
    auto news = fetchNews();
    ASSERT_TRUE(news);
    EXPECT_EQ(news->no, 7u);
    EXPECT_EQ(news->title, "お知らせ");
    EXPECT_EQ(news->messages, (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(news->action, "見る");
    EXPECT_EQ(news->url, "https://example.invalid/a");

    // Well-formed JSON with wrong types is still news: each unusable field falls back to its own
    // default and the callback runs.
    serve("/vendra3/information_ios.txt", R"({"no":"x","messages":"not a list","url":"file:///etc/passwd"})");
    news = fetchNews();
    ASSERT_TRUE(news);
    EXPECT_EQ(news->no, 0u);
    EXPECT_TRUE(news->messages.empty());
    EXPECT_EQ(news->url, "") << "only web addresses are opened";
}

TEST_F(RemoteFilesTest, NewsThatIsMissingOrOfAnotherShapeCallsNothing) {
    // Nothing has been served yet, so this first fetch meets the 404.
    EXPECT_FALSE(fetchNews());
    serve("/vendra3/information_ios.txt", "[1,2]");
    EXPECT_FALSE(fetchNews());
    serve("/vendra3/information_ios.txt", R"({"no":9,"title":"x","z":1e999})");
    EXPECT_FALSE(fetchNews());
    serve("/vendra3/information_ios.txt", R"({"no":9,"messages":[")" + std::string(1 << 20, 'x') + "\"]}");
    EXPECT_FALSE(fetchNews()) << "a page of a megabyte is no answer";
}

// What no window shows is cut off; an address too long to be one is dropped.
TEST_F(RemoteFilesTest, LongTextsAreCut) {
    std::string pages;
    // Every page but the first gets a comma in front, which makes 40 quoted strings of 1000
    // letters for the array. 32 pages of 512 letters are to remain.
    for (int page = 0; page < 40; ++page) pages += (page ? ",\"" : "\"") + std::string(1000, 'p') + "\"";
    std::string title;
    // This letter takes three bytes in UTF-8, so 512 of them are 1536 bytes. Cutting by bytes at
    // 512 would split a character, as 512 is not a multiple of 3.
    for (int letter = 0; letter < 3000; ++letter) title += "あ";
    serve("/vendra3/information_ios.txt", R"({"no":3,"title":")" + title + R"(","messages":[)" + pages +
                                              R"(],"action":")" + std::string(1000, 'b') + R"(","url":"https://)" +
                                              std::string(3000, 'u') + "\"}");
    auto news = fetchNews();
    ASSERT_TRUE(news);
    EXPECT_EQ(news->title.size(), 512u * 3) << "512 whole characters";
    ASSERT_EQ(news->messages.size(), 32u);
    for (const auto& page : news->messages) EXPECT_EQ(page, std::string(512, 'p'));
    EXPECT_EQ(news->action, std::string(512, 'b'));
    EXPECT_EQ(news->url, "");

    // This message is long but still accepted, and then cut to 512; the one of a megabyte in the
    // test of other shapes is refused outright.
    serve("/vendra3/parameters.txt", R"({"share_message":")" + std::string(60000, 's') + "\"}");
    system->updateParameters();
    ASSERT_TRUE(drainRequests());
    EXPECT_EQ(SaveConfig()->getShareMessage(), std::string(512, 's'));
}

}  // namespace
