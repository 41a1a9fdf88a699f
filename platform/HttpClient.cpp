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
std::shared_ptr<HttpClient> none() {
    static const std::shared_ptr<HttpClient> client = std::make_shared<NoNetwork>();
    return client;
}
std::shared_ptr<HttpClient> g_current;
}  // namespace

std::shared_ptr<HttpClient> HttpClient::current() {
    return g_current ? g_current : none();
}
void HttpClient::install(std::shared_ptr<HttpClient> c) {
    g_current = std::move(c);
}

}  // namespace platform
