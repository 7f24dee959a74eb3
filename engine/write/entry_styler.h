// What the job writes for each entry's text: with styles on, the text with its formatting as the
// script's codes, and before it the header commands that move the alignment in force to the one
// the text asks for (and back to the header's for a text that asks for none); with styles off,
// the text as it is, noting whether it holds formatting the codes could show.
#pragma once

#include <string>
#include <string_view>

#include "conversion_report.h"
#include "conversion_settings.h"
#include "write/script_writer.h"
#include "write/styling.h"

namespace quintara {

class EntryStyler {
public:
    EntryStyler(const ConversionSettings& settings, ScriptWriter& script)
        : settings_(settings), script_(script) {}

    // The text to write for an entry; alignment lines it needs are written first.
    std::string_view Prepare(std::string_view text, ConversionReport& report);
    // The alignment lines written so far.
    size_t AlignmentLines() const { return alignmentLines_; }

private:
    void MoveAlignmentTo(KeypadAlignment alignment, ConversionReport& report);

    const ConversionSettings& settings_;
    ScriptWriter& script_;
    std::string styled_;
    KeypadAlignment inForce_ = 0;  // 0: the header's
    size_t alignmentLines_ = 0;
};

}  // namespace quintara
