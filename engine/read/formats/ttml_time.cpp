// TTML's time expressions and the rates they count in (see ttml_time.h).
#include "read/formats/ttml_time.h"

#include <cmath>

#include "text/characters.h"

namespace quintara {

// Adds a fraction ".5" standing at text[at] to number; at moves past it. None there: nothing.
static void AddFraction(std::string_view text, size_t& at, double& number) {
    if (at >= text.size() || text[at] != '.') return;
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10)
        number += (text[at] - '0') * scale;
}

// A number "12" or "12.5" from text[at] on; at moves past it. No digit first: false.
bool ReadNumber(std::string_view text, size_t& at, double& number) {
    if (at >= text.size() || !IsDigit(text[at])) return false;
    number = 0;
    while (at < text.size() && IsDigit(text[at]))
        number = number * 10 + (text[at++] - '0');
    AddFraction(text, at, number);
    return true;
}

namespace {

// Digits from text[at] on, at least `fewest` of them.
bool ReadDigits(std::string_view text, size_t& at, double& number, size_t fewest) {
    const size_t start = at;
    number = 0;
    while (at < text.size() && IsDigit(text[at]))
        number = number * 10 + (text[at++] - '0');
    return at - start >= fewest;
}

// A clock time "hh:mm:ss", "hh:mm:ss.fff", "hh:mm:ss:ff" or "hh:mm:ss:ff.s" (frames and
// sub-frames) in seconds; a negative number where the text is none.
double ClockSeconds(std::string_view text, const TimeRates& rates) {
    size_t at = 0;
    double hours = 0, minutes = 0, seconds = 0;
    if (!ReadDigits(text, at, hours, 1) || at >= text.size() || text[at++] != ':') return -1;
    if (!ReadDigits(text, at, minutes, 1) || at >= text.size() || text[at++] != ':') return -1;
    if (!ReadDigits(text, at, seconds, 1)) return -1;
    double total = hours * 3600 + minutes * 60 + seconds;
    if (at < text.size() && text[at] == '.') {
        AddFraction(text, at, total);
    } else if (at < text.size() && text[at] == ':') {
        ++at;
        double frames = 0, subFrames = 0;
        if (!ReadDigits(text, at, frames, 1)) return -1;
        if (at < text.size() && text[at] == '.' && !ReadNumber(text, ++at, subFrames)) return -1;
        total += (frames + subFrames / rates.SubFrames) / rates.Frames;
    }
    return at == text.size() ? total : -1;
}

}  // namespace

double SecondsOf(std::string_view text, const TimeRates& rates) {
    text = TrimWhiteSpace(text);
    if (text.find(':') != std::string_view::npos) return ClockSeconds(text, rates);
    size_t at = 0;
    double count = 0;
    if (!ReadNumber(text, at, count)) return -1;
    const std::string_view metric = text.substr(at);
    if (metric == "h") return count * 3600;
    if (metric == "m") return count * 60;
    if (metric == "s") return count;
    if (metric == "ms") return count / 1000;
    if (metric == "f") return count / rates.Frames;
    if (metric == "t") return count / rates.Ticks;
    return -1;
}

// A positive number an attribute gives, else the value as it was.
void TakePositive(std::string_view text, double& value) {
    text = TrimWhiteSpace(text);
    size_t at = 0;
    double number = 0;
    if (ReadNumber(text, at, number) && number > 0 && std::isfinite(number)) value = number;
}

TimeRates ReadTimeRates(std::string_view frameRateText, std::string_view subFrameRate,
                        std::string_view frameRateMultiplier, std::string_view tickRate) {
    TimeRates rates;
    double frameRate = 0;
    TakePositive(frameRateText, frameRate);
    const bool framesGiven = frameRate > 0;
    if (!framesGiven) frameRate = 30;
    TakePositive(subFrameRate, rates.SubFrames);
    // "1000 1001": the rate is multiplied by 1000/1001
    const std::string_view multiplier = TrimWhiteSpace(frameRateMultiplier);
    size_t at = 0;
    double numerator = 0, denominator = 0;
    if (ReadNumber(multiplier, at, numerator)) {
        at = multiplier.find_first_not_of(WhiteSpace, at);
        if (at != std::string_view::npos && ReadNumber(multiplier, at, denominator) &&
            numerator > 0 && denominator > 0)
            frameRate = frameRate * numerator / denominator;
    }
    rates.Frames = frameRate;
    // ticks: as given, else one a sub-frame where a frame rate is given, else one a second
    rates.Ticks = framesGiven ? frameRate * rates.SubFrames : 1;
    TakePositive(tickRate, rates.Ticks);
    return rates;
}

}  // namespace quintara
