// The shared random generator: seeded, repeatable, and uniform over its ranges.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

// A multiple of every span width tested below (1, 2 and 7), so the even share per value is a whole
// number.
constexpr int kDraws = 70000;

std::vector<std::uint64_t> sequence(engine::Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    engine::Random a(42), b(42), other(43);
    const auto first = sequence(a, 1000);
    EXPECT_EQ(first, sequence(b, 1000));
    EXPECT_NE(first, sequence(other, 1000));
    // By now a has made 1000 draws, so matching first again needs reseed to bring the whole state
    // back to its start.
    a.reseed(42);
    EXPECT_EQ(sequence(a, 1000), first);

    // The engine's shared generator is seeded from its configuration.
    engine::Engine e({42, {}, 0.02f});
    // This also requires that building the engine draws nothing from the generator; a single early
    // draw would shift the sequence.
    EXPECT_EQ(sequence(e.random(), 1000), first);
}

TEST(Random, IntegerRangeStaysBelowItsUpperBoundAndCoversItEvenly) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 4}, Case{10, 17}, Case{0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        engine::Random r(7);
        std::map<int, int> hits;
        for (int i = 0; i < kDraws; ++i) ++hits[r.range(c.lo, c.hi)];
        // The keys are distinct integers, so the right count with the right first and last key
        // leaves no gaps. It asserts because begin() of an empty map must not be read.
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(c.hi - c.lo));
        EXPECT_EQ(hits.begin()->first, c.lo);
        EXPECT_EQ(hits.rbegin()->first, c.hi - 1);
        // For a span of 7 this is 10000 hits a value, so the 5% tolerance allows 9500 to 10500.
        const double even = double(kDraws) / (c.hi - c.lo);
        for (auto [value, n] : hits) EXPECT_NEAR(n, even, even * 0.05) << value;
    }
}

TEST(Random, IntegerRangeHandlesEmptyAndFullSpans) {
    engine::Random r(9);
    // An empty or reversed range gives back its lower argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(10, 3), 10);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which does not fit an int, so range must not compute it as
        // one.
        const int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, ValueIsUniformInZeroToOne) {
    engine::Random r(11);
    double sum = 0.0;
    // Each starts at the opposite end, so the first draw already replaces both unless it is
    // exactly 0 or 1.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    // An even spread puts about 70 of the 70000 draws under 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.range(-2.0f, 3.0f);
        EXPECT_GE(v, -2.0f);
        EXPECT_LE(v, 3.0f);
    }
}

}  // namespace
