// The screen shell: the network probe against a server of the test's own on 127.0.0.1 (never
// the real network), the reset of all progress in a scene and from the command line, and the
// way back to the very start.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BinaryRun.h"
#include "FrameClock.h"
#include "RaceFixture.h"
#include "TempDir.h"
#include "app/Settings.h"
#include "engine/Log.h"
#include "flow/ChangeScene.h"
#include "flow/CheckInternet.h"
#include "flow/DeletePrefs.h"
#include "platform/HttpChild.h"
#include "platform/HttpCurl.h"

namespace {

using Clock = std::chrono::steady_clock;

// Kept short because the silent-server test waits it out in full: three requests cost about 3 x
// 300 = 900 ms. The test with the large body multiplies it by ten.
constexpr int kTestTimeoutMs = 300;
constexpr const char* kMarker = "<!doctype html>";
// The marker opens the page, so it falls within the 80 characters that the probe looks at.
const std::string kPage = std::string(kMarker) + "<html><head><title>Probe</title></head></html>";

// Content-Length is taken from the body in bytes, so the client knows where the body ends. Text in
// extraHeaders must close each header with its own \r\n, because the blank line that ends the
// headers follows directly.
std::string reply(int status, const std::string& body, const std::string& extraHeaders = {}) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// A listening socket on 127.0.0.1 at a port the system picks.
int listenLocally(int& port) {
    // SOCK_CLOEXEC keeps the socket out of any program this process starts, which would otherwise
    // hold the port open after the test has closed it.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero-filling leaves sin_port at 0, which asks the system for a free port. getsockname then
    // writes the port it chose back into the same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The order counts: a socket is bound before it listens, and only a bound one has a port to
    // report. ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a function that
    // returns a value.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd, 8) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
    port = ntohs(address.sin_port);
    // The caller owns the descriptor and has to close it.
    return fd;
}

// Answers every request with one fixed reply; with none, it accepts and never says a word.
class LocalServer {
public:
    explicit LocalServer(std::string answer) : answer_(std::move(answer)) {
        // Listening begins before the thread does, so url() is valid once the constructor returns,
        // and a client that connects early waits in the backlog instead of being refused.
        listen_ = listenLocally(port_);
        // Started in the body, not in the initializer list: stop_, requests_ and silent_ are
        // declared after thread_ and must exist before serve() touches them.
        thread_ = std::thread([this] { serve(); });
    }
    // Flag, join, close, in that order. The thread sees the flag after its current poll or
    // request, and only then are its descriptors closed, so it never polls a closed one. After the
    // join silent_ belongs to this thread alone and needs no lock.
    ~LocalServer() {
        stop_ = true;
        thread_.join();
        for (int fd : silent_) close(fd);
        close(listen_);
    }
    // A copy would close the same descriptors twice, and the running thread holds a pointer to
    // this very object.
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Counts accepted connections, whether or not a request was read from them, so 0 means that
    // nobody even connected.
    int requests() const { return requests_; }

private:
    // Clients are served one after another on this single thread.
    void serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit brings the loop back to stop_. A plain blocking accept would leave
            // the destructor stuck in join() when no further client comes.
            if (poll(&p, 1, 20) <= 0) continue;
            const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++requests_;
            if (answer_.empty()) {
                // The connection stays open until the destructor. Closing it here would end the
                // client's request at once, and its time-out would not be put to the test.
                silent_.push_back(fd);
                continue;
            }
            // The request is drained before the answer goes out, because closing a socket with
            // unread input can reset the connection and lose the reply on its way.
            readRequest(fd);
            // The client may hang up once it has read enough: no signal for that.
            send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            close(fd);
        }
    }
    // Reads up to the blank line that ends the headers and throws the text away. It gives up after
    // a second of silence, on a hang-up or on an error, and serve() then sends its answer all the
    // same.
    void readRequest(int fd) {
        std::string request;
        char chunk[1024];
        // The search covers everything received so far, since the four end bytes may be split
        // between two recv calls.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) return;
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            request.append(chunk, static_cast<std::size_t>(n));
        }
    }

    std::string answer_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Atomic, as are the counts below: one thread writes while the other reads.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> silent_;
};

