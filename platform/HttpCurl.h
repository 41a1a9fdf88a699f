#pragma once
// The HTTP client on libcurl. Only http and https, on the first request and on every redirect
// (at most a few); the body is read up to HttpClient::kMaxBodyBytes and the transfer stopped
// there. No signals: the name lookup runs on libcurl's own thread and keeps the time-out too.
#include "platform/HttpClient.h"

namespace platform {

class HttpCurl : public HttpClient {
public:
    static constexpr long kMaxRedirects = 3;

    HttpCurl();
    ~HttpCurl() override;
    HttpCurl(const HttpCurl&) = delete;
    HttpCurl& operator=(const HttpCurl&) = delete;

    HttpResponse get(const std::string& url, int timeoutMs) override;

private:
    bool ready_;
};

}  // namespace platform
