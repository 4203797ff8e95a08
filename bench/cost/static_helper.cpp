// SPDX-License-Identifier: MIT
// The walk in a static helper that main calls once, as a small tool has it.
#include <qy.h>

#include <cstdio>

static size_t count_a(const char *text)
{
    char name[16];
    size_t count = 0;
#ifdef QY_COST_LOOP
    const char *pos = text;
    while (qy_strsep_copy(&pos, ",", name, sizeof name - 1) != -1)
        if (name[0] == 'a')
            ++count;
#else
    for (const qy::field &f : qy::fields(text, ",", name))
        if (f.c_str()[0] == 'a')
            ++count;
#endif
    return count;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::printf("%zu\n", count_a(argv[1]));
}
