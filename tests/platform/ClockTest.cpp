#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(ClockTest, UntilNextSecondNeverWakesEarly) {
    const system_clock::time_point second = system_clock::from_time_t(1'800'000'000);
    struct Case {
        system_clock::duration into;
        milliseconds wait;
    };
    const Case cases[] = {
        {milliseconds(0), milliseconds(1000)},    {milliseconds(1), milliseconds(999)},
        {microseconds(400), milliseconds(1000)},  // 999.6 ms: rounded up, never short
        {microseconds(999'600), milliseconds(1)}, {milliseconds(999), milliseconds(1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UntilNextSecond(second + c.into), c.wait) << c.into.count();
    }
    // Before 1970 too: the second is the one that began last, not the one nearer zero.
    EXPECT_EQ(UntilNextSecond(system_clock::from_time_t(-10) - milliseconds(250)),
              milliseconds(250));
}

TEST(ClockTest, ManualClockGivesWholeSeconds) {
    const ManualClock clock(1'800'000'000);
    EXPECT_EQ(clock.NowExact(), system_clock::from_time_t(1'800'000'000));
}

// A wake-up computed from NowExact() must find the new second in Now(): a seconds reading that
// lags the precise clock shows the old second just after the boundary. The loop runs across a
// second boundary, where such a lag shows.
TEST(ClockTest, SystemClockSecondsNeverLagTheExactTime) {
    const SystemClock clock;
    const std::time_t start = clock.Now();
    for (;;) {
        const system_clock::time_point exact = clock.NowExact();
        const std::time_t seconds = clock.Now();
        ASSERT_GE(seconds, system_clock::to_time_t(floor<std::chrono::seconds>(exact)));
        if (seconds >= start + 1 &&
            exact >= system_clock::from_time_t(start + 1) + milliseconds(20)) {
            break;
        }
    }
}

}  // namespace
