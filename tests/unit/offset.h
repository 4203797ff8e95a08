// SPDX-License-Identifier: MIT
#ifndef QY_TESTS_OFFSET_H
#define QY_TESTS_OFFSET_H

#include <cstddef>

// Where a position points, as an offset into its text, or -1 for null: a
// failed check then says how far the walk got, not where the text lay.
inline std::ptrdiff_t offset_in(const char *text, const char *position)
{
    return position == nullptr ? -1 : position - text;
}

#endif
