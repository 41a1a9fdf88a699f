#include "platform/HttpCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

constexpr const char* kSchemes = "http,https";

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Keeps the body up to the cap; past it the transfer stops (libcurl reports a write error).
struct Sink {
    std::string body;
    bool full = false;
};

std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = HttpClient::kMaxBodyBytes - sink.body.size();
    sink.body.append(data, std::min(bytes, room));
    if (bytes <= room) return bytes;
    sink.full = true;
    return 0;
}

}  // namespace

HttpCurl::HttpCurl() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

HttpCurl::~HttpCurl() {
    if (ready_) curl_global_cleanup();
}

HttpResponse HttpCurl::get(const std::string& url, int timeoutMs) {
    HttpResponse r;
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        r.error = "only http and https addresses are probed";
        return r;
    }
    CURL* curl = ready_ ? curl_easy_init() : nullptr;
    if (!curl) {
        r.error = "libcurl cannot start";
        return r;
    }
    // 0 would mean no time-out at all.
    const long timeout = std::max(timeoutMs, 1);
    Sink sink;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "skidra/" SKIDRA_VERSION);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode done = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (done == CURLE_OK || (done == CURLE_WRITE_ERROR && sink.full)) {
        r.received = status != 0;
        r.status = status;
        r.body = std::move(sink.body);
    }
    if (!r.received) r.error = error[0] ? error : curl_easy_strerror(done);
    return r;
}

}  // namespace platform
