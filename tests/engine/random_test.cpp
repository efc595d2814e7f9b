/*
 * Exercises eng::Random: integer ranges stop short of their upper bound while float ranges may
 * reach it, and a seed replays its sequence. Later tests queue values with fix() for named draws,
 * which take them ahead of the generator, and read back refusals and counts. Most generators get a
 * literal seed, so the statistical checks give the same outcome on each run. The traced test also
 * goes through the shared eng::trace(), which it clears before and after so that its line counts
 * hold.
 */
#include "engine/random.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/trace.h"

namespace {

TEST(Random, IntRangeExcludesUpperBound) {
    struct Case {
        const char* name;
        int lo, hi;
    };
    const std::vector<Case> cases = {
        {"dice", 0, 6},
        {"negative", -3, 2},
        {"one value", 5, 6},
        {"wide", -2147483647 - 1, 2147483647},
    };
    eng::Random r(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // Subtracting in long long matters for "wide", whose span of 4294967295 overflows an int.
        // The int subtraction below is then reached only for spans of at most 6, where 2000 draws
        // are ample to hit each value.
        if (static_cast<long long>(c.hi) - c.lo <= 6) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo)) << "every value comes up";
        }
    }
}

TEST(Random, EmptyRangesReturnLow) {
    eng::Random r;
    EXPECT_EQ(r.range(4, 4), 4);
    // A reversed range counts as empty too: with the upper bound excluded, neither 4..4 nor 4..1
    // holds a value, so the low end comes back.
    EXPECT_EQ(r.range(4, 1), 4);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeStaysInsideBothBounds) {
    struct Case {
        const char* name;
        float lo, hi;
    };
    const std::vector<Case> cases = {{"unit", 0.f, 1.f}, {"wait", 1.5f, 2.2f}, {"negative", -1.003f, 0.94f}};
    eng::Random r(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each extreme at the opposite bound lets the first draw replace it.
        float min = c.hi, max = c.lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            min = std::min(min, v);
            max = std::max(max, v);
        }
        // The draws must come within 1% of both ends: for "wait" (1.5 to 2.2) the smallest must be
        // under 1.507 and the largest over 2.193.
        EXPECT_LT(min, c.lo + (c.hi - c.lo) * 0.01f);
        EXPECT_GT(max, c.hi - (c.hi - c.lo) * 0.01f);
    }
}

TEST(Random, RangeNotNeverRepeatsAndEndsOnOneValue) {
    eng::Random r(11);
    // The only value in 3..4 is the excluded one, so the call has to give it back instead of
    // trying again forever.
    EXPECT_EQ(r.range_not(3, 4, 3), 3);
    EXPECT_EQ(r.range_not(3, 3, 3), 3);
    int last = 0;
    for (int i = 0; i < 1000; ++i) {
        // With just 0 and 1 to choose from, excluding the last value forces strict alternation: 1,
        // 0, 1 and so on.
        const int v = r.range_not(0, 2, last);
        ASSERT_NE(v, last);
        last = v;
    }
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range_not(0, 17, last);
        ASSERT_NE(v, last);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 17);
        last = v;
    }
}

TEST(Random, SeedReproducesSequence) {
    auto draw = [](eng::Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            // Integers below 1000 are exact in a float, so mixing both kinds of draw in one vector
            // still compares exactly.
            out.push_back(static_cast<float>(r.range(0, 1000)));
            out.push_back(r.range(0.f, 1.f));
        }
        return out;
    };
    eng::Random a(42), b(42), c(43);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    // The generator has already moved on by 40 draws; seeding must rewind it completely.
    a.seed(42);
    EXPECT_EQ(first, draw(a));
}

// The mapping is ours and the engine is fully deterministic, so these hold on every toolchain.
TEST(Random, SequenceIsPinned) {
    eng::Random r(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{74, 69, 81, 14, 12, 77, 16, 5}));
    // This is the ninth draw from the seed, so it also shifts if an integer draw starts using a
    // different number of generator steps.
    EXPECT_FLOAT_EQ(r.range(0.f, 10.f), 0.76076448f);
}

