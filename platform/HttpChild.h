#pragma once
// The HTTP client that asks a short-lived child process: the request runs in the helper program
// `skidra-probe` (app/ProbeChild.cpp, on libcurl), which writes the answer to a pipe and exits,
// so libcurl and the TLS, Kerberos and PKCS#11 libraries behind it never map into the game's
// process. A helper that has not answered within the request's time-out and a grace for its own
// start is killed: a name lookup that never ends holds only the child.
#include <string>

#include "platform/HttpClient.h"

namespace platform {

class HttpChild : public HttpClient {
public:
    // Time for the helper to start and load its libraries, past the request's own time-out.
    static constexpr int kStartGraceMs = 2000;

    explicit HttpChild(std::string helper) : helper_(std::move(helper)) {}

    HttpResponse get(const std::string& url, int timeoutMs) override;

    // The helper's side: the answer as the pipe carries it, and read back.
    static std::string encode(const HttpResponse& r);
    static HttpResponse decode(const std::string& bytes);

private:
    std::string helper_;
};

}  // namespace platform
