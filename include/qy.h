/* SPDX-License-Identifier: MIT */
#ifndef QY_H
#define QY_H

/* The release this header belongs to.  This is the one place qy's version
 * is written: the build reads it from here for the library, the packages and
 * the manual page.  QY_VERSION_NUMBER orders releases in #if, as
 * major * 10000 + minor * 100 + patch. */
#define QY_VERSION_MAJOR 1
#define QY_VERSION_MINOR 1
#define QY_VERSION_PATCH 0
#define QY_VERSION_NUMBER (QY_VERSION_MAJOR * 10000 + QY_VERSION_MINOR * 100 + QY_VERSION_PATCH)

#include <stddef.h>

/* MSVC has no ssize_t: it is the signed type of size_t's width there too,
 * unless another header has already defined it. */
#if defined(_MSC_VER)
#ifndef _SSIZE_T_DEFINED
#define _SSIZE_T_DEFINED
typedef ptrdiff_t ssize_t;
#endif
#else
#include <sys/types.h>
#endif

/* Only the shared library's own build marks the routine for export.  Users
 * declare it plainly: without __declspec(dllimport), which would keep them
 * from linking libqy.a, and with no visibility of its own, so a static copy
 * takes the visibility of the program or library it is linked into. */
#if defined(QY_BUILDING_DLL) && defined(_WIN32)
#define QY_API __declspec(dllexport)
#elif defined(QY_BUILDING_DLL) && defined(__GNUC__)
#define QY_API __attribute__((visibility("default")))
#else
#define QY_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Takes the next field off the text at *scan_pos: the bytes up to the first
 * byte of the NUL-terminated string separators, or the text's NUL.  Bytes
 * are compared by value, with no locale or character set.  *scan_pos moves
 * past that one delimiter, or becomes NULL if the field ended the text, so
 * adjacent delimiters give empty fields, k delimiters give k + 1 fields and
 * an empty text gives one empty field.  The text is only read: after a call
 * that did not leave *scan_pos NULL, (*scan_pos)[-1] is the delimiter that
 * ended the field, and the whole field stays in the text at its old position,
 * ret bytes long, however short the copy.
 *
 * If copy_max is not 0, the first min(length, copy_max) bytes of the field and
 * a NUL are written to field_out, and nothing else: min(length, copy_max) + 1
 * bytes.  So field_out must hold copy_max + 1 bytes, or length + 1 where the
 * caller knows the field's length (as with a copy_max of SIZE_MAX), and must
 * not overlap the text or *scan_pos.  If it is 0, field_out is not touched.
 *
 * Returns the field's full length, or -1 (writing nothing) if *scan_pos was
 * already NULL.  Walk a text with
 *     while ((ret = qy_strsep_copy(&pos, ",", buf, sizeof buf - 1)) != -1)
 * as -1 is true: `while (qy_strsep_copy(...))` never ends on it, and stops
 * early at an empty field.  The copy was truncated if
 *     copy_max != 0 && (size_t)ret > copy_max
 *
 * Guards: a NULL scan_pos returns -1; NULL separators is the empty set; a
 * NULL field_out copies nothing, as with copy_max 0.
 *
 * No state is kept: one position variable and one buffer must serve one
 * thread at a time; separate ones may be used in parallel.
 *
 * With GCC and clang, a call whose buffer size the compiler knows warns at
 * compile time when a constant copy_max other than SIZE_MAX is not less than
 * that size; under _FORTIFY_SOURCE, a call that would write past a buffer of
 * known size stops the program instead.  QY_NO_CALL_CHECKS turns both off.
 */
QY_API ssize_t qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                              size_t copy_max);

#ifdef __cplusplus
}
#endif

#if !defined(QY_NO_CALL_CHECKS) && defined(__GNUC__) &&                                            \
    (defined(__clang__) || defined(__OPTIMIZE__))
/* The checks are inline wrappers under the routine's own name, which reach
 * the library through another name for its symbol.  GCC inlines a gnu_inline
 * definition and sees the buffer's size once the call is inlined, with
 * optimisation; clang sees it at the call, through an overload that the
 * compiler passes the size to, and warns through diagnose_if. */
