// SPDX-License-Identifier: MIT
// Two walks with different sets in one function.
#include <qy.h>

#include <cstdio>

// Walks one text twice, by commas and then by semicolons, and prints the sum of fields starting
// with 'a': "a;a,b" gives 1 and 2, so 3.
size_t count_a(const char *text);

size_t count_a(const char *text)
{
    char name[16];
    size_t count = 0;
#ifdef QY_COST_LOOP
    const char *pos = text;
    while (qy_strsep_copy(&pos, ",", name, sizeof name - 1) != -1)
        if (name[0] == 'a')
            ++count;
    // The first walk left pos NULL; without this reset the second would end at its first call.
    pos = text;
    while (qy_strsep_copy(&pos, ";", name, sizeof name - 1) != -1)
        if (name[0] == 'a')
            ++count;
#else
    for (const qy::field &f : qy::fields(text, ",", name))
        if (f.c_str()[0] == 'a')
            ++count;
    for (const qy::field &f : qy::fields(text, ";", name))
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
