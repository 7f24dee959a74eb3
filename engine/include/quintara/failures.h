// The one family of failures the engine and its front ends raise, each with the message the user
// sees (UTF-8), the file it concerns (UTF-8; empty where it concerns none), the system's error
// code (0 where no system error is behind it) and, where one helps, advice: which file or folder
// is at fault and what to do ("the folder /films/new does not exist: choose a folder that
// exists"), shown after the message (FailureText):
// - InOutError: a file operation that did not succeed ("File not found", "I/O error 32"), or a job
//   that ran out of memory;
// - RefusedSource: a source that is no subtitle text, or in no format read, refused before the
//   script is touched; or one that shows more subtitles at once than a line can hold, refused
//   where it does;
// - UsageError: a command line whose words are off, refused before any file is touched.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quintara {

class Failure : public std::runtime_error {
public:
    Failure(std::string path, const std::string& message, int code, std::string advice = {})
        : std::runtime_error(message),
          path_(std::move(path)),
          code_(code),
          advice_(std::move(advice)) {}

    const std::string& Path() const { return path_; }
    int Code() const { return code_; }
    const std::string& Advice() const { return advice_; }

private:
    std::string path_;
    int code_;
    std::string advice_;
};

class InOutError : public Failure {
public:
    using Failure::Failure;
};

class RefusedSource : public Failure {
public:
    RefusedSource(std::string path, const std::string& message, std::string advice = {})
        : Failure(std::move(path), message, 0, std::move(advice)) {}
};

class UsageError : public Failure {
public:
    explicit UsageError(const std::string& reason) : Failure({}, reason, 0) {}
};

// The message as the user sees it: a full stop is appended when the last byte lies above "."
// (compared unsigned); an empty message stays empty.
std::string MessageWithFullStop(std::string_view message);

// A failure as both front ends tell it: its message, then its advice after a colon, with the
// full-stop rule ("File not found: there is no movie.srt in /films (moved, renamed or deleted?):
// choose it again where it is now.").
std::string FailureText(const Failure& failure);

}  // namespace quintara
