// One subtitle at a time, as the disc shows them. An entry is on screen from its start frame to its
// end frame, both included, never before frame 1; entries are taken by start frame (equal starts
// in reading order). An entry that starts while earlier ones show and ends after the latest of
// them (a partial overlap: touching and sloppy cues) starts on the frame after that end. Entries
// that show at the same frames are shown together: the script gets one line per stretch of frames
// on which the same entries show, their lines in order of start, a line already on screen written
// once, at the place of the text that started last; a stretch that shows what the one before it
// shows and shares an entry with it continues it (an echo adds nothing; so does an entry that
// repeats one on screen: the same frames, text and formatting). An entry that ends before
// it starts as read shows nothing and splits nothing: it is written with its end as read, at its
// start where nothing shows, else after the line of the stretch its start falls in, its start
// moved past that line's end as the overlap rule moves any start. Texts are tidied first
// (tidy_text.h); an entry with no text, or no frame left, is not written.
//
// Entries in time order are written as they come, only those still on screen held; an entry that
// comes too late (it starts in frames already written) is said by CameTooLate, and the job then
// reads the source again whole and hands its entries over in time order. More than
// MostShownTogether entries at once is no subtitle source (each stretch would hold them all, a
// script growing with the square of the source): the rule stops there, and the job with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "formatting.h"
#include "quintara/conversion_report.h"
#include "screen/composed_text.h"
#include "subtitle_entry.h"

namespace quintara {

// The frame an entry starts showing on: frame 1 at the earliest.
inline int32_t ShownStart(int32_t start) {
    return start < 1 ? 1 : start;
}

// Where the rule writes its lines: the script.
class ScriptLines {
public:
    virtual ~ScriptLines() = default;
    // An entry's line, its text and formatting as the source gave them.
    virtual void WriteEntry(int32_t start, int32_t end, std::string_view text,
                            const EntryFormatting* formatting) = 0;
    // The line of texts shown together: their lines with their codes already, and the place.
    virtual void WriteComposed(int32_t start, int32_t end, std::string_view text,
                               KeypadAlignment alignment, bool styled) = 0;
    // The lines written so far: the one written last is the script's line number Lines().
    virtual size_t Lines() const = 0;
};

class ScreenRule {
public:
    // With tidy unset, texts stay as they stand; with styles unset, texts shown together are
    // joined without their codes.
    ScreenRule(ScriptLines& script, bool tidy, bool styles)
        : script_(script), tidy_(tidy), styles_(styles) {}
    ScreenRule(const ScreenRule&) = delete;
    ScreenRule& operator=(const ScreenRule&) = delete;

    // The next entry as the reader hands it out, valid until Keep or the next Add.
    void Add(const SubtitleEntry& entry);
    // Copies the texts it still holds, before the reader reads on.
    void Keep();
    // Writes what it holds.
    void Finish();
    // An entry came after the frames it starts in were written.
    bool CameTooLate() const { return tooLate_; }
    // More entries than MostShownTogether would show at once, from this frame (else 0): no line
    // holds them, and the job stops there.
    static constexpr size_t MostShownTogether = 64;
    int32_t CrowdedFrom() const { return crowdedFrom_; }
    // Whether the entries given from now on are not taken (one of the two above).
    bool Stopped() const { return tooLate_ || crowdedFrom_ != 0; }
    void AddToReport(ConversionReport& report) const;

private:
    // An entry on screen, or still to come.
    struct Shown {
        int32_t Start = 0, End = 0;  // frames, the start moved by the partial-overlap rule
        int32_t ReadStart = 0;       // the start as read (from frame 1)
        size_t Order = 0;            // in reading order
        std::string_view Text;
        const EntryFormatting* Formatting = nullptr;
        std::string KeptText;  // the text, where it had to be kept
        EntryFormatting KeptFormatting;
        bool Together = false;  // shown together with others, somewhere
    };
    // A line waiting to be written, in case the next stretch continues it.
    struct Stretch {
        int32_t Start = 0, End = 0;
        std::vector<size_t> Orders;  // of the entries it shows, ascending
        bool Composed = false;       // texts shown together (else one entry's, below)
        std::string_view Text;
        const EntryFormatting* Formatting = nullptr;
        std::string KeptText;
        EntryFormatting KeptFormatting;
        ComposedText Together;
    };

    void Take(const SubtitleEntry& entry, int32_t start, int32_t begin, Shown& shown);
    bool RepeatsOneShowing(const SubtitleEntry& entry, int32_t start) const;
    bool TooManyShowFrom(int32_t frame) const;
    bool NothingShowsFrom(int32_t frame) const;
    void HoldAlone(const SubtitleEntry& entry, int32_t start);
    void WriteAlone();
    void ReleaseAlone();
    void AddReversed(const SubtitleEntry& entry);
    bool ShowsAt(int32_t frame) const;
    void WriteReversed(int32_t start, int32_t end, std::string_view text,
                       const EntryFormatting* formatting);
    void WriteWaitingReversed(int32_t upTo);
    void WriteUpTo(int32_t frame);
    void Show(int32_t from, int32_t to);
    bool Continues(const Stretch& stretch) const;
    void Write(const Stretch& stretch);
    void WriteHeld();
    static void KeepText(std::string_view& text, const EntryFormatting*& formatting,
                         std::string& keptText, EntryFormatting& keptFormatting);

    ScriptLines& script_;
    bool tidy_, styles_;
    std::list<Shown> shown_;  // by start, then order; where they stand, their views stay valid
    std::list<Shown> spare_;  // nodes of entries that ended, to be used again
    // The usual case: an entry that starts when nothing shows and nothing waits is held alone,
    // every frame before its start written; the next entry that starts after its end writes it.
    Shown alone_;
    bool hasAlone_ = false;
    int32_t written_ = 0;  // every frame up to this one is written
    bool hasHeld_ = false;
    Stretch stretches_[2];
    Stretch* held_ = &stretches_[0];  // the line waiting to be written
    Stretch* next_ = &stretches_[1];  // the stretch being made
    size_t order_ = 0;
    int32_t latestStart_ = INT32_MIN;  // of the entries read so far
    int32_t lastEnd_ = 0;              // of the line written last
    bool tooLate_ = false;
    int32_t crowdedFrom_ = 0;
    std::string tidied_;
    EntryFormatting tidiedFormatting_;
    // Entries that end before they start, waiting for the line of the stretch their start falls in.
    struct Reversed {
        int32_t Start = 0, End = 0;
        std::string Text;
        bool Formatted = false;
        EntryFormatting Formatting;
    };
    std::vector<Reversed> waitingReversed_;

    // what -v tells
    size_t takenIntoOrder_ = 0, movedStarts_ = 0, togetherEntries_ = 0, togetherStretches_ = 0;
    size_t echoes_ = 0, withoutText_ = 0, withoutFrame_ = 0, placeOfLast_ = 0;
    size_t endsBeforeStart_ = 0;
    std::vector<size_t> endsBeforeStartLines_;
};

}  // namespace quintara
