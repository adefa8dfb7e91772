#pragma once
// Runs a shell command line (one of our own binaries with its arguments) and captures what it
// prints; standard error joins the output.

#include <string>

namespace rr::test {

struct CommandResult {
    int exitCode = -1;  // -1 when the command did not exit normally
    std::string out;
};

CommandResult RunCommand(const std::string& commandLine);

}  // namespace rr::test
