// What the readers of formats read line by line share: the source's lines, the timeline their
// times go to, the text of the subtitle being read, and the handing out of a subtitle read.
#pragma once

#include "read/formatted_text.h"
#include "read/line_reader.h"
#include "read/subtitle_format.h"
#include "time/clock_time.h"
#include "time/timeline.h"

namespace quintara {

class LineByLineReader : public SingleEntryReader {
protected:
    LineByLineReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), time_(options.Time) {}

    // Hands out the subtitle read: its times as its source wrote them, placed on the disc's frames
    // by the timeline, and text_.
    bool Give(const ClockTime& start, const ClockTime& end, SubtitleEntry& entry) {
        entry.Start = time_.FramesOf(start);
        entry.End = time_.FramesOf(end);
        TakeText(text_, entry);
        return true;
    }

    LineReader& lines_;
    Timeline time_;
    FormattedText text_;
};

}  // namespace quintara
