// SPDX-License-Identifier: MIT
// The kinds of buffer that qy::strsep_copy and qy::fields take, as a caller
// passes them: each names its storage of N bytes and makes the argument from
// it.  Every test over the kinds takes them from the lists below: the typed
// tests, and the sources that must not compile with a fixed buffer of one
// byte, whose rows tests/CMakeLists.txt reads from QY_TEST_FIXED_KINDS.
#ifndef QY_TEST_BUFFER_KINDS_H
#define QY_TEST_BUFFER_KINDS_H

#include <qy.h>

#include <array>
#include <cstddef>
#include <span>

// Outside an anonymous namespace, so a test's name reads <kind::CArray>.
namespace kind {
struct CArray {
    template <size_t N> using Sized = char[N];
    template <size_t N> static char (&pass(char (&s)[N]) noexcept)[N] { return s; }
};
struct StdArray {
    template <size_t N> using Sized = std::array<char, N>;
    template <size_t N> static std::array<char, N> &pass(std::array<char, N> &s) noexcept
    {
        return s;
    }
};
struct FixedSpan {
    template <size_t N> using Sized = char[N];
    template <size_t N> static std::span<char, N> pass(char (&s)[N]) noexcept
    {
        return std::span<char, N>(s);
    }
};
struct Span {
    template <size_t N> using Sized = char[N];
    template <size_t N> static std::span<char> pass(char (&s)[N]) noexcept
    {
        return std::span<char>(s, N);
    }
};
} // namespace kind

// The kinds whose size the compiler knows, and those whose size is known at
// run time.
#define QY_TEST_FIXED_KINDS kind::CArray, kind::StdArray, kind::FixedSpan
#define QY_TEST_RUNTIME_KINDS kind::Span

// The bytes of a buffer of any kind's storage.
inline const char *bytes(const char *storage)
{
    return storage;
}
template <size_t N> const char *bytes(const std::array<char, N> &storage)
{
    return storage.data();
}

#endif
