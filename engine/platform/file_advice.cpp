// The advice for a failed file operation (see file_advice.h).
#include "platform/file_advice.h"

#include "quintara/file_names.h"

namespace quintara {

// The words are a clause without capital or full stop. Where reading and writing call for
// different remedies, use picks between them; the other cases ignore it.
std::string FileAdvice(FileTrouble trouble, FileUse use, const std::string& path) {
    const std::string name = FileNamePart(path);
    const std::string folder = FolderPart(path);
    const bool reading = use == FileUse::Reading;
    // There is no default, so a compiler that checks switches over enums can point out a new
    // FileTrouble left without words.
    switch (trouble) {
        case FileTrouble::NotFound:
            // Only reading has advice here: opening for writing creates a missing file, so
            // choosing it again would not help.
            return reading ? "there is no " + name + " in " + folder +
                                 " (moved, renamed or deleted?): choose it again where it is now"
                           : "";
        case FileTrouble::FolderMissing:
            return "the folder " + folder + " does not exist: choose a folder that exists";
        case FileTrouble::IsFolder:
            // The whole path is shown, since its last part is the folder itself. The inner
            // parentheses are needed because + binds tighter than ?:.
            return path + " is a folder: " +
                   (reading ? "choose a subtitle file in it" : "give the file a name in it");
        case FileTrouble::ReadDenied:
            return "you may not read " + name + " in " + folder +
                   ": ask the owner of the file to let you, or choose another file";
        case FileTrouble::FileReadOnly:
            return name + " in " + folder +
                   " may not be written (it is read-only, or another user's): choose another "
                   "name or folder";
        case FileTrouble::FolderReadOnly:
            return "you may not write in " + folder + ": choose a folder of your own";
        case FileTrouble::DiskReadOnly:
            return "the disk holding " + folder + " is read-only: choose a folder on another disk";
        case FileTrouble::DiskFull:
            return "the disk holding " + folder +
                   " is full: free some space, or choose a folder on another disk";
        case FileTrouble::ReaderGone:
            return "the program reading " + name +
                   " stopped before the script was whole: nothing more was written";
        case FileTrouble::InUse:
            // A reader is kept out only by a writer, so waiting helps; a writer is kept out by
            // readers too, so closing the file or another name is offered.
            return reading ? name +
                                 " is being written by another program: let it finish, then "
                                 "try again"
                           : name +
                                 " is in use by another program: close it there, or choose "
                                 "another name";
        case FileTrouble::Other:
            break;
    }
    // Other ends here, and the empty text means that the message stands without advice.
    return {};
}

// Apart from FileAdvice because no system error lies behind it. The name shown is the one given
// for the script, which may differ from the source's where a link leads to it.
std::string ScriptIsTheSourceAdvice(const std::string& path) {
    return FileNamePart(path) +
           " is the subtitle source being converted: choose another name for the script";
}

}  // namespace quintara
