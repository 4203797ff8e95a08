// SPDX-License-Identifier: MIT
// An algorithm over the range: std::count_if.
#include <qy.h>

#include <algorithm>
#include <cstdio>

// Counts the comma-separated fields of the argument that begin with 'a', by a plain loop under
// QY_COST_LOOP and otherwise by std::count_if.
size_t count_a(const char *text);

size_t count_a(const char *text)
{
    char name[16];
#ifdef QY_COST_LOOP
    size_t count = 0;
    const char *pos = text;
    // The limit keeps one byte for the NUL; a longer field is cut, but its first byte survives.
    while (qy_strsep_copy(&pos, ",", name, sizeof name - 1) != -1)
        if (name[0] == 'a')
            ++count;
    return count;
#else
    auto walk = qy::fields(text, ",", name);
    return static_cast<size_t>(std::count_if(
        walk.begin(), walk.end(), [](const qy::field &f) { return f.c_str()[0] == 'a'; }));
#endif
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::printf("%zu\n", count_a(argv[1]));
}
