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
// Entries are written as they come, only those still on screen held. The usual source (entries in
// time order, each after the one before or touching it) takes the short way: one entry on screen,
// and the one before it waiting for nothing but the next start. An entry that comes too late (it
// starts in frames already written) is said by CameTooLate, and the job then hands the source's
// entries over again in time order. More than MostShownTogether entries at once is no subtitle
// source (each stretch would hold them all, a script growing with the square of the source): the
// rule stops there, and the job with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "quintara/conversion_report.h"
#include "screen/composed_text.h"
#include "screen/entry_store.h"
#include "vocabulary/formatting.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

// Where the rule writes its lines: the script.
class ScriptLines {
public:
    virtual ~ScriptLines() = default;
    // A line: an entry's text and formatting as the source gave them, or the texts shown
    // together composed into one.
    virtual void WriteEntry(int32_t start, int32_t end, std::string_view text,
                            const EntryFormatting* formatting) = 0;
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

    // The next entry, its text and formatting valid until KeepTexts: false where it is left out,
    // without text or without a frame.
    bool Add(const SubtitleEntry& entry);
    // Copies the texts it holds, before the reader reads on.
    void KeepTexts();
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
    // A line waiting to be written, in case the next stretch continues it.
    struct Stretch {
        int32_t Start = 0, End = 0;
        std::vector<size_t> Orders;       // of the entries it shows, ascending
        const HeldEntry* Only = nullptr;  // the one entry it shows, else its texts composed:
        ComposedText Together;
    };

    // the short way
    bool TakeTheShortWay(HeldEntry& entry);
    void Write(HeldEntry& entry);
    void LeaveTheShortWay();
    // the general case
    void AddOnScreen(HeldEntry& entry);
    void Release(HeldEntry& entry);
    int32_t MovedStart(const HeldEntry& entry) const;
    bool RepeatsOneShowing(const HeldEntry& entry) const;
    size_t ShowingFrom(int32_t frame) const;
    bool ShowsAt(int32_t frame) const;
    void Insert(HeldEntry& entry);
    void WriteUpTo(int32_t frame);
    void DropEnded(int32_t frame);
    void Show(int32_t from, int32_t to);
    bool Continues(const Stretch& stretch) const;
    void Write(const Stretch& stretch);
    void WriteHeld();
    // entries that end before they start
    void AddReversed(HeldEntry& entry);
    void WriteReversed(HeldEntry& entry);
    void WriteWaitingReversed(int32_t upTo);

    ScriptLines& script_;
    bool tidy_, styles_;
    EntryStore store_;
    size_t order_ = 0;
    bool tooLate_ = false;
    int32_t crowdedFrom_ = 0;
    int32_t written_ = 0;  // every frame up to this one is written
    int32_t lastEnd_ = 0;  // of the line written last
    // The short way: the one entry on screen, and the one before it, which it touches, waiting for
    // an entry to start after its end.
    HeldEntry* alone_ = nullptr;
    HeldEntry* waiting_ = nullptr;
    // The general case: the entries on screen or still to come, by start (equal starts in
    // reading order), and the stretch waiting to be written.
    std::vector<HeldEntry*> shown_;
    bool hasHeld_ = false;
    Stretch stretches_[2];
    Stretch* held_ = &stretches_[0];  // the line waiting to be written
    Stretch* next_ = &stretches_[1];  // the stretch being made
    // Entries that end before they start, waiting for the line of the stretch their start falls in.
    std::vector<HeldEntry*> waitingReversed_;

    // what -v tells
    size_t movedStarts_ = 0, togetherEntries_ = 0, togetherStretches_ = 0;
    size_t echoes_ = 0, withoutText_ = 0, withoutFrame_ = 0, placeOfLast_ = 0;
    size_t endsBeforeStart_ = 0;
    std::vector<size_t> endsBeforeStartLines_;
};

}  // namespace quintara
