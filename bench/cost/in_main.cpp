// SPDX-License-Identifier: MIT
// The walk in main itself.
#include <qy.h>

#include <cstdio>

// Prints how many comma-separated fields of the argument start with 'a': for "a,b,,ab" it prints
// 2.
int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    char name[16];
    size_t count = 0;
#ifdef QY_COST_LOOP
    const char *pos = argv[1];
    // After the last field pos is NULL, so the next call returns -1.
    while (qy_strsep_copy(&pos, ",", name, sizeof name - 1) != -1)
        if (name[0] == 'a')
            ++count;
#else
    for (const qy::field &f : qy::fields(argv[1], ",", name))
        if (f.c_str()[0] == 'a')
            ++count;
#endif
    std::printf("%zu\n", count);
}
