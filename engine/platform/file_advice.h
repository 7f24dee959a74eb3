// What to tell a person whose file operation failed: which file or folder is at fault and what to
// do. Each platform's file layer says which trouble its error is (knowing the path's facts: does
// its folder exist, is it a folder, does the file exist); the words are the same everywhere.
#pragma once

#include <string>

namespace quintara {

enum class FileUse {
    Reading,  // the source
    Writing,  // the script or the palette
};

enum class FileTrouble {
    Other,           // nothing to add to the message
    NotFound,        // no file of that name in a folder that exists
    FolderMissing,   // the folder named does not exist
    IsFolder,        // the path names a folder
    ReadDenied,      // the file may not be read
    FileReadOnly,    // the file exists and may not be written
    FolderReadOnly,  // the folder may not be written in
    DiskReadOnly,    // the disk holding the folder is read-only
    DiskFull,        // the disk holding the folder is full
    InUse,           // another program has the file open in a way that excludes this use
    ReaderGone,      // the program reading a pipe the script is written to stopped reading
};

// The advice for a trouble with path, used as use says; empty for Other.
std::string FileAdvice(FileTrouble trouble, FileUse use, const std::string& path);

// The advice where a script path leads to the source being converted.
std::string ScriptIsTheSourceAdvice(const std::string& path);

}  // namespace quintara
