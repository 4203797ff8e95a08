// SPDX-License-Identifier: MIT
// Must not compile: a qy::field kept past its step, whose copy the next field
// overwrites.  KEPT names the way it is kept: PUSH_BACK into a vector filled
// by the walk, POSTFIX as auto a = *it++, RANGES_COPY into a container.
#define PUSH_BACK 1
#define POSTFIX 2
#define RANGES_COPY 3

#include <qy.h>

#include <vector>
#if KEPT == RANGES_COPY
#include <algorithm>
#include <iterator>
#endif

size_t keep(const char *text)
{
    char buf[8];
    auto range = qy::fields(text, ",", buf);
    std::vector<qy::field> kept;
#if KEPT == PUSH_BACK
    for (const qy::field &f : range)
        kept.push_back(f);
#elif KEPT == POSTFIX
    auto it = range.begin();
    auto a = *it++;
    auto b = *it++;
    return a.size() + b.size();
#elif KEPT == RANGES_COPY
    std::ranges::copy(range, std::back_inserter(kept));
#else
#error "KEPT names no way of keeping a field"
#endif
    return kept.size();
}
