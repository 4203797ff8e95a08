// SPDX-License-Identifier: MIT
// qy::strsep_copy, the one-field overload, which takes the limit from the
// buffer.
#include <qy.h>

#include <cstdio>

size_t count_a(const char *text);

size_t count_a(const char *text)
{
    char name[16];
    size_t count = 0;
    const char *pos = text;
#ifdef QY_COST_LOOP
    while (qy_strsep_copy(&pos, ",", name, sizeof name - 1) != -1)
#else
    while (qy::strsep_copy(&pos, ",", name) != -1)
#endif
        if (name[0] == 'a')
            ++count;
    return count;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::printf("%zu\n", count_a(argv[1]));
}