// A port where nobody listens: taken, then let go.
std::string refusedUrl() {
    int port = 0;
    close(listenLocally(port));
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// Runs frames, each after a millisecond of real time, until `line` is logged; false when it is
// not within a few seconds.
bool framesUntilLogged(engine::Engine& e, const engine::LogCapture& log, const std::string& line) {
    constexpr int kFrames = 5000;
    for (int i = 0; i < kFrames && !log.contains(line); ++i) {
        e.runFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return log.contains(line);
}

// A client whose every request waits until the test lets it answer (or a long while has
// passed, so a probe on the main loop shows as a failure, not a hang).
class HeldAnswer : public platform::HttpClient {
public:
    static constexpr auto kLongWhile = std::chrono::seconds(5);

    platform::HttpResponse get(const std::string&, int) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++asked_;
        released_.notify_all();
        released_.wait_for(lock, kLongWhile, [this] { return answer_.has_value(); });
        platform::HttpResponse r;
        r.received = answer_.has_value();
        r.status = 200;
        r.body = answer_.value_or("");
        ++answered_;
        released_.notify_all();
        return r;
    }
    void answer(std::string page) {
        const std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(page);
        released_.notify_all();
    }
    // The requests asked so far, once there are `count` (or a long while has passed).
    int asked(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait_for(lock, kLongWhile, [&] { return asked_ >= count; });
        return asked_;
    }
    // Waits until every request asked has returned.
    bool allAnswered() {
        std::unique_lock<std::mutex> lock(mutex_);
        return released_.wait_for(lock, kLongWhile, [this] { return answered_ == asked_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::optional<std::string> answer_;
    int asked_ = 0;
    int answered_ = 0;
};

// The probe never holds the loop: the frames go on while the request waits (as a name server
// that never answers keeps it), across the load of the first scene, and the answer is logged
// in the frame after it comes.
TEST(ProbeOffTheLoop, FramesGoOnWhileTheAnswerIsAwaitedAndItIsLoggedWhenItComes) {
    const auto client = std::make_shared<HeldAnswer>();
    platform::HttpClient::install(client);
    engine::Engine e{engine::Engine::Config{}};
    e.scenes().add("Boot", [](engine::Engine& en) {
        CheckInternet& p = en.createObject("CheckInternet").addComponent<CheckInternet>();
        p.probeUrl = "http://probe.invalid/";
        p.probeMarker = kMarker;
    });
    e.scenes().add("Gameplay", [](engine::Engine& en) { en.createObject("Road"); });
    e.scenes().load("Boot");
    e.applySceneRequests();
    engine::LogCapture log;
    test::runFor(e, 0.5);
    EXPECT_EQ(client->asked(1), 1);
    EXPECT_FALSE(log.contains("web ''")) << "the frames waited for the answer";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(e.time().frameCount, 30u);
    e.scenes().load("Gameplay");
    e.applySceneRequests();
    test::runFor(e, 0.5);
    EXPECT_TRUE(log.lines().empty());

    client->answer(kPage);
    EXPECT_TRUE(framesUntilLogged(e, log, "web '" + kPage.substr(0, 80) + "'"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(e.find("CheckInternet"), nullptr) << "its work is done";
    platform::HttpClient::install(nullptr);
}

// A run that ends while the probe still waits ends within a second; the thread it leaves holds
// its own share of the client and ends when the request does.
TEST(ProbeOffTheLoop, ARunEndsWithinASecondOfItsLastFrameWhateverTheProbeWaitsFor) {
    const auto client = std::make_shared<HeldAnswer>();
    platform::HttpClient::install(client);
    Clock::time_point ending;
    {
        engine::Engine e{engine::Engine::Config{}};
        CheckInternet& p = e.createObject("CheckInternet").addComponent<CheckInternet>();
        p.probeUrl = "http://probe.invalid/";
        test::runFor(e, 0.1);
        EXPECT_EQ(client->asked(1), 1);
        platform::HttpClient::install(nullptr);
        ending = Clock::now();
    }
    EXPECT_LT(Clock::now() - ending, std::chrono::seconds(1));
    EXPECT_EQ(client.use_count(), 2) << "the probe's thread holds the client";
    client->answer("");
    EXPECT_TRUE(client->allAnswered());
}

// In a child process with a network and mount namespace of its own: only the loopback, and a
// name server on it that takes every question and never answers, as a dead one on a real
// network does (the system's lookup then waits about 10 s, past libcurl's time-out). The
// child's exit code: 0 the probe held nothing up, 1 the frames waited, 2 the end of the run
// waited, kNoNamespace when the machine gives no such namespace.
constexpr int kNoNamespace = 77;

bool silentNameServer(const std::filesystem::path& folder) {
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    if (control < 0 || ioctl(control, SIOCGIFFLAGS, &loopback) != 0) return false;
    loopback.ifr_flags |= IFF_UP;
    if (ioctl(control, SIOCSIFFLAGS, &loopback) != 0) return false;
    const std::filesystem::path resolver = folder / "resolv.conf";
    std::ofstream(resolver) << "nameserver 127.0.0.1\n";
    if (mount(resolver.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) return false;
    // Questions queue on it unread.
    const int server = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return server >= 0 && bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

int probeBehindASilentNameServer(const std::filesystem::path& folder) {
    if (!silentNameServer(folder)) return kNoNamespace;
    const engine::LogSink quiet = engine::setLogSink([](std::string_view, engine::LogLevel) {});
    platform::HttpClient::install(std::make_shared<platform::HttpCurl>());
    constexpr auto kBound = std::chrono::seconds(1);
    Clock::time_point start = Clock::now();
    {
        engine::Engine e{engine::Engine::Config{}};
        CheckInternet& p = e.createObject("CheckInternet").addComponent<CheckInternet>();
        p.probeUrl = "http://probe.skidra.invalid/";
        p.timeoutMs = kTestTimeoutMs;
        test::runFor(e, 0.5);
        if (Clock::now() - start > kBound) return 1;
        start = Clock::now();
    }
    return Clock::now() - start > kBound ? 2 : 0;
}

TEST(ProbeOffTheLoop, ANameServerThatNeverAnswersHoldsUpNeitherTheFramesNorTheEnd) {
    test::TempDir folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves at once when done: its probe's thread still waits on the lookup.
    if (child == 0) _exit(probeBehindASilentNameServer(folder.path()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no private network namespace here";
    EXPECT_NE(WEXITSTATUS(status), 1) << "the frames waited for the name server";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the end of the run waited for the name server";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A probe on a scene object of a bare engine, with a client installed for the test: libcurl in
// this process, or the helper process the game asks.
enum class Client { curl, child };

class Probe : public testing::TestWithParam<Client> {
protected:
    Probe() : probe_(engine_.createObject("CheckInternet").addComponent<CheckInternet>()) {
        // The local server is asked directly, even on a machine whose requests go by a proxy.
        setenv("no_proxy", "127.0.0.1", 1);
        platform::HttpClient::install(http_);
        probe_.probeMarker = kMarker;
        probe_.timeoutMs = kTestTimeoutMs;
    }
    ~Probe() override { platform::HttpClient::install(nullptr); }

    // There is one component for the whole test, and this re-aims it. A reference from an earlier
    // call is the same object and follows the new address too.
    CheckInternet& probe(const std::string& url) {
        probe_.probeUrl = url;
        return probe_;
    }

    std::shared_ptr<platform::HttpClient> http_ =
        GetParam() == Client::curl
            ? std::shared_ptr<platform::HttpClient>(std::make_shared<platform::HttpCurl>())
            : std::make_shared<platform::HttpChild>(SKIDRA_PROBE);
    engine::Engine engine_{engine::Engine::Config{}};
    CheckInternet& probe_;
};

INSTANTIATE_TEST_SUITE_P(Clients, Probe, testing::Values(Client::curl, Client::child),
                         [](const testing::TestParamInfo<Client>& info) {
                             return info.param == Client::curl ? "InProcess" : "InAHelper";
                         });

TEST_P(Probe, ThePageIsReadForStatus200To298AndHoldsTheMarker) {
    struct Case {
        std::string answer;
        bool connected;   // IsInternetConnected
        bool read;        // GetHtmlFromUri gave the page
        bool exactly200;  // CheckConnection
        bool readable;    // HasConnection
    };
    const Case cases[] = {
        {reply(200, kPage), true, true, true, true},
        {reply(200, "<html><head><title>Portal</title></head></html>"), false, true, true, true},
        {reply(298, kPage), true, true, false, true},
        {reply(299, kPage), false, false, false, true},
        {reply(404, kPage), false, false, false, false},
        {reply(500, kPage), false, false, false, false},
        // A redirect may not leave http and https.
        {reply(302, "", "Location: file:///etc/passwd\r\n"), false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.substr(0, c.answer.find('\r')));
        LocalServer server(c.answer);
        CheckInternet& p = probe(server.url());
        engine::LogCapture log;
        EXPECT_EQ(p.IsInternetConnected(), c.connected);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(p.GetHtmlFromUri(server.url()).empty(), !c.read);
        EXPECT_EQ(p.CheckConnection(server.url()), c.exactly200);
        EXPECT_EQ(p.HasConnection(), c.readable);
    }
}

TEST_P(Probe, TheLogLineCarriesThePageQuotedAndNoMoreThan80Characters) {
    // The marker sits past the 80th character: it is never read.
    const std::string late = std::string(80, 'x') + kMarker;
    LocalServer server(reply(200, late));
    CheckInternet& p = probe(server.url());
    EXPECT_EQ(p.GetHtmlFromUri(server.url()), std::string(80, 'x'));
    engine::LogCapture log;
    EXPECT_FALSE(p.IsInternetConnected());
    EXPECT_TRUE(log.contains("web '" + std::string(80, 'x') + "'")) << log.lines().at(0);

    // Characters, not bytes: a two-byte letter counts once and is never split.
    std::string accented;
    for (int i = 0; i < 100; ++i) accented += "\xc3\xa9";
    LocalServer wide(reply(200, accented));
    EXPECT_EQ(p.GetHtmlFromUri(wide.url()), accented.substr(0, 160));

    // A hostile page cannot write raw control characters or a second line into the log.
    LocalServer hostile(reply(200, std::string(kMarker) + "\n\x1b[2Jforged line\r"));
    engine::LogCapture hostileLog;
    EXPECT_TRUE(probe(hostile.url()).IsInternetConnected());
    ASSERT_EQ(hostileLog.lines().size(), 1u);
    const std::string& line = hostileLog.lines()[0];
    EXPECT_EQ(line.rfind("web '", 0), 0u) << line;
    EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    EXPECT_NE(line.find("\\n\\x1b[2Jforged line\\r"), std::string::npos) << line;
}

TEST_P(Probe, ABodyIsReadOnlyUpToItsCap) {
    LocalServer server(reply(200, kPage + std::string(4 * 1024 * 1024, 'z')));
    const platform::HttpResponse r = http_->get(server.url(), kTestTimeoutMs * 10);
    EXPECT_TRUE(r.received) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.size(), platform::HttpClient::kMaxBodyBytes);
    EXPECT_TRUE(probe(server.url()).IsInternetConnected());
}

TEST_P(Probe, ASilentServerOrARefusedPortFailsWithinTheTimeOut) {
    LocalServer silent("");
    const std::string refused = refusedUrl();
    for (const std::string& url : {silent.url(), refused}) {
        SCOPED_TRACE(url);
        CheckInternet& p = probe(url);
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(p.IsInternetConnected());
        EXPECT_FALSE(p.CheckConnection(url));
        EXPECT_FALSE(p.HasConnection());
        // Three requests, each bounded by its own time-out; a generous margin for a busy machine.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3 * kTestTimeoutMs + 3000));
    }
    EXPECT_GE(silent.requests(), 3);
}

TEST_P(Probe, OnlyWebAddressesAreAsked) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "127.0.0.1"}) {
        SCOPED_TRACE(url);
        const platform::HttpResponse r = http_->get(url, kTestTimeoutMs);
        EXPECT_FALSE(r.received);
        EXPECT_FALSE(r.error.empty());
    }
}

// The helper's answer is all the game's process sees: libcurl never loads into it, and a helper
// that does not answer (a lookup that never ends) is killed once the time-out and its start's
// grace are over. Run alone (as ctest runs each test), nothing else has loaded libcurl first.
TEST(ProbeInAHelper, TheGamesProcessNeverLoadsLibcurlAndASilentHelperIsKilled) {
    setenv("no_proxy", "127.0.0.1", 1);
    const bool loadedBefore = dlopen(platform::HttpCurl::kLibrary, RTLD_NOW | RTLD_NOLOAD);
    LocalServer server(reply(200, kPage));
    const platform::HttpResponse r =
        platform::HttpChild(SKIDRA_PROBE).get(server.url(), kTestTimeoutMs * 10);
    EXPECT_TRUE(r.received) << r.error;
    EXPECT_EQ(r.body, kPage);
    if (!loadedBefore) {
        EXPECT_EQ(dlopen(platform::HttpCurl::kLibrary, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }

    test::TempDir folder;
    const std::filesystem::path silent = folder.path() / "silent-helper";
    std::ofstream(silent) << "#!/bin/sh\nexec sleep 30\n";
    std::filesystem::permissions(silent, std::filesystem::perms::owner_all);
    const Clock::time_point start = Clock::now();
    const platform::HttpResponse held =
        platform::HttpChild(silent.string()).get(server.url(), kTestTimeoutMs);
    EXPECT_FALSE(held.received);
    EXPECT_NE(held.error.find("no answer within"), std::string::npos) << held.error;
    EXPECT_LT(
        Clock::now() - start,
        std::chrono::milliseconds(kTestTimeoutMs + platform::HttpChild::kStartGraceMs + 3000));
    // A helper that is not there fails at once.
    EXPECT_FALSE(
        platform::HttpChild((folder.path() / "none").string()).get(server.url(), 100).received);
}

// A system without libcurl: the client says so once, and every request fails without a crash.
TEST(ProbeWithoutLibcurl, EveryRequestFailsAfterOneLogLine) {
    // A live server gives the final zero its meaning: requests could have arrived, and none did.
    LocalServer server(reply(200, kPage));
    // Set up before the client, whose constructor writes the line.
    engine::LogCapture log;
    platform::HttpCurl http("libcurl-that-is-not-there.so.4");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot load libcurl-that-is-not-there.so.4"), std::string::npos);
    // The second round shows that a repeated request adds no further log line.
    for (int i = 0; i < 2; ++i) {
        const platform::HttpResponse r = http.get(server.url(), kTestTimeoutMs);
        EXPECT_FALSE(r.received);
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(server.requests(), 0);
}

TEST(ProbeWithoutClient, ARunWithNoClientInstalledSendsNothing) {
    LocalServer server(reply(200, kPage));
    engine::Engine e{engine::Engine::Config{}};
    CheckInternet& p = e.createObject("CheckInternet").addComponent<CheckInternet>();
    p.probeUrl = server.url();
    p.probeMarker = kMarker;
    engine::LogCapture log;
    EXPECT_TRUE(framesUntilLogged(e, log, "web ''"));  // it probes when it starts
    EXPECT_EQ(server.requests(), 0);
}

TEST(ProbeSettings, TheAddressAndMarkerHaveDefaultsAndABadValueGetsOneLine) {
    test::TempDir dir;
    {
        // The desktop's default is no probe at all.
        const app::Settings fresh(dir.path());
        EXPECT_EQ(fresh.probeUrl(), "");
        EXPECT_EQ(fresh.probeMarker(), "<!doctype html>");
    }
    struct Case {
        nlohmann::json url;
        nlohmann::json marker;
        std::string wantUrl;
        std::string wantMarker;
        std::size_t lines;
    };
    const Case cases[] = {
        {"", "Example", "", "Example", 0},  // no address: no probe
        {"HTTP://10.0.0.1:8080/x", "a", "HTTP://10.0.0.1:8080/x", "a", 0},
        // An older file's address, written when it was the default, is still read.
        {"https://example.com/", "<!doctype html>", "https://example.com/", "<!doctype html>", 0},
        {"ftp://example.com/", "", "", "<!doctype html>", 2},
        {"https://exa mple.com/", std::string(81, 'm'), "", "<!doctype html>", 2},
        {"https://example.com/\n", 5, "", "<!doctype html>", 2},
        {nlohmann::json::array(), nullptr, "", "<!doctype html>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.dump() + " " + c.marker.dump());
        test::TempDir data;
        std::ofstream(data.path() / app::Settings::kFileName)
            << nlohmann::json{{"probeUrl", c.url}, {"probeMarker", c.marker}}.dump();
        engine::LogCapture log;
        const app::Settings s(data.path());
        EXPECT_EQ(s.probeUrl(), c.wantUrl);
        EXPECT_EQ(s.probeMarker(), c.wantMarker);
        EXPECT_EQ(log.lines().size(), c.lines);
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(ProbeSettings, OnlyAPhoneRunOrANamedPageProbes) {
    struct Case {
        const char* setting;  // null: no settings file
        bool mobile;
        std::string probed;
    };
    const Case cases[] = {
        {nullptr, false, ""},
        {nullptr, true, app::Settings::kPhoneProbeUrl},
        {"", false, ""},
        {"", true, app::Settings::kPhoneProbeUrl},
        {"https://a.test/", false, "https://a.test/"},
        {"https://a.test/", true, "https://a.test/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(no file)") +
                     (c.mobile ? " mobile" : ""));
        test::TempDir data;
        if (c.setting)
            std::ofstream(data.path() / app::Settings::kFileName)
                << nlohmann::json{{"probeUrl", c.setting}}.dump();
        EXPECT_EQ(app::Settings(data.path()).probeUrlFor(c.mobile), c.probed);
    }
}

TEST(ResetProgress, DeletePrefsEmptiesTheStoreEachTimeItsSceneStarts) {
    test::TempDir dir;
    engine::Engine::Config config;
    config.dataDir = dir.path();
    engine::Engine e(config);
    e.scenes().add("Reset", [](engine::Engine& en) {
        en.createObject("DeletePrefs").addComponent<DeletePrefs>();
    });
    // The second round shows that the store is emptied at every load of the scene, not just the
    // first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        e.prefs().setInt("levelNumber", 6);
        e.prefs().setInt("totalScore", 1200);
        e.prefs().setInt("playerCarNumber", 3);
        // A switch, not progress: it has to go as well.
        e.prefs().setInt("MusicPreference", 0);
        e.scenes().load("Reset");
        // load() only files a request; this carries it out before the frames run.
        e.applySceneRequests();
        test::runFor(e, 0.05);
        EXPECT_TRUE(e.prefs().all().empty());
        // And the empty store is what is on disk.
        EXPECT_TRUE(engine::Preferences(dir.path()).all().empty());
    }
}

TEST(ResetProgress, TheCommandLineStartsTheRunFromNothingAndSavesIt) {
    test::TempDir data;
    std::ofstream(data.path() / engine::Preferences::kFileName)
        << R"({"levelNumber": 4, "totalScore": 900, "playerCarNumber": 2})";
    // Runs the real program for half a second and returns the state it wrote. Both runs share one
    // data directory, so the second starts from what the first left.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless",
                                      "--seconds",
                                      "0.5",
                                      "--data-dir",
                                      data.path().string(),
                                      "--state",
                                      (data.path() / "s.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const test::Outcome outcome = test::runBinary(args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        return nlohmann::json::parse(test::slurp(data.path() / "s.json"));
    };
    // The control run: without the flag the stored values are taken up, so the zeros below are the
    // flag's work.
    const nlohmann::json kept = run({});
    EXPECT_EQ(kept["level"], 4);
    EXPECT_EQ(kept["preferences"]["totalScore"], 900);

    const nlohmann::json reset = run({"--reset-progress"});
    EXPECT_EQ(reset["level"], 0) << "shown as level 1";
    // Read from disk, since a reset in memory alone would come back at the next start.
    const nlohmann::json stored =
        nlohmann::json::parse(test::slurp(data.path() / engine::Preferences::kFileName));
    for (const nlohmann::json* prefs : {&reset["preferences"], &stored}) {
        // value() with 0 accepts both a missing key and a stored 0.
        EXPECT_EQ(prefs->value("levelNumber", 0), 0) << *prefs;
        EXPECT_EQ(prefs->value("totalScore", 0), 0) << *prefs;
        EXPECT_EQ(prefs->value("playerCarNumber", 0), 0) << *prefs;
    }
}

TEST(RestartGame, TheSettingsPanelsButtonReloadsSceneZeroAndTheGameOpensAgain) {
    test::RaceFixture race;
    race.boot();
    ASSERT_TRUE(race.e().scenes().isLoaded(LoadFirst::kGameplayScene));
    // Stored after the game has opened, for the reopened game to pick up.
    race.prefs().setInt("levelNumber", 2);
    std::vector<ChangeScene*> buttons;
    UiManager::instance->settingsPanel->getComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->gameObject().name, "RestartGameButton");
    // A handle, not an address: the new manager may well be made where the old one was freed.
    const engine::Ref<UiManager> before = UiManager::instance;
    // The counter is static and may hold steps from earlier loads, so only its rise by one is
    // checked.
    const int counted = ChangeScene::sceneNumber;

    buttons[0]->nextScene();
    // One frame shows scene 0 alone; the four after it give the boot component time to open the
    // gameplay scene again.
    race.run(1);
    EXPECT_EQ(race.e().scenes().activeSceneIndex(), 0) << "scene 0 in place of all others";
    race.run(4);
    EXPECT_EQ(ChangeScene::sceneNumber, counted + 1);
    // The boot scene opens the game again, at the stored level, with one boot component.
    EXPECT_TRUE(race.e().scenes().isLoaded(LoadFirst::kGameplayScene));
    ASSERT_TRUE(UiManager::instance);
    EXPECT_FALSE(before) << "the old manager went with its scene";
    EXPECT_EQ(LevelManager::levelManagerInstance->currentLevelNumber, 2);
    int boots = 0;
    // The comparison adds 0 or 1 for each object.
    for (const auto& o : race.e().objects()) boots += o->getComponent<LoadFirst>() != nullptr;
    EXPECT_EQ(boots, 1);
}

}  // namespace
