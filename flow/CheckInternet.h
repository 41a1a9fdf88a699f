#pragma once
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "platform/HttpClient.h"

// Probes the network when it starts and writes what the probed page begins with to the log.
// The probe runs on a thread of its own, since the system's name lookup may hold a request far
// past its time-out: the frames go on, and the answer is logged in the first frame after it
// comes. Its object outlives scene loads until then. A run that ends first waits for the answer
// at most kExitWaitMs, then leaves the thread behind; the thread touches only what it shares.
// The named requests below wait for their answer, each at most `timeoutMs`; every failure is an
// empty text or false, never an error outward.
class CheckInternet : public engine::Component {
public:
    static constexpr std::size_t kHtmlChars = 80;  // of the page read, at most
    static constexpr int kExitWaitMs = 500;

    std::string probeUrl;     // the page probed (a setting)
    std::string probeMarker;  // a text that page carries in its first kHtmlChars characters
    int timeoutMs = platform::HttpClient::kDefaultTimeoutMs;

    CheckInternet() = default;
    ~CheckInternet() override;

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
    void onUpdate() override;
    void onDestroy() override;

private:
    struct Answer;  // shared with the probing thread
    // Logs the page's start; true when it holds the marker.
    bool report(const std::string& html) const;
    void letGo();

    std::shared_ptr<Answer> answer_;
    std::thread thread_;
};
