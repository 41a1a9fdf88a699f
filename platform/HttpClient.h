#pragma once
// Plain HTTP GET requests, for the connectivity probe. Game code reaches the client through
// HttpClient::current(), which is never null: until a real one is installed every request fails
// at once without touching the network, so headless runs and tests stay off it.
//
// A request gives up after its time-out, but the system's name lookup may hold it far longer
// (a name server that never answers), so requests run off the main loop. The current client is
// shared: a request under way holds it, so it outlives a run that ends before the answer.
#include <cstddef>
#include <memory>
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

    // Reached from the main thread only; a request on another thread takes its copy there.
    static std::shared_ptr<HttpClient> current();
    // Makes `c` the current client (null: the one that sends nothing).
    static void install(std::shared_ptr<HttpClient> c);
};

}  // namespace platform
