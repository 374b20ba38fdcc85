/*
 * Passes the arguments without the program name to runCli, with a content folder fixed at build
 * time or, failing that, ./content.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/monkey/cli.h"

#ifndef CC_CONTENT_DIR
#define CC_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return monkey::runCli(args, CC_CONTENT_DIR, std::cout, std::cerr);
}
