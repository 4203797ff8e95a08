// SPDX-License-Identifier: MIT
// The algorithms and views that only look at the fields, over walks with a
// buffer and without, as a C++20 program prints what they give: the views
// are checked with each compiler that builds them (clang 14 with libstdc++
// 12 builds no std::views adaptor at all).
#include <qy.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ranges>
#include <string>

int main()
{
    const char *text = "a,bb,,ccc,dddd,e";
    char buf[3];
    auto long_field = [](const qy::field &f) { return f.size() >= 2; };
    // The algorithms and views walk on their own, unbounded: they are given
    // only walks shown to end, as a text of n bytes has at most n + 1 fields.
    auto ends = [&](auto &&range) {
        size_t fields = 0;
        for ([[maybe_unused]] const auto &f : range)
            if (++fields > std::strlen(text) + 1)
                return false;
        return true;
    };
    if (!ends(qy::fields(text, ",", buf)) || !ends(qy::fields(text, ","))) {
        std::puts("a walk does not end");
        return 1;
    }
    auto counted = qy::fields(text, ",", buf);
    std::printf("count_if %td\n", std::ranges::count_if(counted, long_field));
    auto searched = qy::fields(text, ",", buf);
    auto cut = std::ranges::find_if(searched, [](const qy::field &f) { return f.truncated(); });
    if (cut != searched.end())
        std::printf("find_if %s\n", cut->c_str());
    auto measured = qy::fields(text, ",", buf);
    std::printf("distance %td\n", std::ranges::distance(measured));
    for (const std::string &copy :
         qy::fields(text, ",", buf) | std::views::filter(long_field) | std::views::drop(1) |
             std::views::take(2) |
             std::views::transform([](const qy::field &f) { return std::string(f.c_str()); }))
        std::printf("view %s\n", copy.c_str());
    size_t sizes = 0;
    for (size_t size : qy::fields(text, ",") |
                           std::views::transform([](const qy::text_field &f) { return f.size(); }))
        sizes += size;
    std::printf("sizes %zu\n", sizes);
    return 0;
}
