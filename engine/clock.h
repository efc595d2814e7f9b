#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Local wall-clock time without a zone: seconds counted over the calendar fields as if every day had 86400 s,
// so adding a day adds one to the date whatever daylight saving does.
using CivilSeconds = std::int64_t;

struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

CivilSeconds to_civil_seconds(const CivilTime& t);
CivilTime from_civil_seconds(CivilSeconds s);

// The dates the fixed form holds, 1970-01-01 00:00:00 to 9999-12-31 23:59:59: a later year needs a fifth digit
// that nothing reads back.
inline constexpr CivilSeconds kFirstCivil = 0;
inline constexpr CivilSeconds kLastCivil = 253402300799;
inline constexpr const char* kCivilRange = "1970-01-01 00:00:00 to 9999-12-31 23:59:59";
// What a date given to the runner or a step must be, for its error line.
inline constexpr const char* kCivilDateText =
    "a date \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 00:00:00 to 9999-12-31 23:59:59";
constexpr bool civil_in_range(double s) { return s >= double(kFirstCivil) && s < double(kLastCivil) + 1; }

// The one text form of saved dates, "YYYY-MM-DD HH:MM:SS"; nothing else reads back. Only a date in the range
// above reads back: writing one outside it gives the nearest end of the range.
std::string format_civil(CivilSeconds s);
std::optional<CivilSeconds> parse_civil(std::string_view text);

// The app's one wall clock. It starts at the machine's local time, or where the runner or a test sets it, and runs
// on with game time from there; moving it shifts it forward or back.
class WallClock {
public:
    double now() const;  // civil seconds, with the fraction of the current second
    CivilSeconds now_whole() const;
    void set(CivilSeconds s);
    void move(double seconds);

private:
    void ensure() const;
    mutable bool set_ = false;
    mutable double base_ = 0;    // civil seconds at anchor_
    mutable double anchor_ = 0;  // game time when base_ was taken
};

WallClock& wall_clock();

}  // namespace eng
