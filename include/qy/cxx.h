/* SPDX-License-Identifier: MIT */
/* The C++ interface, which qy.h includes for C++11 on: qy::strsep_copy,
 * which takes the limit from the buffer, and qy::fields, which walks a text
 * as a range.  The parts that need the C++ standard library appear where
 * there is one.  It keeps C++ linkage inside a caller's extern "C".  Its
 * calls of qy_strsep_copy are checked as a C caller's are, where qy.h's
 * checks at the call are on; a walk whose buffer holds its text is stopped
 * in every build. */
#ifndef QY_DETAIL_INSIDE_QY_H
#error "include <qy.h>, not <qy/cxx.h>"
#endif

#if defined(_MSVC_LANG)
#define QY_DETAIL_CPLUSPLUS _MSVC_LANG
#else
#define QY_DETAIL_CPLUSPLUS __cplusplus
#endif

#if defined(__has_include)
#if __has_include(<iterator>)
#define QY_DETAIL_HOSTED
#endif
#if __has_include(<string>)
#define QY_DETAIL_STRING
#endif
#if QY_DETAIL_CPLUSPLUS >= 201703L && __has_include(<string_view>)
#define QY_DETAIL_STRING_VIEW
#endif
#if QY_DETAIL_CPLUSPLUS >= 202002L && __has_include(<span>)
#define QY_DETAIL_SPAN
#endif
#else
#define QY_DETAIL_HOSTED
#define QY_DETAIL_STRING
#endif
/* What a walk runs for each field is inlined into the caller's optimised
 * loop, where the range then lives in registers, as the plain loop's
 * variables do.  Left to themselves, the inliners keep some of it out of
 * line at -Os, and GCC's in a function it takes to run once (main, or what
 * only main calls), which costs the range 50 to 70 % more than the loop. */
#if defined(__GNUC__) && defined(__OPTIMIZE__)
#define QY_DETAIL_ALWAYS_INLINE __attribute__((always_inline))
#else
#define QY_DETAIL_ALWAYS_INLINE
#endif
#if QY_DETAIL_CPLUSPLUS >= 202002L
#define QY_DETAIL_NODISCARD [[nodiscard("qy: a range of fields that is dropped walks nothing")]]
#elif QY_DETAIL_CPLUSPLUS >= 201703L
#define QY_DETAIL_NODISCARD [[nodiscard]]
#else
#define QY_DETAIL_NODISCARD
#endif

