// ConvertFile, the conversion job and the engine's one way in: a subtitle source becomes a
// DVDMaestro script (and, on request, its palette file). File failures, a source that is no
// subtitle text (refused before the script is touched) and running out of memory raise
// InOutError; what was written before a failure stays in the script.
#pragma once

#include "conversion_report.h"
#include "conversion_settings.h"

namespace quintara {

ConversionReport ConvertFile(const ConversionSettings& settings);

}  // namespace quintara
