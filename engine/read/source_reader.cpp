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
    return reader_ ? reader_->ReadEntries(entries, capacity) : 0;
}

void SourceReader::AddToReport(ConversionReport& report) const {
    report.Encoding = Encoding();
    if (!reader_) return;
    if (format_->NamedInReport) report.Format = format_->Name;
    reader_->AddToReport(report);
}

}  // namespace quintara
