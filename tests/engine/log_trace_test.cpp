/*
 * Checks the engine's log and its event trace, which the tests show to be linked: each logged line
 * also appears as a "log" event in the shared trace. The fixture tests work on that process-wide
 * pair, so they start from an emptied state. The later tests build events or a trace of their own
 * and cover JSON formatting, time stamps, the sink stream and the filter on kinds.
 */
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/trace.h"

namespace {

class LogTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clear_log();
        eng::trace().clear();
        eng::trace().set_time(0.0, 0);
    }
    void TearDown() override {
        // A test may point the echo at a stream on its own stack, which is gone by now; left
        // attached, the next test's logging would write to a dead object.
        eng::set_log_echo(nullptr);
        eng::trace().set_sink(nullptr);
    }
};

TEST_F(LogTraceTest, ConcurrentLoggingLosesNothing) {
    constexpr int kThreads = 8;
    constexpr int kLines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                const std::string text = std::to_string(t) + ":" + std::to_string(i);
                // i = 0, 4, ... 396 gives 100 errors per thread, 800 in all, which equals 8 * 400
                // / 4. The check below holds just while kLines is a multiple of 4.
                if (i % 4 == 0) eng::log_error(text);
                else eng::log_info(text);
            }
        });
    }
    for (auto& th : threads) th.join();

    const auto lines = eng::log_lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(eng::error_count(), static_cast<std::size_t>(kThreads * kLines / 4));
    // next[t] is the number thread t's next line must carry: "3:17" passes only when next[3] is
    // 17. Threads may interleave freely, but a lost, repeated or swapped line within one thread
    // fails.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        const auto colon = line.text.find(':');
        const int t = std::stoi(line.text.substr(0, colon));
        ASSERT_EQ(std::stoi(line.text.substr(colon + 1)), next[t]++) << "one thread's lines stay in order";
    }
    // Comparing index by index demands one order across all threads, so storing a line and
    // recording its event must not be interleaved with another thread's.
    const auto traced = eng::trace().of_kind("log");
    ASSERT_EQ(traced.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(traced[i].data["text"], lines[i].text) << "log and trace agree on order";
    }
}

TEST_F(LogTraceTest, LinesAreKeptVerbatimAndTraced) {
    eng::trace().set_time(2.5, 150);
    eng::log_warning("<color=red>Missing</color> \"Egg1\"");
    eng::clear_log();
    eng::log(eng::LogLevel::Error, "boom");
    const auto lines = eng::log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
    EXPECT_EQ(eng::error_count(), 1u);

    const auto traced = eng::trace().of_kind("log");
    ASSERT_EQ(traced.size(), 2u) << "clear_log leaves the trace alone";
    // The event still carries the stamp set before the warning. The markup passes through
    // unchanged; just the quotes gain JSON escapes.
    EXPECT_EQ(eng::Trace::to_json_line(traced[0]),
              R"({"t":2.5,"frame":150,"kind":"log","level":"warning","text":"<color=red>Missing</color> \"Egg1\""})");
}

TEST_F(LogTraceTest, LevelNamesAndEcho) {
    EXPECT_EQ(eng::to_string(eng::LogLevel::Info), "info");
    EXPECT_EQ(eng::to_string(eng::LogLevel::Warning), "warning");
    EXPECT_EQ(eng::to_string(eng::LogLevel::Error), "error");
    std::ostringstream echo;
    eng::set_log_echo(&echo);
    eng::log_info("hello");
    eng::log_error("<b>bad</b>");
    eng::set_log_echo(nullptr);
    eng::log_info("not echoed");
    EXPECT_EQ(echo.str(), "[info] hello\n[error] <b>bad</b>\n");
}

