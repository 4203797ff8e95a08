// SPDX-License-Identifier: MIT
// The algorithms and views that only look at the fields, over walks with a
// buffer and without, as a C++20 program prints what they give: the views
// are checked with each compiler that builds them (clang 14 with libstdc++
// 12 builds no std::views adaptor at all).
#include <qy.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ranges>
#include <string>

int main()
{
    const char *text = "a,bb,,ccc,dddd,e";
    char buf[3];
    auto long_field = [](const qy::field &f) { return f.size() >= 2; };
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
