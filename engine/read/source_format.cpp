// Telling the formats apart (see source_format.h): by the first line that is not empty, or for
// SubViewer without its header by its first timing line "hh:mm:ss.cc,hh:mm:ss.cc".
#include "read/source_format.h"

#include "characters.h"
#include "scan/line_ends.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

// The lines of text, one after the other, without their line ends.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        LineMarks marks;
        const auto end = static_cast<size_t>(
            FindLineEnd(text_.data() + at_, text_.data() + text_.size(), marks) - text_.data());
        line = text_.substr(at_, end - at_);
        at_ = end + (text_.substr(end, 2) == "\r\n" ? 2 : 1);
        return true;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// "00:00:01.00,00:00:04.00": two times with hundredths, a comma between them.
bool IsSubViewerTiming(std::string_view line) {
    size_t at = 0;
    if (!ReadClockTime(line, at) || at >= line.size() || line[at] != ',') return false;
    ++at;
    return ReadClockTime(line, at) && TrimBlanks(line.substr(at)).empty() &&
           line.find(':') == 2;  // hh:mm:ss: the usual two-digit hours
}

// "[10][40]text": two decimal numbers in brackets at the line's start.
bool IsMpl2Line(std::string_view line) {
    size_t at = 0;
    for (int field = 0; field < 2; ++field) {
        if (at >= line.size() || line[at] != '[') return false;
        const size_t digits = ++at;
        while (at < line.size() && IsDigit(line[at]))
            ++at;
        if (at == digits || at >= line.size() || line[at] != ']') return false;
        ++at;
    }
    return true;
}

}  // namespace

SourceFormat FormatOf(std::string_view start) {
    Lines lines(start);
    std::string_view line;
    bool first = true;
    while (lines.Next(line)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty()) continue;
        if (first) {
            if (line.substr(0, 6) == "WEBVTT") return SourceFormat::WebVtt;
            if (trimmed == "[Script Info]") return SourceFormat::Ass;
            if (trimmed == "[INFORMATION]") return SourceFormat::SubViewer;
            if (IsMpl2Line(trimmed)) return SourceFormat::Mpl2;
            first = false;
        }
        if (trimmed[0] == '[') continue;  // a header line of SubViewer, or anything else's text
        return IsSubViewerTiming(trimmed) ? SourceFormat::SubViewer
                                          : SourceFormat::FrameBasedOrSubRip;
    }
    return SourceFormat::FrameBasedOrSubRip;
}

std::string_view FormatName(SourceFormat format) {
    switch (format) {
        case SourceFormat::WebVtt:
            return "WebVTT";
        case SourceFormat::Ass:
            return "ASS/SSA";
        case SourceFormat::SubViewer:
            return "SubViewer";
        case SourceFormat::Mpl2:
            return "MPL2";
        case SourceFormat::FrameBasedOrSubRip:
            break;
    }
    return {};
}

}  // namespace quintara
