// Whether writing a script (or its palette) to a path would replace a file the user may not mean
// to lose. A script is replaced without a question, as converting again and again does; any other
// file that holds something (a subtitle source, a 3D model called .stl) is replaced only with the
// user's yes, or on the command line with --force. Paths are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quintara {

enum class ScriptTarget {
    Free,       // no file there, an empty one, or one that cannot be read (the job says why)
    Script,     // a subtitle script: its name ends in ".stl" and it starts as a script does
    OtherFile,  // anything else
};

ScriptTarget ScriptTargetOf(const std::string& path);

// Whether a file's first bytes are a subtitle script's: after blank lines, a header command
// ("$FONTNAME = ..."), a comment ("//TVSYSTEM = ...") or an entry line ("00:00:01:00,").
bool StartsAsScript(std::string_view start);

// "movie.srt already exists and is not a subtitle script", for a question or a refusal.
std::string NotAScriptText(const std::string& path);

// The same for the palette beside a script: a palette (64 bytes of 16 colours, each with a zero
// fourth byte) is replaced without a question, any other file that holds something only with the
// user's yes or --force.
enum class PaletteTarget { Free, Palette, OtherFile };
PaletteTarget PaletteTargetOf(const std::string& path);
// "notes.spf already exists and is not a palette".
std::string NotAPaletteText(const std::string& path);

// Whether two paths lead to the same existing file, whatever their spelling or links.
bool IsSameFile(const std::string& one, const std::string& other);

}  // namespace quintara
