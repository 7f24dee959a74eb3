// The texts the window shows that follow from what the user did: the font label's description, the
// window's caption with the source's file name, and the notice after a conversion.
#pragma once

#include <string>
#include <string_view>

#include "quintara/conversion_report.h"
#include "quintara/file_names.h"

namespace quintara::form {

// "Arial, 36pt", "Times New Roman Bold Italic, 12pt".
std::string FontDescription(std::string_view face, bool bold, bool italic, int points);
// The caption before the first source (Caption: "Quintara" and the version), and "Caption -
// movie.srt" after it.
std::string WindowCaption(std::string_view sourcePath);
// The system a window runs on, for advice that fits it: where the authoring code page comes from
// and how to change it.
enum class System { Windows, Other };
#ifdef _WIN32
constexpr System ThisSystem = System::Windows;
#else
constexpr System ThisSystem = System::Other;
#endif

// The foot line after a conversion: "movie.stl written: 120 subtitles (read as WebVTT; written in
// windows-1252)".
std::string StatusText(const ConversionReport& report, std::string_view scriptPath);

// What the information box says after a conversion that succeeded but wants a word, all in one
// box: what the command line warns of (a source cut short, the code page chosen for the source's
// letters, characters written as "?" and what helps, a face without the script's letters,
// subtitles that end before they start, no subtitles found). Empty when there is nothing to say.
std::string ConversionNotice(const ConversionReport& report, std::string_view sourcePath,
                             System system = ThisSystem);

}  // namespace quintara::form
