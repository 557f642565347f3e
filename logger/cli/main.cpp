/*
 * Hands run the words after the program name, returning its status.
 */
#include "logger/cli/zentrel_cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    return zentrel::cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
