// SPDX-License-Identifier: MIT
// Walks whole texts with qy and with what a C or C++ programmer would write
// instead to split a text that must stay intact, plus the floor: strcspn and
// memcpy inline in the loop, the least any walk built on them can cost; and
// memchr, which shows what a one-byte search could cost beside strcspn.  qy
// runs three times: through the shared library, through the C++ range
// qy::fields over it, and compiled into this program as a static library with
// interprocedural optimisation, as a project that vendors it gets it.
//
// Every contender copies each field, bounded, into the same buffer and hands
// it to the same sink; before a contender is timed, its fields are compared
// once with those of the reference model.
#include <qy.h>
#include <walk_model.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef QY_BENCH_HAVE_ABSL
#include <absl/strings/str_split.h>
#endif

// The vendored copy of the routine, renamed when it is compiled so that it
// can stand beside the shared library's.
extern "C" ssize_t qy_vendored_strsep_copy(const char **scan_pos, const char *separators,
                                           char *field_out, size_t copy_max);

namespace {

constexpr size_t kLimit = 4095;

struct Buffer {
    char bytes[kLimit + 1];
};

// Bounded copy of a measured field, as each alternative must do by hand.
inline void copy_field(char *out, const char *field, size_t n)
{
    size_t c = n < kLimit ? n : kLimit;
    std::memcpy(out, field, c);
    out[c] = '\0';
}

// Fields seen by a walk: counted in the timed loop, also digested when checking.
struct Sink {
    bool checking = false;
    size_t fields = 0;
    uint64_t digest = 14695981039346656037U;

    void add(unsigned char byte) { digest = (digest ^ byte) * 1099511628211U; }

