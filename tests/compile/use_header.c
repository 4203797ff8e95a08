/* SPDX-License-Identifier: MIT */
/* Uses every part of qy.h that the language and standard it is compiled in
 * allow: the header matrix compiles it strictly, as C and C++ of every
 * standard, included twice, and in C++ also inside extern "C". */
#if defined(__cplusplus) && defined(QY_TEST_EXTERN_C)
extern "C" {
#endif
#include <qy.h>
#if defined(__cplusplus) && defined(QY_TEST_EXTERN_C)
}
#endif

/* The declaration ahead of the definition gives an external function the prototype that
   -Wmissing-prototypes asks for. */
ssize_t take(const char **pos);
ssize_t take(const char **pos)
{
    char field[8];
    /* The limit counts characters without the NUL: 7 here, which leaves field[7] for it when a
       field is clipped. */
    return qy_strsep_copy(pos, ",", field, sizeof field - 1);
}

#if defined(__cplusplus) && __cplusplus >= 201103L
#if defined(__has_include)
#if __has_include(<array>)
#define HAVE_LIBRARY
#endif
#endif

/* The routine returns -1 for an exhausted position and casts lengths from size_t, so the type must
   be signed and equally wide. */
static_assert(sizeof(ssize_t) == sizeof(size_t) && ssize_t(-1) < 0, "ssize_t");

ssize_t take_array(char **pos);
ssize_t take_array(char **pos)
{
    char field[8];
    /* The array's size comes from its type, so no limit is passed, and a char ** is accepted
       without a cast. */
    return qy::strsep_copy(pos, ",", field);
}

size_t count(const char *text);
size_t count(const char *text)
{
    char buf[8];
    size_t n = 0;
    /* Each f must be used within its own step, as the next field overwrites buf. The last term
       adds 0 or 1. */
    for (const qy::field &f : qy::fields(text, ",", buf))
        n += f.size() + f.copied_size() + (f.truncated() ? 1U : 0U) + (*f.c_str() != f.delimiter());
    /* The subtraction is valid only because data() points into text itself: "ab,c" adds 2 + 0,
       then 1 + 3. */
    for (const qy::text_field &f : qy::fields(text, ","))
        n += f.size() + static_cast<size_t>(f.data() - text);
    return n;
}

#ifdef HAVE_LIBRARY
#include <string>
ssize_t take_std(const char **pos);
ssize_t take_std(const char **pos)
{
    std::array<char, 8> field;
    return qy::strsep_copy(pos, ",", field) + static_cast<ssize_t>(count(field.data()));
}
#if __cplusplus >= 201703L
size_t view(const char *text);
size_t view(const char *text)
{
    std::array<char, 8> buf;
    size_t n = 0;
    for (const auto &f : qy::fields(text, ",", buf))
        n += f.text().size();
    return n;
}
#endif
size_t count_string(const std::string &text);
size_t count_string(const std::string &text)
{
    char buf[8];
    size_t n = 0;
    /* A named string is accepted because it outlives the walk; a temporary one is refused. */
    for (const qy::field &f : qy::fields(text, ",", buf))
        n += f.copied_size();
    for (const qy::text_field &f : qy::fields(text, ","))
        n += f.size();
    return n;
}
#if __cplusplus >= 202002L && __has_include(<span>) && __has_include(<ranges>)
#include <algorithm>
#include <ranges>
/* Input is the category to ask for: a single pass, since a step reuses the buffer. */
static_assert(std::ranges::input_range<qy::field_range<qy::field>>);
static_assert(std::ranges::input_range<qy::field_range<qy::text_field>>);
/* The algorithms and views that only look; clang 14 with libstdc++ 12 builds
 * no std::views adaptor at all. */
size_t look(const char *text);
size_t look(const char *text)
{
    char buf[8];
    auto long_field = [](const qy::field &f) { return f.size() > 1; };
    auto range = qy::fields(text, ",", buf);
    size_t n = static_cast<size_t>(std::ranges::count_if(range, long_field));
#if !defined(__clang__) || __clang_major__ >= 16
    /* For "ab,c,def,gh,ijkl" the filter drops "c", drop(1) skips "ab" and take(2) leaves "def" and
       "gh", adding 5 to the 4 counted above. */
    for (size_t size : qy::fields(text, ",", buf) | std::views::filter(long_field) |
                           std::views::drop(1) | std::views::take(2) |
                           std::views::transform([](const qy::field &f) { return f.size(); }))
        n += size;
#endif
    return n;
}
ssize_t take_span(const char **pos, std::span<char> field);
ssize_t take_span(const char **pos, std::span<char> field)
{
    char fixed[8];
    size_t n = 0;
    /* Both walks get the pointer's value, so they start at the same field and leave *pos for the
       calls below to advance. */
    for (const auto &f : qy::fields(*pos, ",", std::span<char, 8>(fixed)))
        n += f.size();
    for (const auto &f : qy::fields(*pos, ",", field))
        n += f.size();
    return qy::strsep_copy(pos, ",", field) + qy::strsep_copy(pos, ",", std::span<char, 8>(fixed)) +
           static_cast<ssize_t>(n);
}
#endif
#endif
#endif