// With tracing on, every draw is one line: its range, its result, and the name of a named draw (a value fixed by a
// script says so); a draw that must differ from the last one shows each try. Tracing changes no result.
TEST(Random, TracedDrawsAreLinesOfTheirRangeAndResult) {
    eng::Random r(2024);
    eng::trace().clear();
    r.set_traced(true);
    // One value is queued, so the first "pick" gives 2 and the second falls back to the generator.
    r.fix("pick", {2});
    const int first = r.range(0, 100);
    const int fixed = r.draw("pick", 0, 5);
    const int named = r.draw("pick", 0, 5);
    const float f = r.range(0.f, 10.f);
    r.set_traced(false);
    // Drawn with tracing off, so it must add no fifth line.
    r.range(0, 100);
    const auto lines = eng::trace().of_kind("random");
    eng::trace().clear();
    EXPECT_EQ(first, 74) << "the pinned sequence holds while traced";
    EXPECT_EQ(fixed, 2);
    std::vector<std::string> got;
    for (const auto& e : lines) got.push_back(e.data.dump());
    // Keys stand in alphabetical order, as nlohmann::json dumps them.
    const std::vector<std::string> want = {
        R"({"hi":100,"lo":0,"value":74})",
        R"({"fixed":true,"hi":5,"lo":0,"name":"pick","value":2})",
        R"({"hi":5,"lo":0,"name":"pick","value":)" + std::to_string(named) + "}",
        R"({"hi":10.0,"lo":0.0,"value":)" + nlohmann::json(eng::trace_float(f)).dump() + "}",
    };
    EXPECT_EQ(got, want);

    eng::Random again(5);
    again.set_traced(true);
    again.fix("other", {1, 1, 3});
    // The value 1 is excluded, so the queue is used up as 1, 1, 3: two tries rejected, the third
    // returned.
    EXPECT_EQ(again.draw_not("other", 0, 4, 1), 3);
    EXPECT_EQ(eng::trace().of_kind("random").size(), 3u) << "each try of a draw that must differ is a draw";
    eng::trace().clear();
}

// A fixed value the draw cannot give is refused, not moved into the range: the draw takes the generator's value as an
// unfixed draw would, and the refusal names the draw and its range. Every named draw is counted, fixed or not.
TEST(Random, FixedValuesOutsideTheDrawsRangeAreRefused) {
    struct Case {
        const char* name;
        int fixed, lo, hi_excl;
        bool refused;
    };
    const Case cases[] = {
        {"lowest", 1, 1, 6, false},  {"highest", 5, 1, 6, false},       {"past the top", 6, 1, 6, true},
        {"far past", 99, 1, 6, true}, {"below", 0, 1, 6, true},         {"one-value range", 3, 3, 3, false},
        {"beside a one-value range", 4, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both generators share a seed, so equal results after a refusal show that refusing a
        // value costs no generator step.
        eng::Random r(7), unfixed(7);
        r.fix("chest", {c.fixed});
        const int v = r.draw("chest", c.lo, c.hi_excl);
        const auto refused = r.take_refused();
        EXPECT_EQ(refused.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(v, unfixed.draw("chest", c.lo, c.hi_excl));
            EXPECT_EQ(refused->name, "chest");
            EXPECT_EQ(refused->value, c.fixed);
            EXPECT_EQ(refused->lo, c.lo);
            EXPECT_EQ(refused->hi_excl, c.hi_excl);
        } else {
            EXPECT_EQ(v, c.fixed);
        }
        EXPECT_FALSE(r.take_refused()) << "taken once";
    }

    eng::Random r(1);
    r.fix("a", {1});
    r.draw("b", 0, 3);
    r.draw("b", 0, 3);
    r.range(0, 3);
    EXPECT_EQ(r.draws_of("a"), 0);
    EXPECT_EQ(r.draws_of("b"), 2);
    r.draw("a", 0, 3);
    // "b" was drawn first, yet "a" leads: the names come sorted, not in drawing order.
    EXPECT_EQ(r.drawn_names(), (std::vector<std::string_view>{"a", "b"}));
    // 9 lies outside 0..3, so if it outlived seed() the next draw of "a" would report a refusal.
    r.fix("a", {9});
    r.seed(1);
    EXPECT_EQ(r.draws_of("b"), 0) << "seed() starts the count again";
    EXPECT_TRUE(r.drawn_names().empty());
    r.draw("a", 0, 3);
    EXPECT_FALSE(r.take_refused()) << "seed() dropped the fixed value";
}

}  // namespace
