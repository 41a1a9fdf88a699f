#pragma once
#include <string>

#include "engine/Engine.h"
#include "platform/HttpClient.h"

// Probes the network when it starts and writes what the probed page begins with to the log.
// The requests run on the main loop and wait for their answer, each at most `timeoutMs`; every
// failure is an empty text or false, never an error outward.
class CheckInternet : public engine::Component {
public:
    static constexpr std::size_t kHtmlChars = 80;  // of the page read, at most

    std::string probeUrl;     // the page probed (a setting)
    std::string probeMarker;  // a text that page carries in its first kHtmlChars characters
    int timeoutMs = platform::HttpClient::kDefaultTimeoutMs;

    // The probed page's start, logged; true when it holds the marker.
    bool IsInternetConnected();
    // At most the first kHtmlChars characters of the body for a status from 200 to 298, else "".
    std::string GetHtmlFromUri(const std::string& resource);
    // True when `URL` answers with status 200 exactly.
    bool CheckConnection(const std::string& URL);
    // True when the probed page can be read at all (any 2xx status).
    bool HasConnection();

protected:
    void onStart() override;
};