#ifdef __cplusplus
#define QY_DETAIL_CAST(type, value) static_cast<type>(value)
extern "C" {
#else
#define QY_DETAIL_CAST(type, value) ((type)(value))
#endif

#define QY_DETAIL_STRING(text) #text
#define QY_DETAIL_ASM_NAME(prefix, name) QY_DETAIL_STRING(prefix) name
#define QY_DETAIL_SYMBOL QY_DETAIL_ASM_NAME(__USER_LABEL_PREFIX__, "qy_strsep_copy")
#define QY_DETAIL_LIMIT_MESSAGE                                                                    \
    "qy_strsep_copy: copy_max is not less than the buffer's size, but the buffer must hold "       \
    "copy_max + 1 bytes: pass sizeof buf - 1"
/* A constant limit that the buffer cannot hold, SIZE_MAX aside. */
#define QY_DETAIL_LIMIT_TOO_LARGE(buffer, limit)                                                   \
    ((limit) != 0 && (limit) != QY_DETAIL_CAST(size_t, -1) &&                                      \
     (limit) >= __builtin_object_size(buffer, 1))

extern ssize_t qy_detail_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                                     size_t copy_max) __asm__(QY_DETAIL_SYMBOL);
#ifndef __clang__
extern ssize_t qy_detail_strsep_copy_too_large(const char **scan_pos, const char *separators,
                                               char *field_out,
                                               size_t copy_max) __asm__(QY_DETAIL_SYMBOL)
    __attribute__((warning(QY_DETAIL_LIMIT_MESSAGE)));
#endif

/* The buffer's size as _FORTIFY_SOURCE knows it: the whole object at level
 * 1, the member at 2, and also a size known only at run time at 3; with no
 * fortification, not at all. */
#if defined(_FORTIFY_SOURCE)
#if _FORTIFY_SOURCE > 2 && defined(__has_builtin)
#if __has_builtin(__builtin_dynamic_object_size)
#define QY_DETAIL_FORTIFY_SIZE(buffer) __builtin_dynamic_object_size(buffer, 1)
#define QY_DETAIL_DYNAMIC_SIZE
#endif
#endif
#ifndef QY_DETAIL_FORTIFY_SIZE
#if _FORTIFY_SOURCE > 1
#define QY_DETAIL_FORTIFY_SIZE(buffer) __builtin_object_size(buffer, 1)
#elif _FORTIFY_SOURCE > 0
#define QY_DETAIL_FORTIFY_SIZE(buffer) __builtin_object_size(buffer, 0)
#endif
#endif
#endif
#ifndef QY_DETAIL_FORTIFY_SIZE
#define QY_DETAIL_FORTIFY_SIZE(buffer) QY_DETAIL_CAST(size_t, -1)
#endif

#ifdef __clang__
#ifdef __cplusplus
}
extern "C++" {
#endif
/* diagnose_if is clang's own, and the wrapper is only for clang. */
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgcc-compat"
/* Never emitted out of line: in C not static, which an inline function of
 * the caller's with external linkage could not call. */
#ifdef __cplusplus
#define QY_DETAIL_WRAPPER inline __attribute__((always_inline))
#else
#define QY_DETAIL_WRAPPER extern __inline__ __attribute__((always_inline, gnu_inline, overloadable))
#endif
#if defined(QY_DETAIL_DYNAMIC_SIZE) && __has_attribute(pass_dynamic_object_size)
#define QY_DETAIL_BUFFER char *const field_out __attribute__((pass_dynamic_object_size(1)))
#else
#define QY_DETAIL_BUFFER char *const field_out __attribute__((pass_object_size(1)))
#endif
#define QY_DETAIL_DIAGNOSE                                                                         \
    __attribute__((diagnose_if(QY_DETAIL_LIMIT_TOO_LARGE(field_out, copy_max),                     \
                               QY_DETAIL_LIMIT_MESSAGE, "warning")))
#else
#define QY_DETAIL_WRAPPER extern __inline__ __attribute__((always_inline, gnu_inline, artificial))
#define QY_DETAIL_BUFFER char *field_out
#define QY_DETAIL_DIAGNOSE
#endif

/* A call that could write past a buffer of known size is made with the limit
 * the buffer holds; it stops the program if the field did not fit, and else
 * has written what the call asked for would have. */
QY_DETAIL_WRAPPER ssize_t qy_strsep_copy(const char **scan_pos, const char *separators,
                                         QY_DETAIL_BUFFER, size_t copy_max) QY_DETAIL_DIAGNOSE
{
    size_t size = QY_DETAIL_FORTIFY_SIZE(field_out); /* NOLINT(modernize-use-auto): C too */
    size_t limit = copy_max;
    ssize_t length;

    if (size != QY_DETAIL_CAST(size_t, -1) && copy_max != 0 && copy_max >= size)
        limit = size > 1 ? size - 1 : 0;
#ifdef __clang__
    length = qy_detail_strsep_copy(scan_pos, separators, field_out, limit);
#else
    if (__builtin_constant_p(copy_max) && QY_DETAIL_LIMIT_TOO_LARGE(field_out, copy_max))
        length = qy_detail_strsep_copy_too_large(scan_pos, separators, field_out, limit);
    else
        length = qy_detail_strsep_copy(scan_pos, separators, field_out, limit);
#endif
    if (limit != copy_max && length != -1) {
        if (QY_DETAIL_CAST(size_t, length) >= size)
            __builtin_trap();
        /* A one-byte buffer and an empty field: the NUL a limit of 0 left out. */
        if (limit == 0)
            *field_out = '\0';
    }
    return length;
}

#ifdef __clang__
#pragma clang diagnostic pop
#endif
#ifdef __cplusplus
}
#endif
#endif

