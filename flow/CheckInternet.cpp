#include "flow/CheckInternet.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "engine/Log.h"
#include "engine/Quoted.h"

namespace {

constexpr long kFirstRead = 200;
constexpr long kLastRead = 298;

// The first `chars` characters of UTF-8 text; a stray byte counts as one.
std::string firstChars(const std::string& text, std::size_t chars) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && seen++ == chars) return text.substr(0, i);
    }
    return text;
}

std::string pageStart(platform::HttpClient& client, const std::string& url, int timeoutMs) {
    const platform::HttpResponse r = client.get(url, timeoutMs);
    if (!r.received || r.status < kFirstRead || r.status > kLastRead) return {};
    return firstChars(r.body, CheckInternet::kHtmlChars);
}

}  // namespace

struct CheckInternet::Answer {
    std::mutex mutex;
    std::condition_variable arrived;
    bool done = false;
    std::string html;

    void give(std::string page) {
        const std::lock_guard<std::mutex> lock(mutex);
        html = std::move(page);
        done = true;
        arrived.notify_all();
    }
    bool waitFor(std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, time, [this] { return done; });
    }
};

CheckInternet::~CheckInternet() {
    letGo();
}

void CheckInternet::onStart() {
    // The answer is logged however long it takes, across the load of the first scene.
    engine().dontDestroyOnLoad(gameObject());
    answer_ = std::make_shared<Answer>();
    try {
        thread_ =
            std::thread([answer = answer_, client = platform::HttpClient::current(), url = probeUrl,
                         timeout = timeoutMs] { answer->give(pageStart(*client, url, timeout)); });
    } catch (const std::system_error&) {
        answer_->give({});  // no thread to spare: no probe
    }
}

void CheckInternet::onUpdate() {
    if (!answer_ || !answer_->waitFor(std::chrono::milliseconds(0))) return;
    thread_.join();  // it has given its answer: it is ending
    report(answer_->html);
    answer_.reset();
    engine().destroy(gameObject());
}

void CheckInternet::onDestroy() {
    letGo();
}

void CheckInternet::letGo() {
    if (!thread_.joinable()) return;
    if (answer_->waitFor(std::chrono::milliseconds(kExitWaitMs)))
        thread_.join();
    else
        thread_.detach();  // it holds its own share of the answer and the client
}

bool CheckInternet::report(const std::string& html) const {
    // The page is a stranger's text: quoted, so it cannot break or forge log lines.
    engine::log("web " + engine::quote(html));
    return !html.empty() && html.find(probeMarker) != std::string::npos;
}

bool CheckInternet::IsInternetConnected() {
    return report(GetHtmlFromUri(probeUrl));
}

std::string CheckInternet::GetHtmlFromUri(const std::string& resource) {
    return pageStart(*platform::HttpClient::current(), resource, timeoutMs);
}

bool CheckInternet::CheckConnection(const std::string& URL) {
    const platform::HttpResponse r = platform::HttpClient::current()->get(URL, timeoutMs);
    return r.received && r.status == 200;
}

bool CheckInternet::HasConnection() {
    const platform::HttpResponse r = platform::HttpClient::current()->get(probeUrl, timeoutMs);
    return r.received && r.status >= 200 && r.status <= 299;
}
