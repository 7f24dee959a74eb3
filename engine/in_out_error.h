// InOutError, the one kind of failure the engine raises: a file operation that did not succeed,
// with the message shown to the user, the system's error code and the file it concerned.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quintara {

class InOutError : public std::runtime_error {
public:
    InOutError(std::string path, const std::string& message, int code)
        : std::runtime_error(message), path_(std::move(path)), code_(code) {}

    const std::string& Path() const { return path_; }
    int Code() const { return code_; }

private:
    std::string path_;
    int code_;
};

// The message as the user sees it: a full stop is appended when the last byte lies above "."
// (compared unsigned); an empty message stays empty.
std::string MessageWithFullStop(std::string_view message);

}  // namespace quintara
