// Opening, refusing, telling the format and handing out its entries (see source_reader.h).
#include "read/source_reader.h"

#include "read/format_registry.h"
#include "text/utf8.h"

namespace quintara {

SourceReader::SourceReader(const std::string& path, const ReadOptions& options)
    : file_(path), lines_(file_, EightBitReading{options.DoubleBytePage}), options_(options) {}

bool SourceReader::StartsAsUtf8BeyondAscii() {
    return IsUtf8BeyondAscii(FirstRead());
}

// The first read tells the format.
void SourceReader::Start() {
    started_ = true;
    const std::string_view text = lines_.BytesAtHand();
    format_ = FormatOf(text, lines_.StartAsHeld());
    if (format_ && format_->MakeReader) reader_ = format_->MakeReader(lines_, options_);
}

const SubtitleFormat* SourceReader::Format() {
    if (!started_) Start();
    return format_;
}

std::string_view SourceReader::FirstRead() {
    return lines_.BytesAtHand();
}

size_t SourceReader::ReadEntries(SubtitleEntry* entries, size_t capacity) {
    if (!started_) Start();
    for (;;) {
        const size_t count = reader_ ? reader_->ReadEntries(entries, capacity) : 0;
        for (size_t index = 0; index < count; ++index)
            Timeline::EndBeforeTheNext(entries[index]);
        if (count == 0 || options_.Time.Retimed().ShiftMilliseconds >= 0) return count;
        if (const size_t kept = KeepOnDisc(entries, count)) return kept;
    }
}

// A shift back leaves out the entries it moved wholly before the disc's start and starts those
// it moved partly there at its first frame; the entries kept move up.
size_t SourceReader::KeepOnDisc(SubtitleEntry* entries, size_t count) {
    size_t kept = 0;
    for (size_t index = 0; index < count; ++index) {
        bool cut = false;
        if (!Timeline::KeepOnDisc(entries[index], cut)) {
            ++beforeTheStart_;
            continue;
        }
        cutAtTheStart_ += cut;
        entries[kept++] = entries[index];
    }
    return kept;
}

void SourceReader::AddToReport(ConversionReport& report) const {
    report.Encoding = Encoding();
    report.Timing = options_.Time.Retimed();
    report.BeforeTheStart = beforeTheStart_;
    report.CutAtTheStart = cutAtTheStart_;
    if (!reader_) return;
    if (format_->NamedInReport) report.Format = format_->Name;
    reader_->AddToReport(report);
}

}  // namespace quintara
