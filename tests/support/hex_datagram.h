#pragma once
// Reads a hand-written datagram of tests/data: hex bytes, "#" comments to
// the line end, and "quoted" words standing for their ASCII bytes.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zentrel::test {

inline std::string readHexDatagram(const std::string& name)
{
    std::ifstream in(std::string(ZENTREL_TEST_DATA) + "/wsjtx/" + name);
    if (!in)
        throw std::runtime_error("no test datagram " + name);
    std::string bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '#')
                break;
            if (c == '"') {
                const std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos)
                    throw std::runtime_error("unclosed quote in " + name);
                bytes += line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else if (std::isxdigit(static_cast<unsigned char>(c))) {
                if (i + 1 >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[i + 1])))
                    throw std::runtime_error("odd hex digit in " + name);
                bytes.push_back(static_cast<char>(std::strtol(line.substr(i, 2).c_str(), nullptr, 16)));
                i += 2;
            } else {
                ++i;
            }
        }
    }
    return bytes;
}

} // namespace zentrel::test
