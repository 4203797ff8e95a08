// SPDX-License-Identifier: MIT
// Must not compile: a buffer of fixed size and one byte has room for the NUL
// alone.  KIND names the kind, and FIELDS, if defined, has qy::fields take
// it instead of qy::strsep_copy.
#include "../unit/buffer_kinds.h"

ssize_t take(const char **pos)
{
    KIND::Sized<1> field;
#ifdef FIELDS
    ssize_t n = 0;
    for (const qy::field &f : qy::fields(*pos, ",", KIND::pass(field)))
        n += static_cast<ssize_t>(f.size());
    return n;
#else
    return qy::strsep_copy(pos, ",", KIND::pass(field));
#endif
}
