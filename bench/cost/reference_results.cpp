// SPDX-License-Identifier: MIT
// The results through reference parameters, which the walk updates as it
// goes.
#include <qy.h>

#include <cstdio>

// Prints the number of comma-separated fields and the longest one's length; tally only adds to or
// raises the caller's variables, so they must start at zero.
void tally(const char *text, size_t &fields, size_t &longest);

void tally(const char *text, size_t &fields, size_t &longest)
{
    char name[16];
#ifdef QY_COST_LOOP
    const char *pos = text;
    ssize_t n;
    // n is the field's whole length, not the bytes copied: a 20-byte field gives 20, though name
    // holds 15.
    while ((n = qy_strsep_copy(&pos, ",", name, sizeof name - 1)) != -1) {
        ++fields;
        if (static_cast<size_t>(n) > longest)
            longest = static_cast<size_t>(n);
    }
#else
    for (const qy::field &f : qy::fields(text, ",", name)) {
        ++fields;
        if (f.size() > longest)
            longest = f.size();
    }
#endif
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    size_t fields = 0;
    size_t longest = 0;
    tally(argv[1], fields, longest);
    std::printf("%zu %zu\n", fields, longest);
}
