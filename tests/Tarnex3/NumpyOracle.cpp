/*
 * Writes the samples and the script into a temporary folder, runs python3 on them through a pipe
 * and parses the printed numbers; a failed start or a nonzero exit throws.
 */
#include "NumpyOracle.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<double> NumpyOracle::Run(const std::string& script, const std::vector<int16_t>& samples) {
    const auto input = m_folder.dir() / "samples.bin";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before python opens it.
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * 2));
    return RunOnFile(script, input.string());
}

std::vector<double> NumpyOracle::RunOnFile(const std::string& script, const std::string& path) {
    const auto program = m_folder.dir() / "oracle.py";
    std::ofstream(program) << "import sys\nimport numpy as np\n" << script << "\n";
    const std::string command = "/usr/bin/python3 '" + program.string() + "' '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start python");
    std::string text;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        text.append(buffer, got);
    // Reading to the end comes first; pclose then waits for the script and yields its status.
    if (pclose(pipe) != 0)
        throw std::runtime_error("numpy script failed");
    std::vector<double> values;
    std::istringstream in(text);
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}
