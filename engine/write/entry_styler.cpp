// Styling the entries (see entry_styler.h).
#include "write/entry_styler.h"

namespace quintara {

// Keypad columns repeat every three keys: 4 gives (4 - 1) % 3 = 0, left, and 9 gives 2, right.
// Place 0 takes the header's.
static HorizontalAlignment HorizontalOf(KeypadAlignment place, HorizontalAlignment header) {
    if (place == 0) return header;
    const int column = (place - 1) % 3;
    return column == 0   ? HorizontalAlignment::Left
           : column == 1 ? HorizontalAlignment::Center
                         : HorizontalAlignment::Right;
}

// Rows count up from the bottom: 4 gives (4 - 1) / 3 = 1, centre, and 9 gives 2, top.
static VerticalAlignment VerticalOf(KeypadAlignment place, VerticalAlignment header) {
    if (place == 0) return header;
    const int row = (place - 1) / 3;  // from the bottom
    return row == 0   ? VerticalAlignment::Bottom
           : row == 1 ? VerticalAlignment::Center
                      : VerticalAlignment::Top;
}

// With styles on, the view returned looks into styled_, so it holds only until the next call; with
// styles off it is the caller's own text.
std::string_view EntryStyler::Prepare(std::string_view text, ConversionReport& report) {
    const bool formatted = HoldsFormatting(text);
    if (!settings_.Styles) {
        report.Formatted += formatted;
        return text;
    }
    report.Styled += formatted;
    styled_.clear();
    MoveAlignmentTo(StyleText(text, styled_), report);
    return styled_;
}

void EntryStyler::MoveAlignmentTo(KeypadAlignment alignment, ConversionReport& report) {
    if (alignment == inForce_) return;
    const HorizontalAlignment fromH = HorizontalOf(inForce_, settings_.HorzAlign);
    const HorizontalAlignment toH = HorizontalOf(alignment, settings_.HorzAlign);
    const VerticalAlignment fromV = VerticalOf(inForce_, settings_.VertAlign);
    const VerticalAlignment toV = VerticalOf(alignment, settings_.VertAlign);
    // Kept even when no line follows: with a bottom centre header, going from 0 to 2 changes the
    // place but neither axis.
    inForce_ = alignment;
    if (fromH == toH && fromV == toV) return;
    ++report.AlignmentChanges;
    // Each axis has its own command, so 1 to 9 writes two lines yet counts as one change.
    if (fromH != toH) {
        script_.WriteHorizontalAlignment(toH);
        ++alignmentLines_;
    }
    if (fromV != toV) {
        script_.WriteVerticalAlignment(toV);
        ++alignmentLines_;
    }
}

}  // namespace quintara
