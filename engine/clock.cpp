/*
 * Converts between calendar fields, a count of seconds and a fixed text form, and keeps a clock
 * that runs on game time. The clock stores a base and the game time at which it was taken; now()
 * adds the game time passed since. Reading or moving an unset clock first takes the machine's
 * local time, while set() replaces the base without asking the machine.
 */
#include "engine/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/world.h"

namespace eng {

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // doy 306, in era 4 with doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// Inverse of days_from_civil: day 0 gives doe 135080, yoe 369 and mp 10, so month 1, and the
// January or February correction turns 1969 back into 1970.
void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(std::int64_t(yoe) + era * 400 + (m <= 2));
}

int days_in_month(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

double machine_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return double(to_civil_seconds({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}));
}
}  // namespace

CivilSeconds to_civil_seconds(const CivilTime& t) {
    return days_from_civil(t.year, unsigned(t.month), unsigned(t.day)) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

CivilTime from_civil_seconds(CivilSeconds s) {
    // Rounds down for negative counts so that rest stays in 0..86399: -1 gives day -1 and rest
    // 86399, that is 1969-12-31 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    CivilTime t;
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

std::string format_civil(CivilSeconds s) {
    CivilTime t = from_civil_seconds(std::clamp(s, kFirstCivil, kLastCivil));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::optional<CivilSeconds> parse_civil(std::string_view s) {
    // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits belong, the separators where they belong.
    if (s.size() != 19) return std::nullopt;
    auto num = [&](std::size_t at, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    CivilTime t;
    if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
        !num(14, 2, t.minute) || !num(17, 2, t.second))
        return std::nullopt;
    // The month is checked before days_in_month, which indexes its table with it. Four digits cap
    // the year at 9999.
    if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > days_in_month(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return to_civil_seconds(t);
}

void WallClock::ensure() const {
    if (set_) return;
    set_ = true;
    base_ = machine_now();
    anchor_ = world().time();
}

double WallClock::now() const {
    ensure();
    return base_ + (world().time() - anchor_);
}

CivilSeconds WallClock::now_whole() const { return CivilSeconds(std::floor(now())); }

void WallClock::set(CivilSeconds s) {
    set_ = true;
    base_ = double(s);
    anchor_ = world().time();
}

void WallClock::move(double seconds) {
    // Without this, a shift on an unset clock would be overwritten by the machine's time at the
    // first read.
    ensure();
    base_ += seconds;
}

WallClock& wall_clock() { return world().platform().clock; }

}  // namespace eng