#if defined(__cplusplus)
#if defined(_MSVC_LANG)
#define QY_DETAIL_CPLUSPLUS _MSVC_LANG
#else
#define QY_DETAIL_CPLUSPLUS __cplusplus
#endif
#endif

#if defined(__cplusplus) && QY_DETAIL_CPLUSPLUS >= 201103L
/* The C++ interface, for C++11 on; the parts that need the C++ standard
 * library appear where there is one.  It keeps C++ linkage inside a caller's
 * extern "C". */
#if defined(__has_include)
#if __has_include(<iterator>)
#define QY_DETAIL_HOSTED
#endif
#if QY_DETAIL_CPLUSPLUS >= 201703L && __has_include(<string_view>)
#define QY_DETAIL_STRING_VIEW
#endif
#if QY_DETAIL_CPLUSPLUS >= 202002L && __has_include(<span>)
#define QY_DETAIL_SPAN
#endif
#else
#define QY_DETAIL_HOSTED
#endif
/* The iterator's comparison is inlined into the caller's optimised loop,
 * where the range then lives in registers: left to itself, GCC's early
 * inliner keeps it out of line, which costs some 15 instructions a field. */
#if defined(__GNUC__) && defined(__OPTIMIZE__)
#define QY_DETAIL_ALWAYS_INLINE __attribute__((always_inline))
#else
#define QY_DETAIL_ALWAYS_INLINE
#endif
#if QY_DETAIL_CPLUSPLUS >= 201703L
#define QY_DETAIL_NODISCARD [[nodiscard]]
#else
#define QY_DETAIL_NODISCARD
#endif

extern "C++" {
#ifdef QY_DETAIL_HOSTED
#include <array>
#include <iterator>
#endif
#ifdef QY_DETAIL_STRING_VIEW
#include <string_view>
#endif
#ifdef QY_DETAIL_SPAN
#include <assert.h>
#include <span>
#endif

/* The classes index the caller's text and buffer by the lengths the routine
 * returns, which clang's buffer-usage warning cannot follow. */
#if defined(__clang__) && defined(__has_warning)
#if __has_warning("-Wunsafe-buffer-usage")
#define QY_DETAIL_BUFFER_USAGE
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunsafe-buffer-usage"
#endif
#endif

namespace qy {

/*
 * qy::strsep_copy(&pos, separators, buffer) is qy_strsep_copy with the limit
 * taken from the buffer, so the copy_max + 1 rule holds by construction: a
 * char array or std::array of N bytes (N at least 2, checked at compile time)
 * or a std::span<char, N> gives N - 1; a std::span<char> gives size() - 1,
 * and one of 1 byte gets its NUL alone (an empty span is a precondition
 * violation, checked by assert).  pos may also be a char *: the text is only
 * read all the same.
 */
template <size_t N>
inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                           char (&field_out)[N]) noexcept
{
    static_assert(N >= 2, "qy::strsep_copy needs room for at least one byte and the NUL");
    return qy_strsep_copy(scan_pos, separators, field_out, N - 1);
}

#ifdef QY_DETAIL_HOSTED
template <size_t N>
inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                           std::array<char, N> &field_out) noexcept
{
    static_assert(N >= 2, "qy::strsep_copy needs room for at least one byte and the NUL");
    return qy_strsep_copy(scan_pos, separators, field_out.data(), N - 1);
}
#endif

namespace detail {

/* The copy into a buffer of `size` bytes, size at least 1: one byte gets its
 * NUL, which the limit of 0 it stands for would not write. */
inline ssize_t strsep_copy_into(const char **scan_pos, const char *separators, char *buffer,
                                size_t size) noexcept
{
    ssize_t length = qy_strsep_copy(scan_pos, separators, buffer, size > 1 ? size - 1 : 0);
    if (size == 1 && length != -1)
        buffer[0] = '\0';
    return length;
}

} /* namespace detail */

