// The parts of a path the front ends name files by: the file name, a name with another extension,
// and where a source's script goes when nobody says (the save dialog's first suggestion, the
// command line without SCRIPT). Paths are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quintara {

// The file name part of a path: the text after the last folder separator ("\", "/" or ":" on
// Windows, "/" elsewhere).
std::string FileNamePart(std::string_view path);

// The folder part of a path, as the user named it: the text before the file name's separator
// ("/" for a file at the root), or "the current folder" for a bare name.
std::string FolderPart(std::string_view path);

// The path with the extension of its file name ("movie.srt", "movie") replaced by extension; a dot
// that starts the name ("~/.hidden") begins no extension.
std::string WithExtension(std::string_view path, std::string_view extension);

// The palette beside a script: the script's name with ".spf" for its extension ("movie.stl" gives
// "movie.spf", "abc" gives "abc.spf").
std::string PalettePathFor(std::string_view scriptPath);

// A source's script beside it: its name with ".stl" ("movie.srt" gives "movie.stl"), never the
// source itself ("movie.stl" gives "movie.script.stl").
std::string ScriptPathFor(std::string_view sourcePath);

}  // namespace quintara
