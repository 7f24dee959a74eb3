// quintara-convert: converts subtitle sources into DVDMaestro scripts from the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// shellapi.h needs windows.h first
#include <io.h>
#include <shellapi.h>

#include "quintara/wide_text_win32.h"

static bool IsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

// The arguments as Windows holds them, in UTF-8: file names outside the ANSI code page too.
static std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index)
        arguments.push_back(quintara::Utf8FromWide(wide[index]));
    ::LocalFree(wide);
    return arguments;
}

// Messages name files in UTF-8: the console shows them as such while the program runs.
class Utf8Console {
public:
    Utf8Console() : previous_(::GetConsoleOutputCP()) { ::SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { ::SetConsoleOutputCP(previous_); }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;
};
#else
#include <unistd.h>

#include <csignal>
static bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

static std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    const Utf8Console console;
#else
    // a script written to a pipe whose reader stopped ends the job with a message, not a signal
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return quintara::RunConverter(Arguments(argc, argv), std::cout, std::cerr, IsTerminal(stderr));
}
