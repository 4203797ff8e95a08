// SPDX-License-Identifier: MIT
// Must not compile with clang's -Werror: a range returned over what ends
// with the function that made it.  LOCAL names what: BUFFER a char array,
// TEXT a std::string, SET a std::string set; each is named local_LOCAL,
// which the warning names.
#include <qy.h>

#include <string>

using Range = qy::field_range<qy::field>;
using CountedRange = qy::field_range<qy::field, qy::detail::counted_walk>;

static char buffer[8];

#if defined(BUFFER)
Range walk(const char *text)
{
    char local_buffer[8];
    return qy::fields(text, ",", local_buffer);
}
#elif defined(TEXT)
CountedRange walk()
{
    std::string local_text = "a,b";
    return qy::fields(local_text, ",", buffer);
}
#elif defined(SET)
Range walk(const char *text)
{
    std::string local_set = ",";
    return qy::fields(text, local_set, buffer);
}
#else
#error "LOCAL names nothing"
#endif