    void operator()(const char *out, size_t n)
    {
        ++fields;
        benchmark::DoNotOptimize(out);
        if (checking) {
            for (size_t shift = 0; shift < 64; shift += 8)
                add(static_cast<unsigned char>(n >> shift));
            for (; *out != '\0'; ++out)
                add(static_cast<unsigned char>(*out));
        }
    }
};

bool g_fields_differ = false;

using Routine = ssize_t (*)(const char **, const char *, char *, size_t);

// A text of n bytes has at most n + 1 fields: the bound keeps a wrong routine
// from walking forever, and the field check then reports it.
template <Routine routine>
void walk_qy(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    const char *pos = text.c_str();
    ssize_t n;
    for (size_t left = text.size() + 1;
         left != 0 && (n = routine(&pos, set, buf.bytes, kLimit)) != -1; --left)
        sink(buf.bytes, static_cast<size_t>(n));
}

// The same walk through the C++ range, which takes each field with
// qy_strsep_copy from the shared library; bounded as walk_qy is.
void walk_qy_fields(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    size_t left = text.size() + 1;
    for (const qy::field &f : qy::fields(text.c_str(), set, buf.bytes)) {
        sink(f.c_str(), f.size());
        if (--left == 0)
            break;
    }
}

// The same walk of a text with a length: a std::string, walked by its size;
// the text as a std::string_view, which the walk must not read past; and the
// text as the one field of an outer walk, by a byte it does not hold.
template <typename Text>
void walk_counted(const Text &text, const char *set, Buffer &buf, Sink &sink, size_t left)
{
    for (const qy::field &f : qy::fields(text, set, buf.bytes)) {
        sink(f.c_str(), f.size());
        if (--left == 0)
            break;
    }
}
void walk_qy_fields_string(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    walk_counted(text, set, buf, sink, text.size() + 1);
}
void walk_qy_fields_view(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    walk_counted(std::string_view(text), set, buf, sink, text.size() + 1);
}
// The outer walk is not what is measured: its field, the whole text, is
// taken once for each text.
void walk_qy_fields_outer(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    static qy::text_field outer;
    if (outer.data() != text.data() || outer.size() != text.size()) {
        auto lines = qy::fields(text.c_str(), "\n");
        outer = *lines.begin();
    }
    walk_counted(outer, set, buf, sink, text.size() + 1);
}

void walk_floor(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    const char *pos = text.c_str();
    for (;;) {
        size_t n = std::strcspn(pos, set);
        copy_field(buf.bytes, pos, n);
        sink(buf.bytes, n);
        if (pos[n] == '\0')
            break;
        pos += n + 1;
    }
}

void walk_strsep_copy(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    char *copy = strdup(text.c_str());
    char *rest = copy;
    while (rest != nullptr) {
        char *field = strsep(&rest, set);
        size_t n = rest != nullptr ? static_cast<size_t>(rest - field - 1) : std::strlen(field);
        copy_field(buf.bytes, field, n);
        sink(buf.bytes, n);
    }
    std::free(copy);
}

void walk_string_view(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    std::string_view rest = text;
    for (;;) {
        size_t n = rest.find_first_of(set);
        std::string_view field = rest.substr(0, n);
        copy_field(buf.bytes, field.data(), field.size());
        sink(buf.bytes, field.size());
        if (n == std::string_view::npos)
            break;
        rest.remove_prefix(n + 1);
    }
}

// sscanf cannot match an empty field, stops at the width, and measures the
// rest of the text on every call (see sscanf_runs).
void walk_sscanf(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    char format[32];
    std::snprintf(format, sizeof format, "%%%zu[^%s]%%n", kLimit, set);
    const char *pos = text.c_str();
    for (;;) {
        int n = 0;
        if (std::sscanf(pos, format, buf.bytes, &n) != 1)
            break;
        sink(buf.bytes, static_cast<size_t>(n));
        if (pos[n] == '\0')
            break;
        pos += n + 1;
    }
}

// memchr knows the text's end and looks for one byte: what a walk at a
// one-byte set could cost with the C library's fastest search.  Run only
// with a one-byte set.
void walk_memchr(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    const char *pos = text.data();
    const char *end = pos + text.size();
    for (;;) {
        const char *hit =
            static_cast<const char *>(std::memchr(pos, set[0], static_cast<size_t>(end - pos)));
        size_t n = static_cast<size_t>((hit != nullptr ? hit : end) - pos);
        copy_field(buf.bytes, pos, n);
        sink(buf.bytes, n);
        if (hit == nullptr)
            break;
        pos = hit + 1;
    }
}

#ifdef QY_BENCH_HAVE_ABSL
void walk_absl(const std::string &text, const char *set, Buffer &buf, Sink &sink)
{
    for (absl::string_view field : absl::StrSplit(text, absl::ByAnyChar(set))) {
        copy_field(buf.bytes, field.data(), field.size());
        sink(buf.bytes, field.size());
    }
}
#endif

using Walk = void (*)(const std::string &, const char *, Buffer &, Sink &);

// Which cases a contender can walk: text size, field length, delimiter set.
using Runs = bool (*)(size_t, size_t, const char *);

bool every_case(size_t, size_t, const char *)
{
    return true;
}
bool sscanf_runs(size_t text_size, size_t field, const char *)
{
    return field != 0 && field <= kLimit && text_size <= (16U << 10);
}
bool memchr_runs(size_t, size_t, const char *set)
{
    return std::strlen(set) == 1;
}

struct Contender {
    const char *name;
    Walk walk;
    Runs runs;
    // Where it is not run on every case, why; the report prints it, so it
    // holds no comma (the CSV's separator).
    const char *why_not_every_case;
};

const Contender kContenders[] = {
    {"qy", walk_qy<qy_strsep_copy>, every_case, ""},
    {"qy-fields", walk_qy_fields, every_case, ""},
    {"qy-fields-string", walk_qy_fields_string, every_case, ""},
    {"qy-fields-view", walk_qy_fields_view, every_case, ""},
    {"qy-fields-outer", walk_qy_fields_outer, every_case, ""},
    {"qy-vendored-ipo", walk_qy<qy_vendored_strsep_copy>, every_case, ""},
    {"floor", walk_floor, every_case, ""},
    {"memchr", walk_memchr, memchr_runs,
     "searches for one byte: it runs with the one-byte set only"},
    {"strsep-on-copy", walk_strsep_copy, every_case, ""},
    {"string_view", walk_string_view, every_case, ""},
    {"sscanf", walk_sscanf, sscanf_runs,
     "cannot return empty fields; stops at its width and measures the rest of the text on every "
     "call: it runs on 16 KiB texts with non-empty fields that fit the limit only"},
#ifdef QY_BENCH_HAVE_ABSL
    {"absl-StrSplit", walk_absl, every_case, ""},
#endif
};

// Fields of `field` bytes, cycling through the bytes of `set` as delimiters,
// filling about `size` bytes (at least one field).
std::string make_text(size_t size, size_t field, const char *set)
{
    std::string text;
    size_t delimiters = std::strlen(set);
    for (size_t i = 0; i == 0 || text.size() + field + 1 <= size; ++i) {
        if (i != 0)
            text += set[i % delimiters];
        for (size_t j = 0; j < field; ++j)
            text += static_cast<char>('a' + (i + j) % 26);
    }
    return text;
}

// The fields any correct walk yields, from the reference model.
Sink expected_fields(const std::string &text, const char *set)
{
    Sink sink{true};
    Buffer buf;
    const char *pos = text.c_str();
    ssize_t n;
    while ((n = model_strsep_copy(&pos, set, buf.bytes, kLimit)) != -1)
        sink(buf.bytes, static_cast<size_t>(n));
    return sink;
}

void bench_walk(benchmark::State &state, const Contender &contender, size_t text_size, size_t field,
                const char *set)
{
    const std::string text = make_text(text_size, field, set);
    Buffer buf;
    Sink got{true};
    contender.walk(text, set, buf, got);
    const Sink want = expected_fields(text, set);
    if (got.fields != want.fields || got.digest != want.digest) {
        g_fields_differ = true;
        state.SkipWithError("fields differ from the expected ones");
        return;
    }

    // The report reads the limit and the contender's restriction from here.
    state.SetLabel("limit " + std::to_string(kLimit) + "; " + contender.why_not_every_case);
    Sink sink;
    for (auto _ : state)
        contender.walk(text, set, buf, sink);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(sink.fields));
}