extern "C++" {
#ifdef QY_DETAIL_HOSTED
#include <array>
#include <iterator>
#endif
#ifdef QY_DETAIL_STRING
#include <string>
#endif
#ifdef QY_DETAIL_STRING_VIEW
#include <string_view>
#endif
#ifdef QY_DETAIL_SPAN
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

namespace detail {

/* What is never true, for a static_assert that refuses a call only when the
 * template that holds it is used. */
template <class> struct refused {
    static const bool value = false;
};

/* The type a buffer argument has, without reference or const. */
template <class T> struct unqualified {
    using type = T;
};
template <class T> struct unqualified<T &> : unqualified<T> {
};
template <class T> struct unqualified<T &&> : unqualified<T> {
};
template <class T> struct unqualified<const T> : unqualified<T> {
};

/*
 * The kinds of buffer that qy::strsep_copy and qy::fields take, and the one
 * size rule they follow: a buffer of N bytes holds a copy of N - 1 and its
 * NUL.  A kind says where its bytes are and how many.  One of fixed size so
 * has N of at least 2, checked at compile time; one whose size is known at
 * run time gives it then: one of 1 byte gets the NUL alone, and an empty one
 * nothing.  A kind that holds its bytes, rather than viewing them, is
 * written in place, and so refuses a const or temporary argument.  A new kind
 * is one more entry here.
 */
template <class Buffer> struct buffer_kind {
}; /* not a buffer */

template <class Bytes> struct written_in_place {
    template <class Refused = void> static char *data(const Bytes & /*buffer*/) noexcept
    {
        static_assert(refused<Refused>::value,
                      "qy: a const buffer cannot take the copy: pass a writable char array or "
                      "std::array, or a std::span<char> over one");
        return nullptr;
    }
    template <class Refused = void> static char *data(const Bytes && /*buffer*/) noexcept
    {
        static_assert(refused<Refused>::value,
                      "qy: a temporary buffer ends with its statement, before its copy can be "
                      "read: pass a named buffer, or a std::span<char> over one");
        return nullptr;
    }
};

template <size_t N> struct fixed_size {
    static_assert(N >= 2,
                  "qy: a buffer of fixed size needs room for at least one byte and the NUL");
    template <class Buffer>
    QY_DETAIL_ALWAYS_INLINE static constexpr size_t size(const Buffer & /*buffer*/) noexcept
    {
        return N;
    }
};

template <size_t N> struct buffer_kind<char[N]> : fixed_size<N>, written_in_place<char[N]> {
    using written_in_place<char[N]>::data;
    QY_DETAIL_ALWAYS_INLINE static char *data(char (&buffer)[N]) noexcept { return buffer; }
};

#ifdef QY_DETAIL_HOSTED
template <size_t N>
struct buffer_kind<std::array<char, N>> : fixed_size<N>, written_in_place<std::array<char, N>> {
    using written_in_place<std::array<char, N>>::data;
    QY_DETAIL_ALWAYS_INLINE static char *data(std::array<char, N> &buffer) noexcept
    {
        return buffer.data();
    }
};
#endif

#ifdef QY_DETAIL_SPAN
template <size_t N> struct buffer_kind<std::span<char, N>> : fixed_size<N> {
    QY_DETAIL_ALWAYS_INLINE static char *data(std::span<char, N> buffer) noexcept
    {
        return buffer.data();
    }
};

template <> struct buffer_kind<std::span<char>> {
    QY_DETAIL_ALWAYS_INLINE static char *data(std::span<char> buffer) noexcept
    {
        return buffer.data();
    }
    QY_DETAIL_ALWAYS_INLINE static size_t size(std::span<char> buffer) noexcept
    {
        return buffer.size();
    }
};
#endif

template <class Buffer> using kind_of = buffer_kind<typename unqualified<Buffer>::type>;

template <class Test, class Result> struct result_of_test {
    using type = Result;
};
/* The argument, as a name in decltype. */
template <class T> T &&argument() noexcept;
/* Result, where Buffer is of a kind above: the overloads that take a buffer
 * are only there for those. */
template <class Buffer, class Result>
using for_buffer =
    typename result_of_test<decltype(kind_of<Buffer>::data(argument<Buffer>())), Result>::type;

/* The limit of a copy into a buffer of `size` bytes: one byte less, for the
 * NUL, and 0 for a buffer of one byte or none. */
QY_DETAIL_ALWAYS_INLINE constexpr size_t copy_limit(size_t size) noexcept
{
    return size > 1 ? size - 1 : 0;
}

/* The copy into a buffer of `size` bytes: one byte gets its NUL, which the
 * limit of 0 it stands for would not write, and none gets nothing. */
QY_DETAIL_ALWAYS_INLINE inline ssize_t
strsep_copy_into(const char **scan_pos, const char *separators, char *buffer, size_t size) noexcept
{
    ssize_t length = qy_strsep_copy(scan_pos, separators, buffer, copy_limit(size));
    if (size == 1 && length != -1)
        buffer[0] = '\0';
    return length;
}

} /* namespace detail */

/*
 * qy::strsep_copy(&pos, separators, buffer) is qy_strsep_copy with the limit
 * taken from the buffer, so the copy_max + 1 rule holds by construction: a
 * char array or std::array of N bytes (N at least 2, checked at compile time;
 * a writable lvalue, since a const or temporary one is refused then too) or
 * a std::span<char, N> gives N - 1; a std::span<char>, or what one is made
 * from (a std::string or std::vector<char> lvalue, say), gives size() - 1:
 * one of 1 byte gets its NUL alone, and an empty one nothing, as with a
 * limit of 0.  pos may also be a char *: the text is only read all the
 * same.  Into a buffer of at least one byte, the field was cut exactly
 * when the result is at least the buffer's size, since the copy holds one
 * byte less: for char name[16], (size_t)n >= sizeof name.
 */
template <class Buffer>
QY_DETAIL_ALWAYS_INLINE inline detail::for_buffer<Buffer, ssize_t>
strsep_copy(const char **scan_pos, const char *separators, Buffer &&field_out) noexcept
{
    using kind = detail::kind_of<Buffer>;
    return detail::strsep_copy_into(
        scan_pos, separators, kind::data(static_cast<Buffer &&>(field_out)), kind::size(field_out));
}

#ifdef QY_DETAIL_SPAN
QY_DETAIL_ALWAYS_INLINE inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                                                   std::span<char> field_out) noexcept
{
    return qy::strsep_copy<std::span<char>>(scan_pos, separators,
                                            static_cast<std::span<char> &&>(field_out));
}
#endif

