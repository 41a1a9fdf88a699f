#pragma once
// The HTTP client on libcurl. Only http and https, on the first request and on every redirect
// (at most a few); the body is read up to HttpClient::kMaxBodyBytes and the transfer stopped
// there. No signals: the name lookup runs on libcurl's own thread and keeps the time-out too.
// libcurl, and the TLS and Kerberos libraries behind it, are loaded when a client is made, which
// only a run that probes does; without the library every request fails, after one log line.
#include <memory>

#include "platform/HttpClient.h"

namespace platform {

class HttpCurl : public HttpClient {
public:
    static constexpr long kMaxRedirects = 3;

    static constexpr const char* kLibrary = "libcurl.so.4";

    // `library`: the file loaded, for a test of a missing one.
    explicit HttpCurl(const char* library = kLibrary);
    ~HttpCurl() override;
    HttpCurl(const HttpCurl&) = delete;
    HttpCurl& operator=(const HttpCurl&) = delete;

    HttpResponse get(const std::string& url, int timeoutMs) override;

private:
    struct Library;
    std::unique_ptr<const Library> curl_;  // null when it cannot be loaded or started
};

}  // namespace platform
