// SPDX-License-Identifier: MIT
// A std::string text and a std::array buffer.
#include <qy.h>

#include <array>
#include <cstdio>
#include <string>

// Counts the comma-separated fields of a std::string that begin with 'a', copying each into a
// std::array.
size_t count_a(const std::string &line);

size_t count_a(const std::string &line)
{
    std::array<char, 16> name;
    size_t count = 0;
#ifdef QY_COST_LOOP
    // This walk ends at the first NUL; a line made from argv holds none inside, so no text is
    // lost.
    const char *pos = line.c_str();
    while (qy_strsep_copy(&pos, ",", name.data(), name.size() - 1) != -1)
        if (name[0] == 'a')
            ++count;
#else
    for (const qy::field &f : qy::fields(line, ",", name))
        if (f.c_str()[0] == 'a')
            ++count;
#endif
    return count;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string line = argv[1];
    std::printf("%zu\n", count_a(line));
}
