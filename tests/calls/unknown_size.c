/* SPDX-License-Identifier: MIT */
/* Calls whose buffer size the compiler cannot know: the checks must add no
 * code to them. */
#include <qy.h>

ssize_t take(const char **pos, char *buf, size_t copy_max);
ssize_t take(const char **pos, char *buf, size_t copy_max)
{
    return qy_strsep_copy(pos, ",", buf, copy_max);
}

ssize_t take_max(const char **pos, char *buf);
ssize_t take_max(const char **pos, char *buf)
{
    return qy_strsep_copy(pos, ",", buf, (size_t)-1);
}
