#include "platform/HttpCurl.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace platform {

namespace {

constexpr const char* kSchemes = "http,https";

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Keeps the body up to the cap; past it the transfer stops (libcurl reports a write error).
struct Sink {
    std::string body;
    bool full = false;
};

// Returning fewer bytes than were offered makes libcurl end the transfer. With 4000 bytes held and
// 200 arriving, room is 96, so 96 are kept and 0 is returned. If exactly 96 arrive they are all
// accepted and full stays false. The body never passes the cap, so the subtraction for room cannot
// wrap.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = HttpClient::kMaxBodyBytes - sink.body.size();
    sink.body.append(data, std::min(bytes, room));
    if (bytes <= room) return bytes;
    sink.full = true;
    return 0;
}

// The function's type is deduced from the table field, so a looked-up address gets the signature
// that the libcurl header declares.
template <class Function>
bool bind(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace

// The few functions of libcurl the client calls, taken from the loaded library. It stays
// loaded for the rest of the process: libcurl's TLS library is not made to be unloaded.
struct HttpCurl::Library {
    decltype(::curl_global_init)* globalInit;
    decltype(::curl_global_cleanup)* globalCleanup;
    decltype(::curl_easy_init)* init;
    decltype(::curl_easy_setopt)* setopt;
    decltype(::curl_easy_perform)* perform;
    decltype(::curl_easy_getinfo)* getinfo;
    decltype(::curl_easy_cleanup)* cleanup;
    decltype(::curl_easy_strerror)* strerror;

    // Null, with one log line, when the library or one of its functions is not there.
    static std::unique_ptr<const Library> load(const char* file) {
        void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        auto api = std::make_unique<Library>();
        const bool bound = library && bind(library, "curl_global_init", api->globalInit) &&
                           bind(library, "curl_global_cleanup", api->globalCleanup) &&
                           bind(library, "curl_easy_init", api->init) &&
                           bind(library, "curl_easy_setopt", api->setopt) &&
                           bind(library, "curl_easy_perform", api->perform) &&
                           bind(library, "curl_easy_getinfo", api->getinfo) &&
                           bind(library, "curl_easy_cleanup", api->cleanup) &&
                           bind(library, "curl_easy_strerror", api->strerror);
        if (!bound) {
            const char* why = ::dlerror();
            engine::warn(std::string("cannot load ") + file + " (" + (why ? why : "no reason") +
                         "); the network is not probed");
            return nullptr;
        }
        if (api->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            engine::warn("libcurl cannot start; the network is not probed");
            return nullptr;
        }
        return api;
    }
};

HttpCurl::HttpCurl(const char* library) : curl_(Library::load(library)) {}

HttpCurl::~HttpCurl() {
    if (curl_) curl_->globalCleanup();
}

HttpResponse HttpCurl::get(const std::string& url, int timeoutMs) {
    HttpResponse r;
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        r.error = "only http and https addresses are probed";
        return r;
    }
    // The handle belongs to this call alone and is released by cleanup below, after the status has
    // been read from it.
    CURL* curl = curl_ ? curl_->init() : nullptr;
    if (!curl) {
        r.error = curl_ ? "libcurl cannot start" : "libcurl is not loaded";
        return r;
    }
    const Library& lib = *curl_;
    // 0 would mean no time-out at all.
    const long timeout = std::max(timeoutMs, 1);
    Sink sink;
    // Starts empty so that an untouched buffer can be told from a message written by libcurl.
    char error[CURL_ERROR_SIZE] = {};
    lib.setopt(curl, CURLOPT_URL, url.c_str());
    lib.setopt(curl, CURLOPT_PROTOCOLS_STR, kSchemes);
    lib.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
    lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    lib.setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    // The connect limit sits inside the total one, so connecting may use up the whole time but not
    // extend it.
    lib.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.setopt(curl, CURLOPT_USERAGENT, "skidra/" SKIDRA_VERSION);
    lib.setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    lib.setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib.setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode done = lib.perform(curl);
    long status = 0;
    lib.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.cleanup(curl);
    // A write error with sink.full set comes from the body cap, so the response still counts and
    // its cut body is kept. Any other failure leaves received false, even if a status line had
    // already arrived.
    if (done == CURLE_OK || (done == CURLE_WRITE_ERROR && sink.full)) {
        r.received = status != 0;
        r.status = status;
        r.body = std::move(sink.body);
    }
    if (!r.received) r.error = error[0] ? error : lib.strerror(done);
    return r;
}

}  // namespace platform
