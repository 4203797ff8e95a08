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
/* A range returned over a local text, set or buffer outlives them: clang
 * warns of it, as of a pointer to a local. */
#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::lifetimebound)
#define QY_DETAIL_LIFETIMEBOUND [[clang::lifetimebound]]
#endif
#endif
#ifndef QY_DETAIL_LIFETIMEBOUND
#define QY_DETAIL_LIFETIMEBOUND
#endif
/* The parameters that take the text and the set are views of them, so that
 * clang ties the range to what they view. */
#if defined(__clang__)
#define QY_DETAIL_VIEW [[gsl::Pointer]]
#else
#define QY_DETAIL_VIEW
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
#include <cstring>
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

/* clang 23's lifetime analysis, which -Weverything turns on, cannot follow a
 * view through the classes that hold it: it would have each member that
 * passes one on marked, and cannot verify the marks of the functions that
 * make a range, which are what makes it warn of a range that outlives its
 * text, set or buffer. */
#if defined(__clang__) && defined(__has_warning)
#if __has_warning("-Wlifetime-safety-lifetimebound-violation")
#define QY_DETAIL_LIFETIME_ANALYSIS
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wlifetime-safety-intra-tu-suggestions"
#pragma clang diagnostic ignored "-Wlifetime-safety-intra-tu-constructor-suggestions"
#pragma clang diagnostic ignored "-Wlifetime-safety-lifetimebound-violation"
#endif
#endif

/* A class that holds a flag beside pointers has the padding its alignment
 * asks for, which clang's -Wpadded would report. */
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpadded"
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

