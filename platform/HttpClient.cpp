/*
 * Holds the current HTTP client as an unowned pointer, falling back to one whose responses keep
 * received false and carry only an error line.
 */
#include "platform/HttpClient.h"

namespace platform {

namespace {
class NoNetwork : public HttpClient {
public:
    HttpResponse get(const std::string&, int) override {
        HttpResponse r;
        r.error = "this run has no network client";
        return r;
    }
};
NoNetwork g_none;
HttpClient* g_current = &g_none;
}  // namespace

HttpClient& HttpClient::current() {
    return *g_current;
}
void HttpClient::install(HttpClient* c) {
    g_current = c ? c : &g_none;
}

}  // namespace platform
