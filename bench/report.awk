# SPDX-License-Identifier: MIT
# Reads the CSVs of several qy_bench runs, one file a run, and prints
# docs/benchmarks.md; writes the chart's data into the directory `plot`: for
# each text, set and contender, throughput-TEXT-SET-CONTENDER.dat and
# relative-TEXT-SET-CONTENDER.dat (field index, field length, GB/s or the
# time as a ratio to qy's); contenders.txt, the contenders in order; and
# panels.txt, a line "TEXT SET" for each of the chart's panels.
# Variables: plot, machine, compiler, libc, date, run (how the runs were made).
#
# Names are walk/CONTENDER/TEXT/SET/FIELD and one-call/qy/TEXT; medians (or
# single runs) are used, and a median's iterations are its repetitions.  A
# figure is the median of the runs' figures; a ratio, the median of the runs'
# ratios, whose spread across the runs says how noisy it is.  Each walk's
# label is "limit N; WHY", WHY saying why a contender is not run on every
# case, if it is not.  Fails on a case that reported an error, on fewer than
# two runs, on a run without qy or the floor, and on a contender defined
# below by no line.
BEGIN {
    FS = ","
    what["qy"] = "`qy_strsep_copy` through the shared library, in the plain loop `while ((n = qy_strsep_copy(&pos, set, buf, limit)) != -1)`."
    what["qy-fields"] = "the same calls through the shared library, walked with the C++ range: `for (const qy::field &f : qy::fields(text, set, buf))`."
    what["qy-fields-string"] = "the C++ range over the text as a `std::string`, a text with a length, walked by its size: `qy::fields(text, set, buf)`."
    what["qy-fields-view"] = "the C++ range over the text as a `std::string_view`, which it reads no further than its size: `qy::fields(std::string_view(text), set, buf)`."
    what["qy-fields-outer"] = "the C++ range over the text as the one field of an outer walk, by a byte it does not hold: `qy::fields(outer, set, buf)`."
    what["qy-vendored-ipo"] = "qy compiled into the program as a static library with interprocedural optimisation, as a project that vendors it with `add_subdirectory` and `CMAKE_INTERPROCEDURAL_OPTIMIZATION` gets it."
    what["floor"] = "`strcspn` and `memcpy` written out inline in the loop: the least any walk built on them can cost."
    what["memchr"] = "`memchr`, given the text's length: the C library's fastest search."
    what["strsep-on-copy"] = "`strsep` on a `strdup` copy of the text, since `strsep` writes a NUL over each delimiter; the copy is made and freed on every walk."
    what["string_view"] = "C++17 `std::string_view::find_first_of` and `substr`."
    what["sscanf"] = "`sscanf` with the format `%N[^SET]%n`, N the limit, one call a field."
    what["absl-StrSplit"] = "`absl::StrSplit(text, absl::ByAnyChar(set))`, iterated as `absl::string_view`s."
}
function bytes(size) {
    if (size ~ /MiB$/) return size * 1048576
    if (size ~ /KiB$/) return size * 1024
    return size + 0
}
# Adds value to the list (kept sorted by key) unless it is there.
function add(list, count, value, key,    i) {
    for (i = 1; i <= count[0]; i++) if (list[i] == value) return
    for (i = count[0]; i >= 1 && key < sort_key[list[i]]; i--) list[i + 1] = list[i]
    list[i + 1] = value; sort_key[value] = key; count[0]++
}
# The median of the n values v[1..n], which it sorts.
function median(v, n,    i, j, x) {
    for (i = 2; i <= n; i++) {
        x = v[i]
        for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]
        v[j + 1] = x
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
# The runs' ratios of contender c's time to qy's at key, into v; returns how
# many runs have both.
function run_ratios(c, key, v,    r, n) {
    n = 0
    for (r = 1; r <= nruns; r++)
        if (((r, c, key) in t) && ((r, "qy", key) in t)) v[++n] = t[r, c, key] / t[r, "qy", key]
    return n
}
# The median of the runs' figures (times or GB/s, from the array a) at c, key.
function run_median(a, c, key,    r, n, v) {
    n = 0
    for (r = 1; r <= nruns; r++)
        if ((r, c, key) in a) v[++n] = a[r, c, key]
    return median(v, n)
}
function ratio(c, key,    v, n) {
    n = run_ratios(c, key, v)
    return n ? sprintf("%.2f", median(v, n)) : "–"
}
# The header of a table with a column for each field length, after a first
# column of `first`.
function table_header(first,    f, line, rule) {
    line = "| " first " |"; rule = "|---|"
    for (f = 1; f <= nfields[0]; f++) { line = line " " fields[f] "-byte fields |"; rule = rule "---:|" }
    print line; print rule
}
FNR == 1 { nruns++ }
$1 == "name" {
    for (i = 1; i <= NF; i++) column[$i] = i
    next
}
$1 ~ /^"/ && $1 !~ /_(mean|stddev|cv)"$/ {
    name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
    if ($column["error_occurred"] == "true") { errors = errors "\n" name; next }
    split(name, part, "/")
    if (part[1] == "walk") {
        c = part[2]; key = part[3] "/" part[4] "/" part[5]
        t[nruns, c, key] = $column["cpu_time"]
        if ($1 ~ /_median"$/) add(repetitions, nrepetitions, $column["iterations"] + 0, $column["iterations"] + 0)
        gbps[nruns, c, key] = $column["bytes_per_second"] / 1e9
        label = $column["label"]; gsub(/"/, "", label)
        if (label ~ /^limit [0-9]+/) { limit = label; sub(/^limit /, "", limit); sub(/;.*/, "", limit) }
        sub(/^limit [0-9]+; */, "", label)
        if (label != "") why[c] = label
        # qy, then its other builds, the floor, and the rest by name.
        if (!(c in seen)) {
            seen[c] = 1
            order = c == "qy" ? "0" : c ~ /^qy/ ? "1" : c == "floor" ? "2" : "3"
            add(contenders, ncontenders, c, order c)
        }
        add(texts, ntexts, part[3], bytes(part[3]))
        add(sets, nsets, part[4], substr(part[4], 4) + 0)
        add(fields, nfields, part[5], part[5] + 0)
        cases[part[3] "/" part[4]] = 1
        cases_fields[key] = 1
    } else if (part[1] == "one-call") {
        one[nruns, "qy", part[3]] = $column["cpu_time"]
        add(sizes, nsizes, part[3], bytes(part[3]))
    }
}
END {
    if (errors != "") { print "cases that reported an error:" errors > "/dev/stderr"; exit 1 }
    if (nruns < 2) { print "one run tells nothing of the noise: give two or more" > "/dev/stderr"; exit 1 }
    if (!("qy" in seen) || !("floor" in seen)) { print "no qy or floor results" > "/dev/stderr"; exit 1 }
    if (limit == "") { print "no limit in the labels" > "/dev/stderr"; exit 1 }
    for (c = 1; c <= ncontenders[0]; c++)
        if (!(contenders[c] in what)) {
            print "contender " contenders[c] " is defined nowhere in bench/report.awk" > "/dev/stderr"
            exit 1
        }

    # The chart's data: fields by index, so that every length has its place.
    for (ti = 1; ti <= ntexts[0]; ti++)
        for (si = 1; si <= nsets[0]; si++)
            if ((texts[ti] "/" sets[si]) in cases)
                print texts[ti], sets[si] > (plot "/panels.txt")
    for (c = 1; c <= ncontenders[0]; c++) {
        print contenders[c] > (plot "/contenders.txt")
        for (ti = 1; ti <= ntexts[0]; ti++)
            for (si = 1; si <= nsets[0]; si++)
                for (f = 1; f <= nfields[0]; f++) {
                    key = texts[ti] "/" sets[si] "/" fields[f]
                    if (!run_ratios(contenders[c], key, v)) continue
                    stem = texts[ti] "-" sets[si] "-" contenders[c] ".dat"
                    printf "%d %s %.4f\n", f - 1, fields[f], run_median(gbps, contenders[c], key) > (plot "/throughput-" stem)
                    printf "%d %s %s\n", f - 1, fields[f], ratio(contenders[c], key) > (plot "/relative-" stem)
                }
    }
    reps = repetitions[1]
    if (nrepetitions[0] > 1) reps = reps " to " repetitions[nrepetitions[0]]

    print "# Benchmarks"
    print ""
    print "Written by `bench/report` from " nruns " runs of `qy_bench`."
    print ""
    print "- Machine: " machine
    print "- Compiler: " compiler
    print "- C library: " libc
    print "- Date: " date
    print "- Runs: pinned to " run
    print ""
    printf "Each text is walked whole, copying every field into a %d-byte buffer\n", limit + 1
    printf "(limit %d). In a run, a time is the median of %s repetitions, each at\n", limit, (reps == "" ? "no" : reps)
    print "least the minimum time above, with the cases in random order; each figure"
    printf "below is the median of the %d runs' figures. In the tables and in the\n", nruns
    print "chart's lower panels, a time is a ratio to qy's through the shared library"
    print "(below 1 is faster); [How noisy the ratios are](#how-noisy-the-ratios-are)"
    print "says how far apart the runs put them. The machine may run other work too:"
    print "the load averages above say how much."
    print ""
    print "Every contender copies each field it takes into the same buffer with the"
    print "same bounded copy, and its fields are checked once against the reference"
    print "model's before it is timed:"
    print ""
    for (c = 1; c <= ncontenders[0]; c++) {
        printf "- `%s`: %s", contenders[c], what[contenders[c]]
        if (contenders[c] in why) printf " It %s.", why[contenders[c]]
        print ""
    }
    print ""
    print "– marks a case a contender is not run on."
    print ""
    print "The chart shows each contender with the one-byte set and, beside it, the"
    print "four-byte set: its throughput, and its time as a ratio to qy's (1 is qy,"
    print "the thick black line; above it is slower)."
    print ""
    print "![Throughput and time relative to qy, against field length](benchmarks.svg)"
    for (ti = 1; ti <= ntexts[0]; ti++)
        for (si = 1; si <= nsets[0]; si++) {
            tc = texts[ti] "/" sets[si]
            if (!(tc in cases)) continue
            print ""
            printf "## %s text, %s-byte delimiter set\n\n", texts[ti], substr(sets[si], 4)
            table_header("contender")
            line = "| qy, ns per walk |"
            for (f = 1; f <= nfields[0]; f++)
                line = line sprintf(" %.0f |", run_median(t, "qy", tc "/" fields[f]))
            print line
            for (c = 2; c <= ncontenders[0]; c++) {
                line = "| " contenders[c] " |"
                for (f = 1; f <= nfields[0]; f++)
                    line = line " " ratio(contenders[c], tc "/" fields[f]) " |"
                print line
            }
        }

    # Long fields with the one-byte set: the search decides the time.
    longest = fields[nfields[0]]
    if (("memchr" in seen) && ("absl-StrSplit" in seen)) {
        print ""
        print "## Long fields with a one-byte set"
        print ""
        printf "Throughput in GB/s with %s-byte fields and the one-byte set. The floor\n", longest
        print "searches with `strcspn`, which takes a set of bytes; `memchr` searches for"
        print "one byte and is given the text's length. Where `absl-StrSplit` runs at"
        print "about `memchr`'s speed, its lead over qy is the C library's lead of"
        print "`memchr` over `strcspn` at one byte, not a cost of qy's call, which the"
        print "floor shares. qy keeps `strcspn`: it takes any set of bytes and stops at"
        print "the text's NUL without being told the text's length."
        print ""
        print "| text | qy | floor | memchr | absl-StrSplit |"
        print "|---|---:|---:|---:|---:|"
        for (ti = 1; ti <= ntexts[0]; ti++) {
            key = texts[ti] "/set1/" longest
            if (!run_ratios("memchr", key, v) || !run_ratios("absl-StrSplit", key, v)) continue
            printf "| %s | %.2f | %.2f | %.2f | %.2f |\n", texts[ti], run_median(gbps, "qy", key),
                run_median(gbps, "floor", key), run_median(gbps, "memchr", key), run_median(gbps, "absl-StrSplit", key)
        }
    }

    # The spread of each ratio across the runs: absolute near 1, where it
    # decides whether two contenders are told apart, relative further out.
    near = far = 0
    for (key in cases_fields) {
        for (c = 2; c <= ncontenders[0]; c++) {
            n = run_ratios(contenders[c], key, v)
            if (n < 2) continue
            m = median(v, n)
            if (m >= 0.8 && m <= 1.25) near_spread[++near] = v[n] - v[1]
            else far_spread[++far] = (v[n] - v[1]) / m
        }
    }
    print ""
    print "## How noisy the ratios are"
    print ""
    printf "Across the %d runs, each a process of its own, ", nruns
    if (near) {
        near_median = median(near_spread, near)
        printf "the %d ratios between 0.8\n", near
        printf "and 1.25 moved by %.2f in the median case and by %.2f at most (the largest\n", near_median, near_spread[near]
        print "run's ratio minus the smallest's): a ratio nearer 1 than the first does"
        print "not tell qy and that contender apart, and one within the second may not."
    } else
        print "no ratio fell between 0.8 and 1.25."
    if (far) {
        far_median = median(far_spread, far)
        printf "The %d ratios further from 1 moved by %.0f %% of themselves in the median\n", far, 100 * far_median
        printf "case, and by %.0f %% at most.\n", 100 * far_spread[far]
    }
    print ""
    print "## One call"
    print ""
    print "The first 8-byte field, ended by a delimiter, taken off texts of growing"
    print "size: the time does not depend on the text behind the field."
    print ""
    print "| text | ns per call |"
    print "|---|---:|"
    for (i = 1; i <= nsizes[0]; i++)
        printf "| %s | %.1f |\n", sizes[i], run_median(one, "qy", sizes[i])
}
