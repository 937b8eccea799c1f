#pragma once
// Runs one of the independent readers (gdalinfo, hdp, unzip, xmllint ...) with an argument
// vector, no shell in between, and hands back what it printed on its standard output.

#include <string>
#include <vector>

struct ToolResult {
    int status = -1; // the exit status; -1 when the program could not be run
    std::string output;
};

ToolResult RunTool(const std::vector<std::string>& arguments);