/* A char * position: the call moves it as it would a const char * one. */
template <class Buffer>
QY_DETAIL_ALWAYS_INLINE inline ssize_t strsep_copy(char **scan_pos, const char *separators,
                                                   Buffer &&field_out) noexcept
{
    const char *pos = scan_pos != nullptr ? *scan_pos : nullptr;
    ssize_t length = qy::strsep_copy(&pos, separators, static_cast<Buffer &&>(field_out));
    if (length != -1)
        *scan_pos = const_cast<char *>(pos);
    return length;
}

template <class Field> class field_range;
class field;
namespace detail {
struct range_access;

/* How *it++ keeps the field it was: a text_field, as a value; a field,
 * which cannot be copied, as the range's own. */
template <class Field> struct kept {
    using type = Field;
};
template <> struct kept<field> {
    using type = const field &;
};

/*
 * The text of a walk: NUL-terminated, since the walk ends at its NUL, and
 * alive as long as the walk, whose fields point into it.  A const char * or a
 * std::string lvalue is one; a temporary std::string and a std::string_view
 * are refused, each with the reason.
 */
class nul_terminated {
  public:
    /* A text is passed as itself: these conversions are implicit. */
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE nul_terminated(const char *text) noexcept : text_(text) {}
#ifdef QY_DETAIL_STRING
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE nul_terminated(const std::string &text) noexcept : text_(text.c_str())
    {
    }
    template <class Refused = void>
    nul_terminated(const std::string && /*text*/) noexcept : text_(nullptr)
    {
        static_assert(refused<Refused>::value,
                      "qy: a temporary std::string ends before the walk over it does, and the "
                      "fields would point into freed memory: walk a named std::string");
    }
#endif
#ifdef QY_DETAIL_STRING_VIEW
    template <class Refused = void>
    nul_terminated(std::string_view /*text*/) noexcept : text_(nullptr)
    {
        static_assert(refused<Refused>::value,
                      "qy: a std::string_view need not end in a NUL, and the text must be "
                      "NUL-terminated: the walk would read past the view's end");
    }
#endif
    QY_DETAIL_ALWAYS_INLINE const char *c_str() const noexcept
    {
        return text_;
    }

  private:
    const char *text_;
};

} /* namespace detail */

/*
 * One field of a walk with qy::fields, as qy_strsep_copy took it.  data(),
 * size() and text() are the whole field in the text, however long: valid as
 * long as the text, which is never written, so a text_field may be copied
 * and kept.  delimiter() is the byte that ended it, or '\0' for the text's
 * last field.  A text_field made by its default constructor is an empty
 * field: data() is "", size() 0 and delimiter() '\0'.
 */