#ifdef QY_DETAIL_STRING
template <> struct buffer_kind<std::string> : written_in_place<std::string> {
    using written_in_place<std::string>::data;
    QY_DETAIL_ALWAYS_INLINE static char *data(std::string &buffer) noexcept { return &buffer[0]; }
    QY_DETAIL_ALWAYS_INLINE static size_t size(const std::string &buffer) noexcept
    {
        return buffer.size();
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

/* Result, where Test is a valid type: the test of a template's argument
 * that makes an overload go away where it fails. */
template <class Test, class Result> struct if_valid {
    using type = Result;
};
/* The argument, as a name in decltype. */
template <class T> T &&argument() noexcept;
/* Result, where Buffer is of a kind above: the overloads that take a buffer
 * are only there for those. */
template <class Buffer, class Result>
using for_buffer =
    typename if_valid<decltype(kind_of<Buffer>::data(argument<Buffer>())), Result>::type;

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

namespace detail {
class nul_walk;
}
template <class Field, class Walk = detail::nul_walk> class field_range;
class field;
namespace detail {
struct range_access;
class counted_walk;

/* The walk of a NUL-terminated text: qy_strsep_copy's. */
class nul_walk {
  public:
    QY_DETAIL_ALWAYS_INLINE nul_walk(const char *text, const char *separators) noexcept
        : pos_(text), separators_(separators)
    {
    }
    /* Takes the field at the position into field, if there is one. */
    template <class Field>
    QY_DETAIL_ALWAYS_INLINE bool take(Field &field, char *buffer, size_t size) noexcept
    {
        const char *pos = pos_;
        if (!field.take(&pos, separators_, buffer, size))
            return false;
        pos_ = pos;
        return true;
    }

  private:
    const char *pos_;
    const char *separators_;
};

/* How *it++ keeps the field it was: a text_field, as a value; a field,
 * which cannot be copied, as the range's own. */
template <class Field> struct kept {
    using type = Field;
};
template <> struct kept<field> {
    using type = const field &;
};

/* A NUL-terminated text, which the walk ends at its NUL. */
class QY_DETAIL_VIEW nul_terminated {
  public:
    /* A text is passed as itself: the conversion is implicit. */
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE nul_terminated(const char *text QY_DETAIL_LIFETIMEBOUND) noexcept
        : text_(text)
    {
    }
    QY_DETAIL_ALWAYS_INLINE const char *c_str() const noexcept { return text_; }

  private:
    const char *text_;
};

/* The set of a walk: a const char *, or a std::string lvalue's bytes up to
 * its first NUL.  What ends before the walk, or need not end in a NUL, is
 * refused. */
class QY_DETAIL_VIEW separator_set {
  public:
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE separator_set(const char *set QY_DETAIL_LIFETIMEBOUND) noexcept
        : set_(set)
    {
    }
#ifdef QY_DETAIL_STRING
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE separator_set(const std::string &set QY_DETAIL_LIFETIMEBOUND) noexcept
        : set_(set.c_str())
    {
    }
    template <class Refused = void>
    separator_set(const std::string && /*set*/) noexcept : set_(nullptr)
    {
        static_assert(refused<Refused>::value,
                      "qy: a temporary std::string set ends before the walk that reads it: pass "
                      "a named std::string or a const char *");
    }
#endif
#ifdef QY_DETAIL_STRING_VIEW
    template <class Refused = void> separator_set(std::string_view /*set*/) noexcept : set_(nullptr)
    {
        static_assert(refused<Refused>::value,
                      "qy: a set is NUL-terminated, and a std::string_view need not be: pass a "
                      "const char * or a std::string");
    }
#endif
    QY_DETAIL_ALWAYS_INLINE const char *c_str() const noexcept
    {
        return set_;
    }

  private:
    const char *set_;
};

class counted_text;
} /* namespace detail */

/*
 * One field of a walk with qy::fields, as qy_strsep_copy takes it.  data(),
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
    QY_DETAIL_ALWAYS_INLINE char delimiter() const noexcept
    {
        return ends_text_ ? '\0' : data_[size_];
    }
#ifdef QY_DETAIL_STRING_VIEW
    QY_DETAIL_ALWAYS_INLINE std::string_view text() const noexcept
    {
        return std::string_view(data_, size_);
    }
#endif

  private:
    friend class field;
    friend class detail::nul_walk;
    friend class detail::counted_walk;
    friend class detail::counted_text;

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
    /* Keeps the field that a walk of a text with a length found. */
    QY_DETAIL_ALWAYS_INLINE void keep(const char *start, size_t length, bool last,
                                      char * /*buffer*/, size_t /*size*/) noexcept
    {
        data_ = start;
        size_ = length;
        ends_text_ = last;
    }

    const char *data_ = "";
    size_t size_ = 0;
    /* The last field of a text with a length, whose delimiter is the end,
     * whatever byte follows it. */
    bool ends_text_ = false;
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
    friend class detail::nul_walk;
    friend class detail::counted_walk;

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
#ifdef QY_DETAIL_STRING
    /* The copy of a text with a length is the header's, as the routine's
     * would be: a buffer of 1 byte gets the NUL alone, an empty one nothing. */
    QY_DETAIL_ALWAYS_INLINE void keep(const char *start, size_t length, bool last, char *buffer,
                                      size_t size) noexcept
    {
        text_field::keep(start, length, last, buffer, size);
        copy_ = buffer;
        limit_ = detail::copy_limit(size);
        if (size != 0) {
            std::memcpy(buffer, start, copied_size());
            buffer[copied_size()] = '\0';
        }
    }
#endif

    const char *copy_ = "";
    size_t limit_ = 0;
};

/*
 * The fields of a text, in order: qy::fields makes one.  It holds the walk's
 * position and the current field, and takes a field, by its Walk, when it is
 * first looked at, so begin() may be called again without losing one.  (*it++) is the field it was:
 * of a walk without a buffer a text_field, a value; of a walk with one, a reference to the range's
 * own field, valid until the walk looks at the next.
 *
 * It is a std::ranges::input_range and common_range, single-pass (not a
 * forward_range: its iterators all share the one walk) and not
 * const-iterable: begin() is not const, and of a temporary range it does not
 * compile, since the range must outlive its iterators.  A range-for over
 * qy::fields(...) keeps the range alive, as a std::views adaptor over it
 * does.  A range with a buffer can be moved but not copied, as its field;
 * one without can be copied.  It allocates nothing and throws nothing.
 */
template <class Field, class Walk> class field_range {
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
            return range_->current_field();
        }
        QY_DETAIL_ALWAYS_INLINE pointer operator->() const noexcept
        {
            return &range_->current_field();
        }
        QY_DETAIL_ALWAYS_INLINE iterator &operator++() noexcept
        {
            range_->step();
            return *this;
        }
        /* The field it was, not an iterator, which would share the walk
         * and so be at the next field: GCC's -Weffc++ asks for one. */
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Weffc++"
#endif
        /* NOLINTNEXTLINE(cert-dcl21-cpp): a const result would not move */
        QY_DETAIL_ALWAYS_INLINE postfix operator++(int) noexcept
        {
            postfix was(range_->current_field());
            range_->step();
            return was;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        /* An iterator is at the end when the walk has no field left, which
         * the walk learns by taking the next one, as the plain loop's call
         * does: so comparing with end() takes the next field. */
        QY_DETAIL_ALWAYS_INLINE friend bool operator==(const iterator &a,
                                                       const iterator &b) noexcept
        {
            return a.ended() ? b.ended() : a.range_ == b.range_;
        }
        QY_DETAIL_ALWAYS_INLINE friend bool operator!=(const iterator &a,
                                                       const iterator &b) noexcept
        {
            return !(a == b);
        }

      private:
        friend class field_range;
        QY_DETAIL_ALWAYS_INLINE explicit iterator(field_range *range) noexcept : range_(range) {}
        QY_DETAIL_ALWAYS_INLINE bool ended() const noexcept
        {
            return range_ == nullptr || !range_->take_field();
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

    QY_DETAIL_ALWAYS_INLINE field_range(Walk walk, char *buffer, size_t size) noexcept
        : walk_(walk), buffer_(buffer), size_(size), field_()
    {
    }

    /* Takes the next field, if the walk has stepped past the current one,
     * and says whether there is one.  The end is what the walk's take says,
     * as the plain loop has it, not a test of the position, and each outcome
     * returns on a path of its own: the compilers then make of the range the
     * loop they make of the plain one. */
    QY_DETAIL_ALWAYS_INLINE bool take_field() noexcept
    {
        if (!taken_) {
            if (!walk_.take(field_, buffer_, size_))
                return false;
            taken_ = true;
        }
        return true;
    }
    /* The current field, taking it first; at the end, the last one. */
    QY_DETAIL_ALWAYS_INLINE const Field &current_field() noexcept
    {
        take_field();
        return field_;
    }
    /* Steps past the current field, taking it first, so that ++it without
     * *it skips one; the field stays as it is until the next is taken. */
    QY_DETAIL_ALWAYS_INLINE void step() noexcept
    {
        take_field();
        taken_ = false;
    }

    Walk walk_;
    char *buffer_;
    size_t size_;
    Field field_;
    /* Whether field_ is current, before the walk steps past it. */
    bool taken_ = false;
};

#ifdef QY_DETAIL_STRING
namespace detail {
/*
 * A text with a length: a std::string lvalue, a std::string_view, or a
 * field of another walk.  Each of its bytes belongs to a field, a NUL too.
 * The byte after the end is known of a std::string, its NUL, and of a field
 * but the last of a text with a length: the byte that ended it, which is in
 * none of its bytes.
 */
class QY_DETAIL_VIEW counted_text {
  public:
    /* A text is passed as itself: these conversions are implicit. */
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE counted_text(const std::string &text QY_DETAIL_LIFETIMEBOUND) noexcept
        : data_(text.data()), size_(text.size()), after_known_(true), after_('\0')
    {
    }
    template <class Refused = void>
    counted_text(const std::string && /*text*/) noexcept
        : data_(nullptr), size_(0), after_known_(false), after_('\0')
    {
        static_assert(refused<Refused>::value,
                      "qy: a temporary std::string ends before the walk over it does, and the "
                      "fields would point into freed memory: walk a named std::string");
    }
#ifdef QY_DETAIL_STRING_VIEW
    /* An empty view may have no bytes at all: it is the empty text. */
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE counted_text(std::string_view text QY_DETAIL_LIFETIMEBOUND) noexcept
        : data_(text.data() != nullptr ? text.data() : ""), size_(text.size()), after_known_(false),
          after_('\0')
    {
    }
#endif
    /* cppcheck-suppress noExplicitConstructor */
    QY_DETAIL_ALWAYS_INLINE counted_text(const text_field &field) noexcept
        : data_(field.data_), size_(field.size_), after_known_(!field.ends_text_),
          after_(field.ends_text_ ? '\0' : field.data_[field.size_])
    {
    }

  private:
    friend class counted_walk;
    friend struct range_access;

    const char *data_;
    size_t size_;
    bool after_known_;
    char after_;
};

/*
 * The walk of a text with a length.  memchr finds a one-byte set.  A longer
 * one: where the byte after the end is known and a set that holds it fits,
 * strcspn, as the routine's walk, which then stops at the end too, and goes
 * on past a NUL before it, a byte of a field; elsewhere a table of the set's
 * bytes, looked up byte by byte.
 */
class counted_walk {
  public:
    QY_DETAIL_ALWAYS_INLINE counted_walk(const counted_text &text, const char *separators) noexcept
        : pos_(text.data_), end_(text.data_ + text.size_),
          set_(separators != nullptr ? separators : ""), scan_(by_table), extended_()
    {
        size_t length = std::strlen(set_);
        if (length == 1) {
            scan_ = by_byte;
        } else if (text.after_known_ && text.after_ == '\0') {
            scan_ = by_set;
        } else if (text.after_known_ && length + 2 <= sizeof extended_.bytes) {
            /* Built aside and copied whole, as it is read: the walk's own
             * state then stays in registers. */
            set_bytes set = {};
            std::memcpy(set.bytes, set_, length);
            set.bytes[length] = text.after_;
            extended_ = set;
            scan_ = by_extended_set;
        } else {
            /* Only this walk reads the table: the others leave it unset. */
            std::memset(in_set_, 0, sizeof in_set_);
            for (const char *at = set_; *at != '\0'; ++at)
                in_set_[static_cast<unsigned char>(*at)] = true;
        }
    }
    template <class Field>
    QY_DETAIL_ALWAYS_INLINE bool take(Field &field, char *buffer, size_t size) noexcept
    {
        if (pos_ == nullptr)
            return false;
        const char *start = pos_;
        size_t length = field_length(start);
        bool last = length == static_cast<size_t>(end_ - start);
        pos_ = last ? nullptr : start + length + 1;
        field.keep(start, length, last, buffer, size);
        return true;
    }

  private:
    struct set_bytes {
        char bytes[16];
    };

    QY_DETAIL_ALWAYS_INLINE size_t field_length(const char *start) const noexcept
    {
        auto left = static_cast<size_t>(end_ - start);
        if (scan_ == by_byte) {
            const void *at = std::memchr(start, set_[0], left);
            return at != nullptr ? static_cast<size_t>(static_cast<const char *>(at) - start)
                                 : left;
        }
        if (scan_ == by_set)
            return terminated_length(start, left, set_);
        if (scan_ == by_extended_set) {
            /* A copy, whose address is the one taken. */
            set_bytes extended = extended_;
            return terminated_length(start, left, extended.bytes);
        }
        for (size_t n = 0; n != left; ++n)
            if (in_set_[static_cast<unsigned char>(start[n])])
                return n;
        return left;
    }
    /* strcspn's length in a text whose end, left bytes on, holds a byte of
     * the set or a NUL: a NUL before the end is a byte of the field. */
    QY_DETAIL_ALWAYS_INLINE static size_t terminated_length(const char *start, size_t left,
                                                            const char *set) noexcept
    {
        size_t n = std::strcspn(start, set);
        while (n != left && start[n] == '\0')
            n += 1 + std::strcspn(start + n + 1, set);
        return n;
    }

    const char *pos_;
    const char *end_;
    const char *set_;
    enum { by_byte, by_set, by_extended_set, by_table } scan_;
    /* The set and the byte after the end, NUL-terminated. */
    set_bytes extended_;
    bool in_set_[256];
};
} /* namespace detail */
#endif

namespace detail {
/* Whether the buffer and the text overlap, as numbers, which order any two
 * addresses.  size_t is as wide as a pointer wherever qy is built, and the
 * cast does not compile where it is not.  Nothing wraps, as a caller's build
 * may check (clang's -fsanitize=integer): each end is an address.  No
 * branch: the stop is its one way out. */
QY_DETAIL_ALWAYS_INLINE inline bool overlap(const char *buffer, size_t size, const char *text,
                                            size_t length) noexcept
{
    auto at = reinterpret_cast<size_t>(text);
    auto start = reinterpret_cast<size_t>(buffer);
    return (at < start + size) & (start < at + length);
}

struct range_access {
    /* NOLINTNEXTLINE(readability-non-const-parameter): the copies are written through it */
    template <class Field, class Walk>
    QY_DETAIL_ALWAYS_INLINE static field_range<Field, Walk>
    make(Walk walk, const char *text, size_t length, char *buffer, size_t size) noexcept
    {
        /* The first copy would write over the text that the walk reads. */
        if (overlap(buffer, size, text, length))
            qy_detail_stop();
        /* An empty buffer gets no copy, and its fields point at an empty
         * string that a buffer of 0 bytes, as a limit of 0, never writes. */
        return field_range<Field, Walk>(walk, size != 0 ? buffer : const_cast<char *>(""), size);
    }
    /* Of a NUL-terminated text, the first byte: the rest is not measured. */
    template <class Field>
    QY_DETAIL_ALWAYS_INLINE static field_range<Field>
    make(nul_terminated text, separator_set separators, char *buffer, size_t size) noexcept
    {
        return make<Field>(nul_walk(text.c_str(), separators.c_str()), text.c_str(), 1, buffer,
                           size);
    }
#ifdef QY_DETAIL_STRING
    /* Of a text with a length, every byte the walk reads. */
    template <class Field>
    QY_DETAIL_ALWAYS_INLINE static field_range<Field, counted_walk>
    make(const counted_text &text, separator_set separators, char *buffer, size_t size) noexcept
    {
        return make<Field>(counted_walk(text, separators.c_str()), text.data_,
                           text.size_ + (text.after_known_ ? 1 : 0), buffer, size);
    }
#endif
};
} /* namespace detail */

/*
 * qy::fields(text, separators, buffer) walks the text, field by field, as
 * qy_strsep_copy does: empty fields are kept, k delimiters give k + 1 fields,
 * an empty text one empty field, and a null text none.  The text is a
 * NUL-terminated const char *, or a text with a length: a std::string
 * lvalue, a std::string_view, or a field of another walk (qy::fields(f, ";")
 * or qy::fields(f.text(), ";")), whose fields are those qy_strsep_copy gives
 * for its bytes with a NUL after the last, and in which a NUL is a byte like
 * any other.  The text must outlive the walk unchanged; a temporary
 * std::string is refused at compile time.  The set is a const char * or a
 * std::string lvalue, up to its first NUL; a std::string_view is refused.
 * Each field is copied into the buffer, as qy::strsep_copy takes it (a char
 * array, std::array, std::string lvalue or std::span<char>, or what one is
 * made from, such as a std::vector<char> lvalue); without a buffer, the
 * fields are text_fields, which only point into the text:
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
 * A const or temporary char array, std::array or std::string is refused as
 * a buffer at compile time; a std::span, a view, is taken however it is
 * passed.  A buffer that overlaps what the walk reads of the text stops the
 * program when the range is made, in every build, before the first copy
 * would write over it: of a NUL-terminated text, whose length is not
 * measured, that is its first byte (the text as its own buffer); of a text
 * with a length, every byte and the known one after.  Other overlaps are
 * the caller's to avoid.  Each thread walks a range of its own: one range
 * shared between threads is a data race.
 */
template <class Buffer>
QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline detail::for_buffer<Buffer, field_range<field>>
fields(detail::nul_terminated text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND,
       Buffer &&buffer QY_DETAIL_LIFETIMEBOUND) noexcept
{
    using kind = detail::kind_of<Buffer>;
    return detail::range_access::make<field>(
        text, separators, kind::data(static_cast<Buffer &&>(buffer)), kind::size(buffer));
}

QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<text_field>
fields(detail::nul_terminated text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND) noexcept
{
    return detail::range_access::make<text_field>(text, separators, nullptr, 0);
}

#ifdef QY_DETAIL_STRING
template <class Buffer>
QY_DETAIL_NODISCARD
    QY_DETAIL_ALWAYS_INLINE inline detail::for_buffer<Buffer,
                                                      field_range<field, detail::counted_walk>>
    fields(detail::counted_text text QY_DETAIL_LIFETIMEBOUND,
           detail::separator_set separators QY_DETAIL_LIFETIMEBOUND,
           Buffer &&buffer QY_DETAIL_LIFETIMEBOUND) noexcept
{
    using kind = detail::kind_of<Buffer>;
    return detail::range_access::make<field>(
        text, separators, kind::data(static_cast<Buffer &&>(buffer)), kind::size(buffer));
}

QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<text_field, detail::counted_walk>
fields(detail::counted_text text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND) noexcept
{
    return detail::range_access::make<text_field>(text, separators, nullptr, 0);
}
#endif

/* A span views a buffer that lives on, and may be a temporary: its overloads
 * tie the range to no buffer. */
#ifdef QY_DETAIL_SPAN
template <size_t N>
QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<field>
fields(detail::nul_terminated text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND, std::span<char, N> buffer) noexcept
{
    using kind = detail::kind_of<std::span<char, N>>;
    return detail::range_access::make<field>(text, separators, kind::data(buffer),
                                             kind::size(buffer));
}

QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<field>
fields(detail::nul_terminated text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND, std::span<char> buffer) noexcept
{
    return qy::fields<std::dynamic_extent>(text, separators, buffer);
}

template <size_t N>
QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<field, detail::counted_walk>
fields(detail::counted_text text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND, std::span<char, N> buffer) noexcept
{
    using kind = detail::kind_of<std::span<char, N>>;
    return detail::range_access::make<field>(text, separators, kind::data(buffer),
                                             kind::size(buffer));
}

QY_DETAIL_NODISCARD QY_DETAIL_ALWAYS_INLINE inline field_range<field, detail::counted_walk>
fields(detail::counted_text text QY_DETAIL_LIFETIMEBOUND,
       detail::separator_set separators QY_DETAIL_LIFETIMEBOUND, std::span<char> buffer) noexcept
{
    return qy::fields<std::dynamic_extent>(text, separators, buffer);
}
#endif

} /* namespace qy */

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#ifdef QY_DETAIL_LIFETIME_ANALYSIS
#pragma clang diagnostic pop
#endif
#ifdef QY_DETAIL_BUFFER_USAGE
#pragma clang diagnostic pop
#endif
}

#undef QY_DETAIL_BUFFER_USAGE
#undef QY_DETAIL_LIFETIME_ANALYSIS
#undef QY_DETAIL_VIEW
#undef QY_DETAIL_NODISCARD
#undef QY_DETAIL_LIFETIMEBOUND
#undef QY_DETAIL_ALWAYS_INLINE
#undef QY_DETAIL_SPAN
#undef QY_DETAIL_STRING_VIEW
#undef QY_DETAIL_STRING
#undef QY_DETAIL_HOSTED
#undef QY_DETAIL_CPLUSPLUS
