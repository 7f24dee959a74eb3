// The SubViewer reader, which YouTube's SBV shares: timing lines "hh:mm:ss.cc,hh:mm:ss.cc" (any
// fraction, or none), each followed by its text lines up to an empty line.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "read/subtitle_format.h"

namespace quintara {

std::unique_ptr<EntryReader> MakeSubViewerReader(LineReader& lines, const ReadOptions& options);

// How many digits the hours of a text's first timing line have (the first line that is neither
// blank nor in brackets, which must be a timing line with nothing after it); 0 where it is none.
// SubViewer writes two, SBV one.
size_t FirstTimingHourDigits(std::string_view start);

}  // namespace quintara
