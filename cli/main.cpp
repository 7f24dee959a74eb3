// quintara-convert: converts subtitle sources into DVDMaestro scripts from the command line.
#include <cstdio>
#include <iostream>

#include "command_line.h"

#ifdef _WIN32
#include <io.h>
static bool IsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}
#else
#include <unistd.h>
static bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quintara::RunConverter(arguments, std::cout, std::cerr, IsTerminal(stderr));
}
