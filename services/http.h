#pragma once
// A small blocking HTTP client. Nothing here throws: every failure comes back in HttpResponse.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace svc {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    long status = 0;         // HTTP status; 0 when no reply arrived
    std::string body;        // empty whenever error is set
    std::string error;       // transport failure (refused, time-out, TLS, size cap); empty otherwise
    bool timed_out = false;  // the whole-transfer limit ran out

    bool transport_ok() const { return error.empty(); }
    bool status_ok() const { return status >= 200 && status < 300; }
    bool ok() const { return transport_ok() && status_ok(); }
    // Why the request counts as failed: the transport error, else "HTTP <status>"; empty when ok().
    std::string failure_text() const;
};

struct HttpLimits {
    std::chrono::milliseconds timeout{30000};  // whole transfer, connection included
    std::size_t max_body = 1024 * 1024;        // a longer reply fails instead of filling memory
};

// RFC 3986 percent-encoding of everything but the unreserved characters.
std::string url_encode(std::string_view text);
// "k1=v1&k2=v2" with keys and values percent-encoded, in the given order.
std::string encode_fields(const HttpFields& fields);

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // GET url + "?" + encoded query (no "?" when the query is empty).
    virtual HttpResponse get(const std::string& url, const HttpFields& query, const HttpLimits& limits) = 0;
    // POST of an application/x-www-form-urlencoded body.
    virtual HttpResponse post_form(const std::string& url, const HttpFields& fields, const HttpLimits& limits) = 0;
};

// libcurl, http and https only, certificates and host names verified, no redirects followed.
class CurlHttpClient final : public HttpClient {
public:
    HttpResponse get(const std::string& url, const HttpFields& query, const HttpLimits& limits) override;
    HttpResponse post_form(const std::string& url, const HttpFields& fields, const HttpLimits& limits) override;
};

// The client in use: one CurlHttpClient for the process.
HttpClient& http_client();

}  // namespace svc
