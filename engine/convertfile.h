// convertfile, the conversion job and the engine's one way in: a subtitle source becomes a
// DVDMaestro script (and, on request, its palette file). File failures raise EInOutError.
#pragma once

#include "conversion_settings.h"

namespace quintara {

void convertfile(const ConversionSettings& settings);

}  // namespace quintara
