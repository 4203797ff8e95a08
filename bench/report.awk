# SPDX-License-Identifier: MIT
# Reads the CSV of a qy_bench run and prints docs/benchmarks.md; writes the
# chart's data into the directory `plot`: for each text, set and contender,
# throughput-TEXT-SET-CONTENDER.dat and relative-TEXT-SET-CONTENDER.dat
# (field index, field length, GB/s or the time as a ratio to the floor's);
# contenders.txt, the contenders in order; and panels.txt, a line "TEXT SET"
# for each of the chart's panels.
# Variables: plot, machine, compiler, libc, date, run (how the run was made).
#
# Names are walk/CONTENDER/TEXT/SET/FIELD and one-call/qy/TEXT; medians (or
# single runs) are used, and a median's iterations are its repetitions.  Each
# walk's label is "limit N; WHY", WHY saying why a contender is not run on
# every case, if it is not.  Fails on a case that reported an error, on a run
# without qy or the floor, and on a contender defined below by no line.
BEGIN {
    FS = ","
    what["qy"] = "`qy_strsep_copy` through the shared library, in the plain loop `while ((n = qy_strsep_copy(&pos, set, buf, limit)) != -1)`."
    what["qy-fields"] = "the same calls through the shared library, walked with the C++ range: `for (const qy::field &f : qy::fields(text, set, buf))`."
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
function ratio(c, key) {
    if (!((c, key) in t) || !((base, key) in t)) return "–"
    return sprintf("%.2f", t[c, key] / t[base, key])
}
# The header of a table of field lengths, after a first column of `first`.
function table_header(first,    f, line, rule) {
    line = "| " first " |"; rule = "|---|"
    for (f = 1; f <= nfields[0]; f++) { line = line " " fields[f] " B |"; rule = rule "---:|" }
    print line; print rule
}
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
        t[c, key] = $column["cpu_time"]
        if ($1 ~ /_median"$/) add(repetitions, nrepetitions, $column["iterations"] + 0, $column["iterations"] + 0)
        gbps[c, key] = $column["bytes_per_second"] / 1e9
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
    } else if (part[1] == "one-call") {
        one[part[3]] = $column["cpu_time"]
        add(sizes, nsizes, part[3], bytes(part[3]))
    }
}
END {
    if (errors != "") { print "cases that reported an error:" errors > "/dev/stderr"; exit 1 }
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
                    if (!((contenders[c], key) in t)) continue
                    stem = texts[ti] "-" sets[si] "-" contenders[c] ".dat"
                    printf "%d %s %.4f\n", f - 1, fields[f], gbps[contenders[c], key] > (plot "/throughput-" stem)
                    if (("floor", key) in t)
                        printf "%d %s %.4f\n", f - 1, fields[f], t[contenders[c], key] / t["floor", key] > (plot "/relative-" stem)
                }
    }
    reps = repetitions[1]
    if (nrepetitions[0] > 1) reps = reps " to " repetitions[nrepetitions[0]]

    print "# Benchmarks"
    print ""
    print "Written by `bench/report` from a run of `qy_bench`."
    print ""
    print "- Machine: " machine
    print "- Compiler: " compiler
    print "- C library: " libc
    print "- Date: " date
    print "- Run: pinned to " run
    print ""
    printf "Each text is walked whole, copying every field into a %d-byte buffer\n", limit + 1
    printf "(limit %d). A time is the median of %s repetitions, each at least the\n", limit, (reps == "" ? "no" : reps)
    print "minimum time above, with the cases in random order; in the tables it is a"
    print "ratio to qy's through the shared library (below 1 is faster). The machine"
    print "may run other work too: the load average above says how much."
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
    print "four-byte set: its throughput, and its time as a ratio to the floor's (1"
    print "is the floor; above it is slower)."
    print ""
    print "![Throughput and time relative to the floor, against field length](benchmarks.svg)"
    base = "qy"
    for (ti = 1; ti <= ntexts[0]; ti++)
        for (si = 1; si <= nsets[0]; si++) {
            tc = texts[ti] "/" sets[si]
            if (!(tc in cases)) continue
            print ""
            printf "## %s text, %s-byte delimiter set\n\n", texts[ti], substr(sets[si], 4)
            table_header("contender")
            line = "| qy, ns per walk |"
            for (f = 1; f <= nfields[0]; f++)
                line = line sprintf(" %.0f |", t["qy", tc "/" fields[f]])
            print line
            for (c = 2; c <= ncontenders[0]; c++) {
                line = "| " contenders[c] " |"
                for (f = 1; f <= nfields[0]; f++)
                    line = line " " ratio(contenders[c], tc "/" fields[f]) " |"
                print line
            }
        }
    print ""
    print "## qy against the floor"
    print ""
    print "Each qy contender's time divided by the floor's: what the call costs on"
    print "top of `strcspn` and `memcpy`."
    print ""
    table_header("contender, text, set")
    base = "floor"
    for (c = 1; c <= ncontenders[0]; c++) {
        if (contenders[c] !~ /^qy/) continue
        for (ti = 1; ti <= ntexts[0]; ti++)
            for (si = 1; si <= nsets[0]; si++) {
                tc = texts[ti] "/" sets[si]
                if (!(tc in cases)) continue
                line = "| " contenders[c] ", " texts[ti] ", " substr(sets[si], 4) "-byte |"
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
        print "| text | floor | qy | memchr | absl-StrSplit | memchr ÷ floor | absl ÷ memchr |"
        print "|---|---:|---:|---:|---:|---:|---:|"
        for (ti = 1; ti <= ntexts[0]; ti++) {
            key = texts[ti] "/set1/" longest
            if (!(("memchr", key) in gbps) || !(("absl-StrSplit", key) in gbps)) continue
            printf "| %s | %.2f | %.2f | %.2f | %.2f | %.2f× | %.2f× |\n", texts[ti],
                gbps["floor", key], gbps["qy", key], gbps["memchr", key], gbps["absl-StrSplit", key],
                gbps["memchr", key] / gbps["floor", key], gbps["absl-StrSplit", key] / gbps["memchr", key]
        }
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
        printf "| %s | %.1f |\n", sizes[i], one[sizes[i]]
}
