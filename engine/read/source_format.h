// Which subtitle format a source is written in, told by its content whatever the file is called:
// the frame-based and SubRip lines the reader was made for, or WebVTT, ASS/SSA, SubViewer 2 or
// MPL2, each read by a reader of its own.
#pragma once

#include <string_view>

namespace quintara {

enum class SourceFormat { FrameBasedOrSubRip, WebVtt, Ass, SubViewer, Mpl2 };

// The format of a source whose text (after any byte-order mark) starts with these bytes.
SourceFormat FormatOf(std::string_view start);

// "WebVTT", "ASS/SSA", "SubViewer", "MPL2"; empty for frame-based and SubRip sources.
std::string_view FormatName(SourceFormat format);

}  // namespace quintara
