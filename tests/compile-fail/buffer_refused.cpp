// SPDX-License-Identifier: MIT
// Must not compile: a buffer of a kind that holds its bytes, which cannot
// take the copy.  BUFFER names it: CONST_ARRAY a const char array,
// CONST_STD_ARRAY a const std::array, CONST_STRING a const std::string,
// TEMPORARY a temporary std::array, TEMPORARY_STRING a temporary
// std::string.
// FIELDS, if defined, has qy::fields take it instead of qy::strsep_copy.
#define CONST_ARRAY 1
#define CONST_STD_ARRAY 2
#define TEMPORARY 3
#define CONST_STRING 4
#define TEMPORARY_STRING 5

#include <qy.h>

#include <array>
#include <string>

ssize_t take(const char **pos)
{
#if BUFFER == CONST_ARRAY
    const char buf[8] = "";
#define ARGUMENT buf
#elif BUFFER == CONST_STD_ARRAY
    const std::array<char, 8> buf{};
#define ARGUMENT buf
#elif BUFFER == CONST_STRING
    const std::string buf(8, ' ');
#define ARGUMENT buf
#elif BUFFER == TEMPORARY
#define ARGUMENT std::array<char, 8>()
#elif BUFFER == TEMPORARY_STRING
#define ARGUMENT std::string(8, ' ')
#else
#error "BUFFER names no buffer"
#endif
#ifdef FIELDS
    ssize_t n = 0;
    for (const qy::field &f : qy::fields(*pos, ",", ARGUMENT))
        n += static_cast<ssize_t>(f.size());
    return n;
#else
    return qy::strsep_copy(pos, ",", ARGUMENT);
#endif
}