#ifdef QY_DETAIL_SPAN
template <size_t N>
inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                           std::span<char, N> field_out) noexcept
{
    static_assert(N >= 2, "qy::strsep_copy needs room for at least one byte and the NUL");
    return qy_strsep_copy(scan_pos, separators, field_out.data(), N - 1);
}

inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                           std::span<char> field_out) noexcept
{
    assert(!field_out.empty() && "qy::strsep_copy needs room for the NUL at least");
    return detail::strsep_copy_into(scan_pos, separators, field_out.data(), field_out.size());
}
#endif

/* A char * position: the call moves it as it would a const char * one. */
template <class Buffer>
inline ssize_t strsep_copy(char **scan_pos, const char *separators, Buffer &&field_out) noexcept
{
    const char *pos = scan_pos != nullptr ? *scan_pos : nullptr;
    ssize_t length = qy::strsep_copy(&pos, separators, static_cast<Buffer &&>(field_out));
    if (length != -1)
        *scan_pos = const_cast<char *>(pos);
    return length;
}

template <class Field> class field_range;
namespace detail {
struct range_access;
} /* namespace detail */

/*
 * One field of a walk with qy::fields, as qy_strsep_copy took it.  data(),
 * size() and text() are the whole field in the text, however long: valid as
 * long as the text, which is never written.  delimiter() is the byte that
 * ended it, or '\0' for the text's last field.
 */
class text_field {
  public:
    const char *data() const noexcept { return data_; }
    size_t size() const noexcept { return size_; }
    char delimiter() const noexcept { return data_[size_]; }
#ifdef QY_DETAIL_STRING_VIEW
    std::string_view text() const noexcept
    {
        return std::string_view(data_, size_);
    }
#endif

  private:
    template <class> friend class field_range;
    friend class field;

    /* Takes the field at *pos, which is not null. */
    void take(const char **pos, const char *separators, char * /*buffer*/, size_t /*size*/) noexcept
    {
        data_ = *pos;
        size_ = static_cast<size_t>(qy_strsep_copy(pos, separators, nullptr, 0));
    }

    const char *data_ = nullptr;
    size_t size_ = 0;
};

/*
 * A field of a walk with a buffer: also its bounded copy.  c_str() is the
 * copy in the caller's buffer, NUL-terminated and never null, copied_size()
 * bytes long (c_str()[copied_size()] == '\0'); it is valid until the walk
 * takes the next field, and copies of the range share it.  truncated() says
 * that the copy holds only the field's first copied_size() bytes.
 */
class field : public text_field {
  public:
    const char *c_str() const noexcept { return copy_; }
    size_t copied_size() const noexcept { return size_ < limit_ ? size_ : limit_; }
    bool truncated() const noexcept { return size_ > limit_; }

  private:
    template <class> friend class field_range;

    void take(const char **pos, const char *separators, char *buffer, size_t size) noexcept
    {
        data_ = *pos;
        copy_ = buffer;
        limit_ = size - 1;
        size_ = static_cast<size_t>(detail::strsep_copy_into(pos, separators, buffer, size));
    }

    const char *copy_ = nullptr;
    size_t limit_ = 0;
};

/*
 * The fields of a text, in order, as an input range: qy::fields makes one.
 * It holds the walk's position, and takes a field through qy_strsep_copy
 * when it is first looked at, so begin() may be called again without losing
 * one, and (*it++) is the field it was.  It allocates nothing and throws
 * nothing; it must outlive its iterators.
 */