class text_field {
  public:
    QY_DETAIL_ALWAYS_INLINE const char *data() const noexcept { return data_; }
    QY_DETAIL_ALWAYS_INLINE size_t size() const noexcept { return size_; }
    QY_DETAIL_ALWAYS_INLINE char delimiter() const noexcept { return data_[size_]; }
#ifdef QY_DETAIL_STRING_VIEW
    QY_DETAIL_ALWAYS_INLINE std::string_view text() const noexcept
    {
        return std::string_view(data_, size_);
    }
#endif

  private:
    template <class> friend class field_range;
    friend class field;

    /* Takes the field at *pos, if there is one. */
    QY_DETAIL_ALWAYS_INLINE bool take(const char **pos, const char *separators, char * /*buffer*/,
                                      size_t /*size*/) noexcept
    {
        const char *start = *pos;
        ssize_t length = qy_strsep_copy(pos, separators, nullptr, 0);
        if (length == -1)
            return false;
        data_ = start;
        size_ = static_cast<size_t>(length);
        return true;
    }

    const char *data_ = "";
    size_t size_ = 0;
};

/*
 * A field of a walk with a buffer: also its bounded copy.  c_str() is the
 * copy in the caller's buffer, NUL-terminated and never null, copied_size()
 * bytes long (c_str()[copied_size()] == '\0'); truncated() says that the
 * copy holds only the field's first copied_size() bytes.  An empty buffer
 * holds no copy: c_str() is then "", of the header's own, copied_size() 0,
 * and truncated() true exactly when the field is not empty.
 *
 * The copy is valid until the walk takes the next field, which writes the
 * same buffer: so a field cannot be copied, only looked at through the
 * const qy::field & that the walk hands out, or moved.  Keep what outlives
 * the step as a std::string of c_str(), or keep text(), which stays valid.
 * A field made by its default constructor is an empty field: c_str() and
 * data() are "", the sizes 0, delimiter() '\0' and truncated() false.
 */
class field : public text_field {
  public:
    field() noexcept = default;
    field(const field &) = delete;
    field &operator=(const field &) = delete;
    field(field &&) noexcept = default;
    field &operator=(field &&) noexcept = default;
    ~field() = default;

    QY_DETAIL_ALWAYS_INLINE const char *c_str() const noexcept { return copy_; }
    QY_DETAIL_ALWAYS_INLINE size_t copied_size() const noexcept
    {
        return size_ < limit_ ? size_ : limit_;
    }
    QY_DETAIL_ALWAYS_INLINE bool truncated() const noexcept { return size_ > limit_; }

  private:
    template <class> friend class field_range;

    QY_DETAIL_ALWAYS_INLINE bool take(const char **pos, const char *separators, char *buffer,
                                      size_t size) noexcept
    {
        const char *start = *pos;
        ssize_t length = detail::strsep_copy_into(pos, separators, buffer, size);
        if (length == -1)
            return false;
        data_ = start;
        copy_ = buffer;
        limit_ = detail::copy_limit(size);
        size_ = static_cast<size_t>(length);
        return true;
    }

    const char *copy_ = "";
    size_t limit_ = 0;
};