// Takes the first 8-byte field, ended by a delimiter, off texts of growing
// size: the time must not grow with the text behind the field.
void bench_one_call(benchmark::State &state, size_t text_size)
{
    const std::string text = std::string(8, 'a') + ',' + std::string(text_size - 9, 'b');
    Buffer buf;
    for (auto _ : state) {
        const char *pos = text.c_str();
        benchmark::DoNotOptimize(qy_strsep_copy(&pos, ",", buf.bytes, kLimit));
        benchmark::DoNotOptimize(pos);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

std::string size_name(size_t bytes)
{
    if (bytes >= (1U << 20))
        return std::to_string(bytes >> 20) + "MiB";
    if (bytes >= (1U << 10))
        return std::to_string(bytes >> 10) + "KiB";
    return std::to_string(bytes) + "B";
}

void register_benchmarks()
{
    const size_t text_sizes[] = {16U << 10, 4U << 20};
    const char *const sets[] = {",", ",;:|"};
    const size_t fields[] = {0, 1, 8, 64, 1024, 16384};
    for (const Contender &contender : kContenders)
        for (size_t text_size : text_sizes)
            for (const char *set : sets)
                for (size_t field : fields) {
                    if (!contender.runs(text_size, field, set))
                        continue;
                    std::string name =
                        std::string("walk/") + contender.name + '/' + size_name(text_size) +
                        "/set" + std::to_string(std::strlen(set)) + '/' + std::to_string(field);
                    benchmark::RegisterBenchmark(name.c_str(), bench_walk, contender, text_size,
                                                 field, set);
                }
    for (size_t text_size : {size_t{16}, size_t{64} << 10, size_t{4} << 20})
        benchmark::RegisterBenchmark(("one-call/qy/" + size_name(text_size)).c_str(),
                                     bench_one_call, text_size);
}

} // namespace

int main(int argc, char **argv)
{
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_fields_differ)
        std::fprintf(stderr, "some contender's fields differ from the expected ones\n");
    return g_fields_differ ? 1 : 0;
}
