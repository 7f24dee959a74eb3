// SAMI (.smi): HTML-like, read as tag soup. Each <SYNC Start=ms> starts a subtitle that lasts until
// the next SYNC of its language; a SYNC whose text is only &nbsp; or blank ends the one before.
// A SYNC holds paragraphs <P Class=KRCC> of one or more language classes: the first class the
// subtitles use is read (or the one ReadOptions names), and the classes are said in the report.
// The text before the first SYNC (the head, its styles) is no subtitle. Memory stays flat: one
// SYNC's text is held at a time.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters.h"
#include "read/markup.h"
#include "read/subtitle_format.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

constexpr int64_t LastDurationMilliseconds = 5000;  // a last subtitle no SYNC ends

// Where the next "<name" (any case, followed by no letter) stands in text from `from` on.
size_t FindTag(std::string_view text, std::string_view name, size_t from) {
    for (size_t at = text.find('<', from); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (!StartsWithLetters(text.substr(at + 1), name)) continue;
        const size_t after = at + 1 + name.size();
        if (after < text.size() && IsLetter(text[after])) continue;
        return at;
    }
    return std::string_view::npos;
}

// The value of an attribute of a tag ("<SYNC Start=1000>", "<P class='KRCC'>"): with or without
// quotes, any case; empty where there is none.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    for (size_t at = 0; at + name.size() < tag.size(); ++at) {
        if (!StartsWithLetters(tag.substr(at), name) || (at > 0 && IsLetter(tag[at - 1]))) continue;
        size_t position = SkipBlanks(tag, at + name.size());
        if (position >= tag.size() || tag[position] != '=') continue;
        position = SkipBlanks(tag, position + 1);
        if (position < tag.size() && (tag[position] == '"' || tag[position] == '\'')) {
            const size_t close = tag.find(tag[position], position + 1);
            return tag.substr(position + 1, std::min(close, tag.size()) - position - 1);
        }
        size_t end = position;
        while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>' && tag[end] != '\r' &&
               tag[end] != '\n')
            ++end;
        return tag.substr(position, end - position);
    }
    return {};
}

// One SYNC: its start and what stands after its tag up to the next one.
struct Sync {
    int64_t Start = 0;
    std::string Content;
};

class SamiReader : public SingleEntryReader {
public:
    SamiReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), frameRate_(options.FrameRate), chosen_(options.SamiClass) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        Sync sync;
        while (NextSync(sync)) {
            // the text of this SYNC in the language read; a SYNC without it leaves that language
            bool forThisLanguage = false;
            next_.Clear();
            ReadParagraphs(sync.Content, forThisLanguage);
            if (!forThisLanguage) continue;
            const bool shows = HoldsText(next_.Text());
            const bool ended = FinishPending(sync.Start, entry);
            if (shows) {
                std::swap(pending_, next_);
                pendingStart_ = sync.Start;
                hasPending_ = true;
            }
            if (ended) return true;
        }
        if (hasPending_) return FinishPending(pendingStart_ + LastDurationMilliseconds, entry);
        return false;
    }

    void AddToReport(ConversionReport& report) const override {
        for (const std::string& name : classes_)
            report.TextClasses += (report.TextClasses.empty() ? "" : ", ") + name;
        if (!classes_.empty()) report.TextClasses += " (read " + chosen_ + ")";
    }

