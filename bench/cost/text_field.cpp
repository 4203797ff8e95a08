// SPDX-License-Identifier: MIT
// The range without a buffer, whose fields only point into the text.
#include <qy.h>

#include <cstdio>

size_t count_a(const char *text);

size_t count_a(const char *text)
{
    size_t count = 0;
#ifdef QY_COST_LOOP
    const char *pos = text;
    for (const char *field = pos; qy_strsep_copy(&pos, ",", nullptr, 0) != -1; field = pos)
        if (field[0] == 'a')
            ++count;
#else
    for (const qy::text_field &f : qy::fields(text, ","))
        if (f.data()[0] == 'a')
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
