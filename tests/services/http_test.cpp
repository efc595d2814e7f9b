/*
 * Checks the URL encoders and the HTTP client against a real server on the loopback interface. The
 * fixture registers one handler per behaviour and then starts the server; each test sends requests
 * through the client and compares the result it returns. Where the wire format matters, the
 * handler stores the request and the test reads it back with seen(), so both ends of the exchange
 * are checked.
 */
#include "services/http.h"

#include <gtest/gtest.h>

#include "tests/services/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::RefusingPort;

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The control case gives an explicit length of 2, because a string built from the bare literal
    // would end at the NUL and leave %00 untested. The utf8 case shows byte-wise encoding: one
    // two-byte character gives two escapes.
    const Case cases[] = {
        {"unreserved", "AZaz09-._~", "AZaz09-._~"},
        {"space", "a b", "a%20b"},
        {"delimiters", "&=?/#+%", "%26%3D%3F%2F%23%2B%25"},
        {"utf8", "\xC3\xA9", "%C3%A9"},
        {"control and nul", std::string("\n\0", 2), "%0A%00"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(svc::url_encode(c.in), c.out);
    }
    EXPECT_EQ(svc::encode_fields({{"b id", "x&y"}, {"p", ""}}), "b%20id=x%26y&p=");
}

class HttpClientTest : public ::testing::Test {
protected:
    // Handlers go in before start(), which binds the port; base_url() is usable from then on.
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            server_.remember(req);
            res.set_content("hello", "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server_.stall(3s);
            res.set_content("late", "text/plain");
        });
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            server_.remember(req);
            res.set_content("stored", "text/plain");
        });
        server_.start();
    }

    LoopbackServer server_;
    svc::CurlHttpClient client_;
};

TEST_F(HttpClientTest, GetSendsEncodedQueryAndReturnsBody) {
    const auto r = client_.get(server_.base_url() + "/echo", {{"b_id", "com.kit app&x=1"}, {"platform", "Google"}},
                               svc::HttpLimits{});
    EXPECT_TRUE(r.ok()) << r.failure_text();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.failure_text(), "");
    const auto seen = server_.seen();
    // ASSERT, since the lines below index seen[0]. target is the raw text and params the decoded
    // pairs: an unescaped & in the value would split it into a third parameter.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/echo?b_id=com.kit%20app%26x%3D1&platform=Google");
    EXPECT_EQ(seen[0].params.size(), 2u);
    EXPECT_EQ(seen[0].params.find("b_id")->second, "com.kit app&x=1");
}

TEST_F(HttpClientTest, FailuresComeBackAsValues) {
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string url;
        svc::HttpLimits limits;
        long status;
        bool transport_ok;
        bool timed_out;
        std::string failure_contains;
        std::string body;
    };
    // An HTTP error is a completed transfer, so transport_ok holds with status 500 and the body is
    // kept. The capped reply is the reverse: 4096 bytes against 1024 fail the transfer although
    // status 200 had arrived, and the body comes back empty.
    const Case cases[] = {
        {"error status keeps its body",
         server_.base_url() + "/fail",
         {},
         500,
         true,
         false,
         "HTTP 500",
         "server trouble"},
        {"refused connection", refusing.base_url() + "/echo", {}, 0, false, false, "", ""},
        {"reply over the size cap",
         server_.base_url() + "/big",
         {30s, 1024},
         200,
         false,
         false,
         "larger than 1024",
         ""},
        {"whole-transfer time-out", server_.base_url() + "/slow", {200ms, 1024}, 0, false, true, "", ""},
        {"scheme other than http", "file:///etc/hostname", {}, 0, false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = client_.get(c.url, {}, c.limits);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.transport_ok(), c.transport_ok);
        EXPECT_EQ(r.timed_out, c.timed_out);
        EXPECT_NE(r.failure_text(), "");
        EXPECT_NE(r.failure_text().find(c.failure_contains), std::string::npos) << r.failure_text();
        EXPECT_EQ(r.body, c.body);
    }
    // Ends the /slow handler's stall, which lasts up to 3 s while the client gives up after 200
    // ms.
    server_.release();
}

TEST_F(HttpClientTest, PostSendsUrlEncodedForm) {
    // In a form, a bare & would cut the field short and a bare + would decode to a space, so the
    // value survives the round trip only if both are escaped.
    const std::string json = "{\n    \"appName\": \"Kit & Co\",\n    \"rate\": \"50%+\"\n}";
    const auto r = client_.post_form(server_.base_url() + "/form", {{"data", json}}, svc::HttpLimits{5s, 1024});
    EXPECT_TRUE(r.ok()) << r.failure_text();
    EXPECT_EQ(r.body, "stored");
    const auto seen = server_.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].content_type, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "data=" + svc::url_encode(json));
    ASSERT_EQ(seen[0].params.count("data"), 1u);
    EXPECT_EQ(seen[0].params.find("data")->second, json);
}

}  // namespace
