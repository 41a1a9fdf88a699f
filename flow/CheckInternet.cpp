#include "flow/CheckInternet.h"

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

}  // namespace

void CheckInternet::onStart() {
    IsInternetConnected();
}

bool CheckInternet::IsInternetConnected() {
    const std::string html = GetHtmlFromUri(probeUrl);
    // The page is a stranger's text: quoted, so it cannot break or forge log lines.
    engine::log("web " + engine::quote(html));
    return !html.empty() && html.find(probeMarker) != std::string::npos;
}

std::string CheckInternet::GetHtmlFromUri(const std::string& resource) {
    const platform::HttpResponse r = platform::HttpClient::current().get(resource, timeoutMs);
    if (!r.received || r.status < kFirstRead || r.status > kLastRead) return {};
    return firstChars(r.body, kHtmlChars);
}

bool CheckInternet::CheckConnection(const std::string& URL) {
    const platform::HttpResponse r = platform::HttpClient::current().get(URL, timeoutMs);
    return r.received && r.status == 200;
}

bool CheckInternet::HasConnection() {
    const platform::HttpResponse r = platform::HttpClient::current().get(probeUrl, timeoutMs);
    return r.received && r.status >= 200 && r.status <= 299;
}
