/*
 * Builds percent-encoded queries and form bodies and runs them as blocking libcurl transfers. get
 * and post_form encode the fields, then go through guarded to perform, which makes a new easy
 * handle for each request. Requests therefore share nothing but curl's global setup. Failures,
 * exceptions included, end up as text in HttpResponse::error, and a body is handed over only after
 * the whole transfer succeeded.
 */
#include "services/http.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace svc {

// The transport error wins over the status, since a transfer can break after its status came in: a
// 200 cut off by the size cap reports the cap.
std::string HttpResponse::failure_text() const {
    if (!error.empty()) return error;
    if (!status_ok()) return "HTTP " + std::to_string(status);
    return {};
}

std::string url_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Works on bytes, not characters; unsigned keeps c >> 4 within 0..15 for bytes from 0x80 up. A
    // space, 0x20, becomes %20, and a UTF-8 é becomes %C3%A9.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string encode_fields(const HttpFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Once the first pair is in, out holds at least its '=', so this is true from the second
        // pair on, even with empty keys.
        if (!out.empty()) out.push_back('&');
        out += url_encode(key);
        out.push_back('=');
        out += url_encode(value);
    }
    return out;
}

namespace {

void global_init_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one transfer's write callback. over_cap keeps the reason for stopping, which curl's
// plain write error would not tell.
struct Sink {
    std::string body;
    std::size_t cap = 0;
    bool over_cap = false;
};

size_t write_to_sink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // A reply of exactly cap bytes still fits.
    if (sink->body.size() + n > sink->cap) {
        sink->over_cap = true;
        return 0;  // aborts the transfer with a write error
    }
    // append can run out of memory, and an exception must not unwind through curl's C frames, so
    // it becomes a short write.
    try {
        sink->body.append(data, n);
    } catch (...) {
        return 0;
    }
    return n;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

HttpResponse perform(const std::string& url, const std::string* form_body, const HttpLimits& limits) {
    HttpResponse response;
    global_init_once();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "could not create an HTTP handle";
        return response;
    }
    CURL* h = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {};
    Sink sink;
    sink.cap = limits.max_body;
    // curl reads 0 as "no limit"; a time-out is always finite here.
    const long timeout_ms = std::max<long>(1, static_cast<long>(limits.timeout.count()));

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto add_header = [&](const char* line) {
        // The list keeps its head; on failure the old list stays owned.
        if (curl_slist* head = curl_slist_append(headers.get(), line)) {
            (void)headers.release();
            headers.reset(head);
        }
    };

    // Keeps the first failing option's code and skips the options after it. One check before the
    // transfer then covers them all, and a request with a refused option is not sent.
    CURLcode setup = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (setup == CURLE_OK) setup = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_ERRORBUFFER, errbuf);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_TIMEOUT_MS, timeout_ms);
    set(CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body));
    set(CURLOPT_WRITEFUNCTION, &write_to_sink);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    set(CURLOPT_USERAGENT, "sweetkit");
    // curl does not copy the body or the header list, so both have to outlive the transfer.
    // post_form's local string and the headers pointer above do.
    if (form_body) {
        add_header("Content-Type: application/x-www-form-urlencoded");
        add_header("Expect:");  // no 100-continue round trip for larger bodies
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form_body->size()));
        set(CURLOPT_POSTFIELDS, form_body->c_str());
        set(CURLOPT_HTTPHEADER, headers.get());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (setup != CURLE_OK) {
        response.error = std::string("could not set up the request: ") + curl_easy_strerror(setup);
        return response;
    }

    const CURLcode result = curl_easy_perform(h);
    // Asked for after a failure too: a transfer cut off midway may already have its status.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (result == CURLE_OK) {
        response.body = std::move(sink.body);
        return response;
    }
    response.timed_out = result == CURLE_OPERATION_TIMEDOUT;
    // The cap shows up in two ways: as the callback's flag, or as curl's refusal of an announced
    // length. Both get the same text, and the partial body is dropped with the sink.
    if (sink.over_cap || result == CURLE_FILESIZE_EXCEEDED)
        response.error = "reply larger than " + std::to_string(limits.max_body) + " bytes";
    else if (errbuf[0] != '\0') response.error = errbuf;
    else response.error = curl_easy_strerror(result);
    return response;
}

// Turns what perform throws, such as bad_alloc, into a response. The handle and headers are freed
// by their unique_ptrs on the way out.
HttpResponse guarded(const std::string& url, const std::string* form_body, const HttpLimits& limits) {
    try {
        return perform(url, form_body, limits);
    } catch (const std::exception& e) {
        HttpResponse response;
        response.error = std::string("request failed: ") + e.what();
        return response;
    } catch (...) {
        HttpResponse response;
        response.error = "request failed";
        return response;
    }
}

CurlHttpClient& default_client() {
    static CurlHttpClient client;
    return client;
}

}  // namespace

HttpResponse CurlHttpClient::get(const std::string& url, const HttpFields& query, const HttpLimits& limits) {
    std::string full;
    try {
        // The "?" is added without looking at url, so url must not carry a query of its own.
        full = query.empty() ? url : url + "?" + encode_fields(query);
    } catch (...) {
        HttpResponse response;
        response.error = "request failed";
        return response;
    }
    return guarded(full, nullptr, limits);
}

HttpResponse CurlHttpClient::post_form(const std::string& url, const HttpFields& fields, const HttpLimits& limits) {
    std::string body;
    try {
        body = encode_fields(fields);
    } catch (...) {
        HttpResponse response;
        response.error = "request failed";
        return response;
    }
    return guarded(url, &body, limits);
}

HttpClient& http_client() { return default_client(); }

}  // namespace svc