private:
    static bool HoldsText(std::string_view text) {
        return text.find_first_not_of(" |") != std::string_view::npos;
    }

    // Hands out the subtitle waiting for its end, if any.
    bool FinishPending(int64_t end, SubtitleEntry& entry) {
        if (!hasPending_) return false;
        hasPending_ = false;
        std::swap(current_, pending_);
        entry.Start = Frames(pendingStart_);
        entry.End = Frames(end);
        TakeText(current_, entry);
        return true;
    }

    int32_t Frames(int64_t milliseconds) const {
        ClockTime time;
        const int64_t positive = std::max<int64_t>(milliseconds, 0);
        time.Seconds = static_cast<uint32_t>(positive / 1000 & 0xFFFFFFFF);
        time.Milliseconds = static_cast<int32_t>(positive % 1000);
        return ClockTimeToFrames(time, frameRate_);
    }

    // The paragraphs of a SYNC: those of the language read go to next_ (and set forIt); a SYNC
    // without paragraphs holds text for every language.
    void ReadParagraphs(std::string_view content, bool& forIt) {
        size_t paragraph = FindTag(content, "p", 0);
        if (paragraph == std::string_view::npos) {
            forIt = true;
            AppendSamiText(content, next_);
            return;
        }
        while (paragraph != std::string_view::npos) {
            const size_t tagEnd = std::min(content.find('>', paragraph), content.size());
            const std::string name(
                AttributeOf(content.substr(paragraph, tagEnd - paragraph), "class"));
            const size_t next = FindTag(content, "p", tagEnd);
            const std::string_view text = content.substr(
                std::min(tagEnd + 1, content.size()),
                std::min(next, content.size()) - std::min(tagEnd + 1, content.size()));
            if (!name.empty() &&
                std::none_of(classes_.begin(), classes_.end(),
                             [&](const auto& known) { return SameLetters(known, name); }))
                classes_.push_back(name);
            // the first class with text is read, unless one is named
            if (chosen_.empty() && !name.empty()) {
                FormattedText probe;
                AppendSamiText(text, probe);
                if (HoldsText(probe.Text())) chosen_ = name;
            }
            if (name.empty() || SameLetters(name, chosen_)) {
                if (forIt && HoldsText(next_.Text())) next_.LineBreak();
                forIt = true;
                AppendSamiText(text, next_);
            }
            paragraph = next;
        }
    }

    // The next SYNC and its content; false at the end of the source. work_ is searched once:
    // taken_ is where its unread part begins and searched_ how far no SYNC tag begins.
    bool NextSync(Sync& sync) {
        for (;;) {
            const size_t tag = FindTag(work_, "sync", std::max(taken_, searched_));
            if (tag != std::string::npos) {
                const size_t close = work_.find('>', tag);
                if (close != std::string::npos) {
                    // what stands before the tag is the content of the SYNC before it
                    const bool had = inBody_;
                    sync.Start = start_;
                    sync.Content.assign(work_, taken_, tag - taken_);
                    const std::string_view attribute =
                        AttributeOf(std::string_view(work_).substr(tag, close - tag), "start");
                    start_ = std::strtoll(std::string(attribute).c_str(), nullptr, 10);
                    inBody_ = true;
                    taken_ = searched_ = close + 1;
                    if (had) return true;
                    continue;
                }
                searched_ = tag;  // its '>' is on a line still to come
            } else {
                searched_ = work_.size();
            }
            if (lines_.AtEnd()) break;
            // the head before the first SYNC is no subtitle: only the tag begun is kept
            if (!inBody_ && tag == std::string::npos) taken_ = work_.size();
            if (taken_ > 0) {
                work_.erase(0, taken_);
                searched_ -= taken_;
                taken_ = 0;
            }
            const std::string_view line = lines_.ReadLine();
            work_.append(line.data(), line.size()).append("\n");
        }
        if (!inBody_) return false;
        inBody_ = false;  // the last SYNC, up to the body's end
        sync.Start = start_;
        const size_t end = FindTag(work_, "/body", taken_);
        sync.Content.assign(work_, taken_, std::min(end, work_.size()) - taken_);
        work_.clear();
        taken_ = searched_ = 0;
        return true;
    }

    LineReader& lines_;
    double frameRate_;
    std::string chosen_;                // the class read
    std::vector<std::string> classes_;  // every class met
    std::string work_;                  // read and not yet taken apart
    size_t taken_ = 0, searched_ = 0;   // in work_
    bool inBody_ = false;               // a SYNC was met
    int64_t start_ = 0;                 // of the SYNC whose content is being read
    FormattedText current_, pending_, next_;
    int64_t pendingStart_ = 0;
    bool hasPending_ = false;
};

// "<SAMI>" near the start, in any case.
bool IsSami(std::string_view start) {
    return FindTag(start.substr(0, 2048), "sami", 0) != std::string_view::npos;
}

std::unique_ptr<EntryReader> MakeSamiReader(LineReader& lines, const ReadOptions& options) {
    return std::make_unique<SamiReader>(lines, options);
}

}  // namespace

extern const SubtitleFormat SamiFormat{
    "SAMI", "*.smi;*.sami", /*NamedInReport=*/true, /*Unicode=*/false, IsSami, MakeSamiReader,
};

}  // namespace quintara