template <class Field> class field_range {
  public:
    class iterator {
      public:
#ifdef QY_DETAIL_HOSTED
        using iterator_category = std::input_iterator_tag;
#endif
        using value_type = Field;
        using difference_type = ptrdiff_t;
        using pointer = const Field *;
        using reference = const Field &;

        /* What it++ returns: the field that was current. */
        class postfix {
          public:
            explicit postfix(const Field &field) noexcept : field_(field) {}
            const Field &operator*() const noexcept { return field_; }

          private:
            Field field_;
        };

        iterator() noexcept = default;
        reference operator*() const noexcept
        {
            return range_->current();
        }
        pointer operator->() const noexcept
        {
            return &range_->current();
        }
        iterator &operator++() noexcept
        {
            range_->next();
            return *this;
        }
        postfix operator++(int) noexcept /* NOLINT(cert-dcl21-cpp): const would not move */
        {
            postfix was(range_->current());
            range_->next();
            return was;
        }
        QY_DETAIL_ALWAYS_INLINE friend bool operator==(const iterator &a,
                                                       const iterator &b) noexcept
        {
            return a.at_end() ? b.at_end() : a.range_ == b.range_;
        }
        QY_DETAIL_ALWAYS_INLINE friend bool operator!=(const iterator &a,
                                                       const iterator &b) noexcept
        {
            return !(a == b);
        }

      private:
        friend class field_range;
        explicit iterator(field_range *range) noexcept : range_(range) {}
        QY_DETAIL_ALWAYS_INLINE bool at_end() const noexcept
        {
            return range_ == nullptr || range_->at_end();
        }

        field_range *range_ = nullptr;
    };

    iterator begin() noexcept
    {
        return iterator(this);
    }
    iterator end() noexcept
    {
        return iterator();
    }

  private:
    friend struct detail::range_access;

    field_range(const char *text, const char *separators, char *buffer, size_t size) noexcept
        : pos_(text), separators_(separators), buffer_(buffer), size_(size)
    {
    }

    /* The current field, taken now if the walk has stepped past the last. */
    const Field &current() noexcept
    {
        if (field_.data_ == nullptr && pos_ != nullptr) {
            const char *pos = pos_;
            field_.take(&pos, separators_, buffer_, size_);
            pos_ = pos;
        }
        return field_;
    }
    bool at_end() noexcept
    {
        return current().data_ == nullptr;
    }
    void next() noexcept
    {
        current();
        field_.data_ = nullptr;
    }

    const char *pos_;
    const char *separators_;
    char *buffer_;
    size_t size_;
    Field field_;
};

namespace detail {
struct range_access {
    template <class Field>
    /* NOLINTNEXTLINE(readability-non-const-parameter): the copies are written through it */
    static field_range<Field> make(const char *text, const char *separators, char *buffer,
                                   size_t size) noexcept
    {
        return field_range<Field>(text, separators, buffer, size);
    }
};
} /* namespace detail */

/*
 * qy::fields(text, separators, buffer) walks the NUL-terminated text, field
 * by field, as qy_strsep_copy does: empty fields are kept, k delimiters give
 * k + 1 fields, an empty text one empty field, and a null text none.  Each
 * field is copied into the buffer, as qy::strsep_copy takes it (a char
 * array, std::array or std::span<char>); without a buffer, the fields are
 * text_fields, which only point into the text:
 *
 *     char buf[64];
 *     for (const qy::field &f : qy::fields(line, ",", buf))
 *         if (f.truncated())
 *             ...   f.text() is the whole field, f.c_str() its first 63 bytes
 */
template <size_t N>
QY_DETAIL_NODISCARD inline field_range<field> fields(const char *text, const char *separators,
                                                     char (&buffer)[N]) noexcept
{
    static_assert(N >= 2, "qy::fields needs room for at least one byte and the NUL");
    return detail::range_access::make<field>(text, separators, buffer, N);
}

#ifdef QY_DETAIL_HOSTED
template <size_t N>
QY_DETAIL_NODISCARD inline field_range<field> fields(const char *text, const char *separators,
                                                     std::array<char, N> &buffer) noexcept
{
    static_assert(N >= 2, "qy::fields needs room for at least one byte and the NUL");
    return detail::range_access::make<field>(text, separators, buffer.data(), N);
}
#endif

#ifdef QY_DETAIL_SPAN
template <size_t N>
QY_DETAIL_NODISCARD inline field_range<field> fields(const char *text, const char *separators,
                                                     std::span<char, N> buffer) noexcept
{
    static_assert(N >= 2, "qy::fields needs room for at least one byte and the NUL");
    return detail::range_access::make<field>(text, separators, buffer.data(), N);
}

QY_DETAIL_NODISCARD inline field_range<field> fields(const char *text, const char *separators,
                                                     std::span<char> buffer) noexcept
{
    assert(!buffer.empty() && "qy::fields needs room for the NUL at least");
    return detail::range_access::make<field>(text, separators, buffer.data(), buffer.size());
}
#endif

QY_DETAIL_NODISCARD inline field_range<text_field> fields(const char *text,
                                                          const char *separators) noexcept
{
    return detail::range_access::make<text_field>(text, separators, nullptr, 0);
}

} /* namespace qy */

#ifdef QY_DETAIL_BUFFER_USAGE
#pragma clang diagnostic pop
#endif
}
#endif

#endif