TEST(TraceJsonLine, Format) {
    struct Case {
        const char* name;
        eng::TraceEvent event;
        std::string expected;
    };
    // A braced list of pairs that start with a string becomes a JSON object, while {1, 2} becomes
    // an array. The bare 7 has no key, so it is written under "data". The last expectation is an
    // ordinary literal because a raw string would not turn \xEF\xBF\xBD into bytes.
    const std::vector<Case> cases = {
        {"stamps first", {1.25, 75, "scene", {{"name", "X"}}}, R"({"t":1.25,"frame":75,"kind":"scene","name":"X"})"},
        {"no data", {0.0, 0, "quit", nlohmann::json::object()}, R"({"t":0.0,"frame":0,"kind":"quit"})"},
        {"nested data",
         {0.5, 30, "ad", {{"args", {1, 2}}, {"ok", true}}},
         R"({"t":0.5,"frame":30,"kind":"ad","args":[1,2],"ok":true})"},
        {"data not an object", {0.0, 1, "raw", 7}, R"({"t":0.0,"frame":1,"kind":"raw","data":7})"},
        {"clashing field renamed", {0.0, 2, "x", {{"kind", "y"}}}, R"({"t":0.0,"frame":2,"kind":"x","_kind":"y"})"},
        {"invalid utf-8 replaced",
         {0.0, 3, "log", {{"text", "a\xff"}}},
         "{\"t\":0.0,\"frame\":3,\"kind\":\"log\",\"text\":\"a\xEF\xBF\xBD\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::Trace::to_json_line(c.event), c.expected);
    }
}

TEST(TraceOwn, StampsFiltersSinksAndClears) {
    eng::Trace tr;
    std::ostringstream sink;
    tr.set_sink(&sink);
    tr.record("scene", {{"name", "A"}});
    // Moving the clock before reading the sink shows that the first line was stamped and written
    // during record: it still says 0.0 and frame 0.
    tr.set_time(1.0, 60);
    EXPECT_EQ(sink.str(), "{\"t\":0.0,\"frame\":0,\"kind\":\"scene\",\"name\":\"A\"}\n") << "written at once";
    tr.record("tap");
    // Detaching stops the writing, not the keeping: "B" is missing from the sink's two lines but
    // is the third stored event, stamped 60 like "tap".
    tr.set_sink(nullptr);
    tr.record("scene", {{"name", "B"}});

    EXPECT_EQ(sink.str(),
              "{\"t\":0.0,\"frame\":0,\"kind\":\"scene\",\"name\":\"A\"}\n"
              "{\"t\":1.0,\"frame\":60,\"kind\":\"tap\"}\n");
    const auto scenes = tr.of_kind("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].frame, 60);
    EXPECT_EQ(scenes[1].t, 1.0);
    EXPECT_EQ(tr.events().size(), 3u);
    tr.clear();
    EXPECT_TRUE(tr.events().empty());
}

TEST(TraceOwn, KeepsTheKindsItIsToldToAndASinkGetsThemAll) {
    eng::Trace tr;
    EXPECT_TRUE(tr.wants("store")) << "every kind is kept until told otherwise";
    tr.keep_only({"scene", "log"});
    EXPECT_TRUE(tr.wants("scene"));
    EXPECT_FALSE(tr.wants("store"));
    tr.record("store", {{"key", "Coins"}});
    tr.record("scene", {{"name", "A"}});
    ASSERT_EQ(tr.events().size(), 1u) << "a kind nobody reads is dropped";
    EXPECT_EQ(tr.events()[0].kind, "scene");

    std::ostringstream sink;
    tr.set_sink(&sink);
    EXPECT_TRUE(tr.wants("store")) << "a sink writes every kind";
    tr.record("store", {{"key", "Gems"}});
    EXPECT_EQ(sink.str(), "{\"t\":0.0,\"frame\":0,\"kind\":\"store\",\"key\":\"Gems\"}\n");
    EXPECT_EQ(tr.of_kind("store").size(), 0u) << "written, not kept";
    tr.set_sink(nullptr);

    // An empty list keeps nothing, unlike keep_all. Narrowing the filter does not purge what is
    // stored, so the count stays at 1 from scene "A".
    tr.keep_only({});
    EXPECT_FALSE(tr.wants("scene"));
    tr.record("scene", {{"name", "B"}});
    EXPECT_EQ(tr.events().size(), 1u);
    tr.keep_all();
    tr.record("store", {{"key", "Day"}});
    // Only "Day" counts: lifting the filter does not bring back "Coins" or "Gems".
    EXPECT_EQ(tr.of_kind("store").size(), 1u);
}

}  // namespace
