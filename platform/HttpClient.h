#pragma once
// Plain HTTP GET requests, for the connectivity probe. Game code reaches the client through
// HttpClient::current(), which is never null: until a real one is installed every request fails
// at once without touching the network, so headless runs and tests stay off it.
//
// Every request is bounded: it gives up after its time-out in all (connecting and name lookup
// included), so a caller on the main loop never waits longer than that.
#include <cstddef>
#include <string>

namespace platform {

struct HttpResponse {
    bool received = false;  // a status came back; false: bad address, no network, time-out
    long status = 0;
    std::string body;   // at most kMaxBodyBytes: what follows is not read
    std::string error;  // one line, when nothing was received
};

class HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 1500;
    // Enough for a page's first lines; a larger body is cut, not waited for.
    static constexpr std::size_t kMaxBodyBytes = 4096;

    virtual ~HttpClient() = default;
    // A GET of `url` (http or https only), given up after `timeoutMs` in all.
    virtual HttpResponse get(const std::string& url, int timeoutMs) = 0;

    static HttpClient& current();
    // Makes `c` the current client (null: the one that sends nothing); it must outlive its use.
    static void install(HttpClient* c);
};

}  // namespace platform
