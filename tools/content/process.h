#pragma once
// Running a command-line tool with an argument vector (never a shell).

#include <string>
#include <vector>

namespace content {

// Runs argv[0] (looked up on PATH) with the arguments and waits for it;
// throws std::runtime_error when it cannot start or does not exit with 0.
void RunTool(const std::vector<std::string>& argv);

}  // namespace content