/*
 * The fields of a text, in order: qy::fields makes one.  It holds the walk's
 * position and the current field, and takes a field through qy_strsep_copy
 * when it is first looked at, so begin() may be called again without losing
 * one.  (*it++) is the field it was: of a walk without a buffer a
 * text_field, a value; of a walk with one, a reference to the range's own
 * field, valid until the walk looks at the next.
 *
 * It is a std::ranges::input_range and common_range, single-pass (not a
 * forward_range: its iterators all share the one walk) and not
 * const-iterable: begin() is not const, and of a temporary range it does not
 * compile, since the range must outlive its iterators.  A range-for over
 * qy::fields(...) keeps the range alive, as a std::views adaptor over it
 * does.  A range with a buffer can be moved but not copied, as its field;
 * one without can be copied.  It allocates nothing and throws nothing.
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

        /* What it++ returns: the field that was current.  A text_field
         * stays valid, and is kept as a value; a field's copy is the
         * range's, and is the range's field itself. */
        class postfix {
          public:
            QY_DETAIL_ALWAYS_INLINE explicit postfix(const Field &field) noexcept : field_(field) {}
            QY_DETAIL_ALWAYS_INLINE typename detail::kept<Field>::type operator*() const noexcept
            {
                return field_;
            }

          private:
            typename detail::kept<Field>::type field_;
        };

        iterator() noexcept = default;
        QY_DETAIL_ALWAYS_INLINE reference operator*() const noexcept
        {
            return range_->current();
        }
        QY_DETAIL_ALWAYS_INLINE pointer operator->() const noexcept
        {
            return &range_->current();
        }
        QY_DETAIL_ALWAYS_INLINE iterator &operator++() noexcept
        {
            range_->next();
            return *this;
        }
        /* NOLINTNEXTLINE(cert-dcl21-cpp): a const result would not move */
        QY_DETAIL_ALWAYS_INLINE postfix operator++(int) noexcept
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
        QY_DETAIL_ALWAYS_INLINE explicit iterator(field_range *range) noexcept : range_(range) {}
        QY_DETAIL_ALWAYS_INLINE bool at_end() const noexcept
        {
            return range_ == nullptr || range_->at_end();
        }

        field_range *range_ = nullptr;
    };

    QY_DETAIL_ALWAYS_INLINE iterator begin() &noexcept
    {
        return iterator(this);
    }
    /* The iterator would outlive the range. */
    iterator begin() && = delete;
    QY_DETAIL_ALWAYS_INLINE iterator end() noexcept
    {
        return iterator();
    }

  private:
    friend struct detail::range_access;

    QY_DETAIL_ALWAYS_INLINE field_range(const char *text, const char *separators, char *buffer,
                                        size_t size) noexcept
        : pos_(text), separators_(separators), buffer_(buffer), size_(size)
    {
    }

    /* The current field, taken now if the walk has stepped past the last. */
    QY_DETAIL_ALWAYS_INLINE const Field &current() noexcept
    {
        at_end();
        return field_;
    }
    /* Takes the field if the walk has stepped past the last, and says
     * whether there was none.  The end is the -1 result, as the plain loop
     * has it, not a test of the position, and each outcome returns on a path
     * of its own: the compilers then make of the range the loop they make of
     * the plain one. */
    QY_DETAIL_ALWAYS_INLINE bool at_end() noexcept
    {
        if (taken_ == 0) {
            const char *pos = pos_;
            if (!field_.take(&pos, separators_, buffer_, size_))
                return true;
            pos_ = pos;
            taken_ = 1;
        }
        return false;
    }
    /* The field stays as it is until the next is taken. */
    QY_DETAIL_ALWAYS_INLINE void next() noexcept
    {
        at_end();
        taken_ = 0;
    }

    const char *pos_;
    const char *separators_;
    char *buffer_;
    size_t size_;
    Field field_;
    /* 1 while field_ is current, before the walk steps past it; a word, as
     * the rest are, so that the range has no padding. */
    size_t taken_ = 0;
};

