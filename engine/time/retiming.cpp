// Reading and telling the retiming options: rates as decimals, speed changes, signed shifts.
#include "quintara/retiming.h"

#include <cstdlib>

#include "time/clock_time.h"

namespace quintara {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The NTSC rates people write as decimals, each the whole rate times 1000/1001.
struct NtscRate {
    std::string_view Written;
    int64_t Frames;
};
constexpr NtscRate NtscRates[] = {
    {"23.976", 24000}, {"29.97", 30000}, {"47.952", 48000}, {"59.94", 60000}};

// Digits, optionally "." and up to three more, as a fraction over 1, 10, 100 or 1000.
std::optional<ExactRate> ReadDecimal(std::string_view text) {
    // Each digit after the point multiplies both parts by ten, so "23.98" becomes 2398 over 100
    // without passing through a double.
    ExactRate rate{0, 1};
    size_t at = 0, whole = 0, decimals = 0;
    // Five whole digits at most: a sixth is left unread and fails the end-of-text check below,
    // which also keeps Frames small.
    for (; at < text.size() && IsDigit(text[at]) && whole < 5; ++at, ++whole)
        rate.Frames = rate.Frames * 10 + (text[at] - '0');
    if (whole == 0) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDigit(text[at]) && decimals < 3; ++at, ++decimals) {
            rate.Frames = rate.Frames * 10 + (text[at] - '0');
            rate.Seconds *= 10;
        }
        // A point needs a digit after it, so "25." is refused.
        if (decimals == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return rate;
}

}  // namespace

// The NTSC spellings are matched as whole text before any decimal reading: "29.97" gives
// 30000/1001, while "29.970" is read as the plain fraction 29970/1000.
std::optional<ExactRate> ReadRate(std::string_view text) {
    for (const NtscRate& ntsc : NtscRates)
        if (text == ntsc.Written) return ExactRate{ntsc.Frames, 1001};
    const std::optional<ExactRate> rate = ReadDecimal(text);
    // Compares Frames with Seconds instead of dividing, which holds the rate between 1 and 1000
    // inclusive: "0.999" is 999 over 1000 and is refused.
    if (!rate || rate->Frames < rate->Seconds || rate->Frames > 1000 * rate->Seconds)
        return std::nullopt;
    return rate;
}

// Splits at the first colon: "23.976:25" gives TimedFor 24000/1001 and PlayedAt 25/1. A second
// colon lands in the right-hand rate, which then fails to read.
std::optional<Retiming> ReadSpeedChange(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<ExactRate> from = ReadRate(text.substr(0, colon));
    const std::optional<ExactRate> to = ReadRate(text.substr(colon + 1));
    if (!from || !to) return std::nullopt;
    Retiming retiming;
    retiming.TimedFor = *from;
    retiming.PlayedAt = *to;
    return retiming;
}

std::optional<int64_t> ReadShift(std::string_view text) {
    int64_t sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    // A digit must follow the optional sign, so a lone sign, a second sign and ".5" are refused.
    if (text.empty() || !IsDigit(text[0])) return std::nullopt;
    int64_t milliseconds = 0;
    // A colon anywhere selects the clock form, which must use up the whole text; without one the
    // text is a count of seconds.
    if (text.find(':') != std::string_view::npos) {
        size_t at = 0;
        const std::optional<ClockTime> time = ReadClockTime(text, at);
        if (!time || at != text.size() || time->Minutes > 59 || time->Seconds > 59)
            return std::nullopt;
        milliseconds = ((int64_t{time->Hours} * 60 + time->Minutes) * 60 + time->Seconds) * 1000 +
                       time->Milliseconds;
    } else {
        size_t at = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            // The total is already in milliseconds, so a new digit enters as thousands: "12" goes
            // 1000, then 12000. Checking the limit at each digit stops a long run of digits before
            // it can overflow.
            milliseconds = milliseconds * 10 + (text[at] - '0') * 1000;
            if (milliseconds > LargestShiftMilliseconds) return std::nullopt;
        }
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            int64_t place = 100;
            // The place value runs 100, 10, 1, then 0, so digits past the third are accepted but
            // add nothing: "1.2345" is 1234 ms.
            for (++at; at < text.size() && IsDigit(text[at]); ++at, place /= 10)
                milliseconds += (text[at] - '0') * place;
        }
        if (at != text.size()) return std::nullopt;
    }
    // Covers the clock form and a fraction that carries a largest whole count past the limit. The
    // sign is applied afterwards, so the limit is the same both ways.
    if (milliseconds > LargestShiftMilliseconds) return std::nullopt;
    return sign * milliseconds;
}

// The 1001 rates get their written names back, since 24000/1001 divided out would not give
// "23.976" as its source text. Others are divided digit by digit: 2398/100 gives 23, then 9 and 8,
// and stops when nothing remains.
std::string RateText(const ExactRate& rate) {
    for (const NtscRate& ntsc : NtscRates)
        if (rate == ExactRate{ntsc.Frames, 1001}) return std::string(ntsc.Written);
    std::string text = std::to_string(rate.Frames / rate.Seconds);
    int64_t rest = rate.Frames % rate.Seconds;
    if (rest == 0) return text;
    text += '.';
    // at most three decimals, as the rate was read
    for (int digits = 0; rest != 0 && digits < 3; ++digits) {
        rest *= 10;
        text += static_cast<char>('0' + rest / rate.Seconds);
        rest %= rate.Seconds;
    }
    return text;
}

// Sixty seconds or more are told as a clock time, less as seconds with a unit: 90500 gives
// "+0:01:30.5", -1500 gives "-1.5 s" and 0 gives "+0 s".
std::string ShiftText(int64_t milliseconds) {
    const char* sign = milliseconds < 0 ? "-" : "+";
    const int64_t size = std::llabs(milliseconds);
    const int64_t seconds = size / 1000, fraction = size % 1000;
    std::string text = sign;
    if (seconds >= 60) {
        const auto two = [](int64_t value) {
            return std::string(value < 10 ? "0" : "") + std::to_string(value);
        };
        text +=
            std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
    } else {
        text += std::to_string(seconds);
    }
    if (fraction != 0) {
        // Adding 1000 keeps the leading zeros: 50 becomes "1050", then "050", then "05". The
        // fraction is not 0 here, so the trimming loop always meets a digit to stop at.
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return seconds >= 60 ? text : text + " s";
}

}  // namespace quintara
