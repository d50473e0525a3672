/*
 * Carries out HTTP exchanges on one worker thread and gives the results back through poll(). A
 * request passes from send() through mQueued to run(), which drives all open transfers with one
 * libcurl multi handle; finish() then turns each ended transfer into a response in mFinished, and
 * poll() matches it to its handler by id. The queues, the size limit and the stop flag are shared
 * under mMutex. Ids and handlers are used without that lock, so send(), cancel() and poll() belong
 * on one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kIdleWaitMilliseconds = 1000;  // the worker also wakes at once for a new request
constexpr const char* kAllowedProtocols = "http,https";
// libcurl takes 2 as the full check that the certificate names the host being called.
constexpr long kVerifyHostName = 2;

// curl_global_init() sets up state for the whole process, so it runs once however many clients are
// constructed.
std::once_flag gCurlStarted;

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

bool hasHost(const std::string& url) {
    // The parser reads "https:///path" as the host "path"; an address built from an empty host must not go out.
    const std::size_t separator = url.find("://");
    if (separator == std::string::npos || url.size() == separator + 3 || url[separator + 3] == '/') return false;
    CURLU* parsed = curl_url();
    char* host = nullptr;
    const bool found = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                       curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0];
    curl_free(host);
    curl_url_cleanup(parsed);
    return found;
}

}  // namespace

struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxAnswerSize = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list, which libcurl
        // does not copy.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked before appending, so the body stays within the limit: with 900 bytes held and
        // 1000 allowed, a block of 200 is refused whole. Taking fewer bytes than offered makes
        // libcurl end the transfer with a write error, which finish() tells apart by tooLarge.
        if (transfer.body.size() + bytes > transfer.maxAnswerSize) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    std::call_once(gCurlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    mMulti = curl_multi_init();
    mWorker = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    // The flag is set before the wake-up, or the worker could go back to waiting. The multi handle
    // is freed only after the join, since run() uses it to its last line.
    curl_multi_wakeup(multiOf(mMulti));
    mWorker.join();
    curl_multi_cleanup(multiOf(mMulti));
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Handler handler) {
    const RequestId id = mNextId++;
    mHandlers.emplace(id, std::move(handler));
    std::lock_guard lock(mMutex);
    // The failure goes through mFinished like any other result, so the handler is not called from
    // inside send().
    if (!hasHost(request.url)) {
        HttpResponse failure;
        failure.error = fmt::format("the address \"{}\" names no host", request.url);
        mFinished.push_back({id, std::move(failure)});
        return id;
    }
    mQueued.emplace_back(id, std::move(request));
    curl_multi_wakeup(multiOf(mMulti));
    return id;
}

HttpClient::RequestId HttpClient::get(const std::string& url, Handler handler) {
    HttpRequest request;
    request.url = url;
    return send(std::move(request), std::move(handler));
}

HttpClient::RequestId HttpClient::postForm(const std::string& url, const std::map<std::string, std::string>& fields,
                                           Handler handler) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = formEncode(fields);
    return send(std::move(request), std::move(handler));
}

// The worker still carries the exchange to its end; poll() drops the response when it finds no
// handler for the id.
void HttpClient::cancel(RequestId id) { mHandlers.erase(id); }

std::size_t HttpClient::poll() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mMutex);
        // Swapping under the lock lets the handlers run without it. A handler that calls send()
        // would otherwise lock mMutex a second time and hang.
        finished.swap(mFinished);
    }
    std::size_t delivered = 0;
    for (auto& [id, response] : finished) {
        const auto found = mHandlers.find(id);
        if (found == mHandlers.end()) continue;
        // Taken out first: the handler may send new requests or cancel others.
        Handler handler = std::move(found->second);
        mHandlers.erase(found);
        if (!handler) continue;
        handler(response);
        ++delivered;
    }
    return delivered;
}

void HttpClient::setMaxAnswerSize(std::size_t bytes) {
    std::lock_guard lock(mMutex);
    // The worker reads the limit when it takes requests from the queue, so transfers already under
    // way keep the old one.
    mMaxAnswerSize = bytes;
}

std::string HttpClient::formEncode(const std::map<std::string, std::string>& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        char* escapedKey = curl_easy_escape(nullptr, key.data(), static_cast<int>(key.size()));
        char* escapedValue = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        if (!body.empty()) body += '&';
        body += fmt::format("{}={}", escapedKey, escapedValue);
        curl_free(escapedKey);
        curl_free(escapedValue);
    }
    return body;
}

void HttpClient::run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    while (true) {
        std::deque<std::pair<RequestId, HttpRequest>> queued;
        std::size_t maxAnswerSize = 0;
        {
            std::lock_guard lock(mMutex);
            // Tested before the queue is taken: requests still waiting at shutdown are not
            // started.
            if (mStopping) break;
            queued.swap(mQueued);
            maxAnswerSize = mMaxAnswerSize;
        }
        for (auto& [id, request] : queued) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = id;
            // libcurl keeps pointers to the body, the error buffer and the Transfer itself. They
            // stay valid because the Transfer lives on the heap and only its unique_ptr moves into
            // the map.
            transfer->request = std::move(request);
            const std::size_t allowed = transfer->request.maxAnswerSize;
            // With a client limit of 8 MiB, a request asking for 1 MiB gets 1, one asking for 20
            // gets 8, and 0 gets 8.
            transfer->maxAnswerSize = allowed == 0 ? maxAnswerSize : std::min(allowed, maxAnswerSize);
            CURL* easy = transfer->easy = curl_easy_init();
            const HttpRequest& sent = transfer->request;
            curl_easy_setopt(easy, CURLOPT_URL, sent.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, kVerifyHostName);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(sent.timeout.count()));
            // Refuses an answer by its announced length, before the body arrives; receive() counts
            // the bytes of those that announce none.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxAnswerSize));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            if (sent.method == HttpRequest::Method::Post) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, sent.body.data());
                transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + sent.contentType).c_str());
                // Sends a large body at once instead of waiting to be asked for it.
                transfer->headers = curl_slist_append(transfer->headers, "Expect:");
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            }
            curl_multi_add_handle(multiOf(mMulti), easy);
            transfers.emplace(easy, std::move(transfer));
        }

        int running = 0;
        curl_multi_perform(multiOf(mMulti), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multiOf(mMulti), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = transfers.find(message->easy_handle);
            // The message belongs to the multi handle and is lost once the easy handle is removed,
            // so its result is used first. The removal must in turn come before erase(), which
            // destroys the easy handle.
            finish(*found->second, message->data.result);
            curl_multi_remove_handle(multiOf(mMulti), found->first);
            transfers.erase(found);
        }
        // Returns early on socket activity or a wake-up, including a wake-up sent after the queue
        // was taken above.
        curl_multi_poll(multiOf(mMulti), nullptr, 0, kIdleWaitMilliseconds, nullptr);
    }
    for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(multiOf(mMulti), easy);
}

void HttpClient::finish(Transfer& transfer, int result) {
    HttpResponse response;
    const auto code = static_cast<CURLcode>(result);
    // A complete answer of any status lands here: a 404 has its status and body set and no error.
    if (code == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("the answer is larger than {} bytes", transfer.maxAnswerSize);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = fmt::format("no answer within {} ms", transfer.request.timeout.count());
    } else {
        // The buffer holds the detailed message when libcurl wrote one; otherwise the general text
        // for the code is used.
        response.error = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
    }
    std::lock_guard lock(mMutex);
    mFinished.push_back({transfer.id, std::move(response)});
}

}  // namespace engine
