// ConvertFile, the conversion job and the engine's one way in: a subtitle source becomes a
// DVDMaestro script (and, on request, its palette file). File failures and running out of memory
// raise InOutError, a source that is no subtitle text or in no format read RefusedSource (before
// the script is touched), both of the family of quintara/failures.h; what was written before a
// failure stays in the script.
#pragma once

#include "quintara/conversion_report.h"
#include "quintara/conversion_settings.h"

namespace quintara {

ConversionReport ConvertFile(const ConversionSettings& settings);

}  // namespace quintara