namespace detail {
/* Whether the buffer holds the text's first byte, as numbers, which order
 * any two addresses: at or past its start, and not at or past its end.
 * size_t is as wide as a pointer wherever qy is built, and the cast does not
 * compile where it is not.  Nothing wraps, as a caller's build may check
 * (clang's -fsanitize=integer): the buffer's end is an address.  No branch:
 * the stop is its one way out. */
QY_DETAIL_ALWAYS_INLINE inline bool buffer_holds(const char *buffer, size_t size,
                                                 const char *text) noexcept
{
    auto at = reinterpret_cast<size_t>(text);
    auto start = reinterpret_cast<size_t>(buffer);
    return (at >= start) != (at >= start + size);
}

struct range_access {
    template <class Field>
    /* NOLINTNEXTLINE(readability-non-const-parameter): the copies are written through it */
    QY_DETAIL_ALWAYS_INLINE static field_range<Field> make(const char *text, const char *separators,
                                                           char *buffer, size_t size) noexcept
    {
        /* The text as its own buffer: the first copy would write over the
         * text that the walk only reads. */
        if (buffer_holds(buffer, size, text))
            qy_detail_stop();
        /* An empty buffer gets no copy, and its fields point at an empty
         * string that a buffer of 0 bytes, as a limit of 0, never writes. */
        return field_range<Field>(text, separators, size != 0 ? buffer : const_cast<char *>(""),
                                  size);
    }
};
} /* namespace detail */

/*
 * qy::fields(text, separators, buffer) walks the NUL-terminated text, field
 * by field, as qy_strsep_copy does: empty fields are kept, k delimiters give
 * k + 1 fields, an empty text one empty field, and a null text none.  The
 * text is a const char * or a std::string lvalue, and must outlive the walk
 * unchanged; a temporary std::string or a std::string_view is refused at
 * compile time.  Each field is copied into the buffer, as qy::strsep_copy
 * takes it (a char array, std::array or std::span<char>, or what one is made
 * from, such as a std::string or std::vector<char> lvalue); without a
 * buffer, the fields are text_fields, which only point into the text:
 *
 *     char buf[64];
 *     for (const qy::field &f : qy::fields(line, ",", buf))
 *         if (f.truncated())
 *             ...   f.text() is the whole field, f.c_str() its first 63 bytes
 *
 * Algorithms and views that only look at the fields take them as
 * const qy::field &: std::ranges::count_if, find_if, distance,
 * std::views::filter, transform, take, drop.  One that copies a field out,
 * such as std::ranges::copy into a std::vector<qy::field>, does not compile:
 * copy what is needed (std::string(f.c_str(), f.copied_size()), or f.text())
 * instead; into a std::vector<qy::text_field> it keeps that part of each
 * field, which is correct.
 *
 * A const or temporary char array or std::array is refused as a buffer at
 * compile time; a std::span, a view, is taken however it is passed.  A
 * buffer that holds the text's first byte, as when the text is its own
 * buffer, stops the program when the range is made, in every build, before
 * the first copy would write over the text; other overlaps of the buffer
 * and the text are the caller's to avoid.  Each thread walks a range of its
 * own: one range shared between threads is a data race.
 */
template <class Buffer>
QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline detail::for_buffer<Buffer, field_range<field>>
fields(detail::nul_terminated text, const char *separators, Buffer &&buffer) noexcept
{
    using kind = detail::kind_of<Buffer>;
    return detail::range_access::make<field>(
        text.c_str(), separators, kind::data(static_cast<Buffer &&>(buffer)), kind::size(buffer));
}

#ifdef QY_DETAIL_SPAN
QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<field>
fields(detail::nul_terminated text, const char *separators, std::span<char> buffer) noexcept
{
    return qy::fields<std::span<char>>(text, separators, static_cast<std::span<char> &&>(buffer));
}
#endif

QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<text_field>
fields(detail::nul_terminated text, const char *separators) noexcept
{
    return detail::range_access::make<text_field>(text.c_str(), separators, nullptr, 0);
}

} /* namespace qy */

#ifdef QY_DETAIL_BUFFER_USAGE
#pragma clang diagnostic pop
#endif
}

#undef QY_DETAIL_BUFFER_USAGE
#undef QY_DETAIL_NODISCARD
#undef QY_DETAIL_ALWAYS_INLINE
#undef QY_DETAIL_SPAN
#undef QY_DETAIL_STRING_VIEW
#undef QY_DETAIL_STRING
#undef QY_DETAIL_HOSTED
#undef QY_DETAIL_CPLUSPLUS
