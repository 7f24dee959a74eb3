// quintara-convert: converts one subtitle source into a DVDMaestro script from the command line.
#include <iostream>

#include "command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quintara::RunConverter(arguments, std::cout, std::cerr);
}
