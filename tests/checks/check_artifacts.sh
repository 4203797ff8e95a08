#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks one property of the built library with binutils.
# Usage: check_artifacts.sh CHECK FILE
# The checks named pe-* are for Windows DLLs and COFF objects.
# From the environment: the tools NM, READELF, OBJDUMP, CC; and the target's
# facts, as its toolchain file states them or tests/CMakeLists.txt defaults
# them:
# FRAME_KINDS, the frame kinds the stack check accepts; C_LIBRARIES, the
# shared objects or DLLs of the C library the shared library must need;
# SYMBOL_PREFIX, what the target puts before C names in objects; SONAME, the
# library's; VERSION_SCRIPT, the file that names its version node; and what
# the build's settings make of the object: VISIBILITY, the routine's there
# (as readelf names it), and LTO=1 where the build asks for link-time
# optimisation, whose objects hold intermediate code.
set -eu
check=$1
file=$2
: "${NM:=nm}" "${READELF:=readelf}" "${OBJDUMP:=objdump}" "${CC:=cc}"
: "${FRAME_KINDS:?}" "${C_LIBRARIES:?}" "${SYMBOL_PREFIX=}" "${VISIBILITY:=DEFAULT}" "${LTO:=0}"

# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"

# What the library holds: one routine, which needs two string routines.
export_name=qy_strsep_copy
string_routines=$(printf 'memcpy\nstrcspn')
# The version node of the export: the first node the version script opens.
version_node() {
    node=$(sed -n 's/^\(QY_[0-9.]*\) *{.*/\1/p' "${VERSION_SCRIPT:?}" | head -n 1)
    [ -n "$node" ] || fail "no version node in $VERSION_SCRIPT"
    echo "$node"
}

# Whether the object FILE holds intermediate code for link-time optimisation
# (GCC's slim objects, or LLVM bitcode), where the build asks for it.
lto_object() {
    [ "$LTO" = 1 ] || return 1
    [ "$(head -c 2 "$1")" = BC ] && return 0
    # nm reads such an object through the compiler's plugin; readelf, as it is.
    symbols=$(tool "$READELF" -s -W "$1")
    echo "$symbols" | grep -q ' __gnu_lto_slim$'
}

lto_skip="the object holds intermediate code, as the build's link-time optimisation asks: its machine code is the link's"

# powerpc64le's readelf adds "[<localentry>: N]" to the visibility column of
# ELFv2 functions; without it, the columns line up as on other targets.
without_localentry() { sed 's/ \[<localentry>: [0-9]*\]//'; }
# sparc64 lists its register declarations as nameless undefined symbols, which
# the checks below pass over ($2 != "").

case $check in
exports)
    # Every defined, non-local dynamic symbol: only the routine, as a plain
    # C name with default visibility, in its version node.  The linker
    # gives each version node an absolute symbol of its name (llvm-readelf
    # shows it with its version too); those are not exports.
    syms=$(tool "$READELF" --dyn-syms -W "$file")
    syms=$(echo "$syms" | without_localentry)
    got=$(echo "$syms" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" &&
        !($7 == "ABS" && $8 ~ /^QY_[0-9.]+(@@QY_[0-9.]+)?$/) { print $4, $5, $6, $8 }')
    echo "$got"
    node=$(version_node)
    [ "$got" = "FUNC GLOBAL DEFAULT $export_name@@$node" ] || fail "exported symbols differ"
    versions=$(tool "$READELF" -V -W "$file")
    echo "$versions" | grep -q "Name: $node" || fail "no $node version node"
    ;;
undefined)
    # Strong undefined symbols, versions stripped: the two string routines.
    syms=$(tool "$NM" -D --undefined-only "$file")
    got=$(echo "$syms" | awk '$1 == "U" && $2 != "" { sub(/@.*/, "", $2); print $2 }' | sort)
    echo "$got"
    [ "$got" = "$string_routines" ] || fail "undefined symbols differ"
    ;;
no-plt)
    # The string routines are called through the GOT, bound at load time:
    # no PLT slot is relocated for them.
    relocations=$(tool "$READELF" -r -W "$file")
    # The names carry a version, as glibc's do, or none, as musl's.
    routines=' (memcpy|strcspn)(@| )'
    echo "$relocations" | grep -E "$routines" || fail "no relocations of the string routines in $file"
    slots=$(echo "$relocations" | grep JUMP_SLOT | grep -E "$routines" || true)
    [ -z "$slots" ] || fail "called through the PLT: $slots"
    ;;
needed)
    dynamic=$(tool "$READELF" -d -W "$file")
    got=$(echo "$dynamic" | awk '/\(NEEDED\)/ { print $NF }')
    echo "$got"
    # shellcheck disable=SC2086 # a list of names
    [ "$got" = "$(printf '[%s]\n' $C_LIBRARIES)" ] || fail "NEEDED differs"
    ;;
soname)
    dynamic=$(tool "$READELF" -d -W "$file")
    got=$(echo "$dynamic" | awk '/\(SONAME\)/ { print $NF }')
    echo "$got"
    [ "$got" = "[${SONAME:?}]" ] || fail "SONAME differs"
    ;;
no-textrel)
    dynamic=$(tool "$READELF" -d -W "$file")
    echo "$dynamic" | grep -q '(NEEDED)' || fail "no dynamic section in $file"
    if echo "$dynamic" | grep -q TEXTREL; then
        fail "text relocations"
    fi
    ;;
relro)
    # Full RELRO: the relocated data turns read-only once the program has
    # started, which needs every symbol bound at start-up (a static program
    # has none to bind).
    headers=$(tool "$READELF" -l -W "$file")
    echo "$headers" | grep -q 'GNU_RELRO' || fail "no GNU_RELRO segment in $file"
    dynamic=$(tool "$READELF" -d -W "$file")
    if ! echo "$dynamic" | grep -q 'no dynamic section'; then
        echo "$dynamic" | grep -Eq '\(BIND_NOW\)|\(FLAGS\) .*NOW' || fail "$file binds symbols lazily"
    fi
    ;;
noexecstack)
    headers=$(tool "$READELF" -l -W "$file")
    stack=$(echo "$headers" | grep 'GNU_STACK') || fail "no GNU_STACK segment in $file"
    echo "$stack"
    if echo "$stack" | grep -q 'RWE'; then
        fail "$file has an executable stack"
    fi
    ;;
cet)
    # The object is marked for indirect-branch tracking and the shadow stack.
    lto_object "$file" && skip "$lto_skip"
    notes=$(tool "$READELF" -n "$file")
    echo "$notes" | grep -q 'x86 feature: IBT, SHSTK' || fail "$file is not marked for IBT and SHSTK"
    ;;
linked-cet)
    # The linker marks a library or program for indirect-branch tracking and
    # the shadow stack only if every object in it is marked, the C library's
    # start files among them (Debian 12's crti.o and crtn.o are not).  So
    # the linked file must be marked if, and only if, all the start files
    # that the compiler driver links into it are.  A file may have no note at
    # all.
    headers=$(tool "$READELF" -h -l -n -W "$file")
    # How the driver linked it: a program that names its loader, a static
    # program, or a shared library.
    link=-shared
    if echo "$headers" | grep -q 'INTERP'; then
        link=
    elif echo "$headers" | grep -q 'Type: *EXEC'; then
        link=-static
    fi
    # clang names the start files only for an input that is there.
    : >"$tmp/probe.o"
    # shellcheck disable=SC2086 # no flag, or one
    driver=$("$CC" -### $link -o "$tmp/probe" "$tmp/probe.o" 2>&1) || fail "$CC -### failed: $driver"
    start_files=$(echo "$driver" | tr ' ' '\n' | tr -d '"' | grep '/[^/]*crt[^/]*\.o$') ||
        fail "$CC names no start files in: $driver"
    unmarked=
    for start_file in $start_files; do
        start_notes=$("$READELF" -n "$start_file") || fail "$READELF cannot read $start_file"
        echo "$start_notes" | grep -q 'x86 feature: IBT, SHSTK' || unmarked="$unmarked $start_file"
    done
    if echo "$headers" | grep -q 'x86 feature: IBT, SHSTK'; then
        [ -z "$unmarked" ] || fail "$file is marked for IBT and SHSTK, though these start files are not:$unmarked"
        echo "$file is marked for IBT and SHSTK, as are its start files"
    else
        [ -n "$unmarked" ] || fail "$file is not marked for IBT and SHSTK, though its start files are:" "$start_files"
        echo "$file is not marked for IBT and SHSTK, as these start files are not:$unmarked"
    fi
    ;;
object-symbols)
    # Defined symbols that other objects can see: only the routine, with the
    # visibility the build gives it.  Hidden compiler helpers (the i386 PIC
    # thunk) are listed, not counted.
    lto_object "$file" && skip "$lto_skip"
    table=$(tool "$READELF" -s -W "$file")
    table=$(echo "$table" | without_localentry)
    symbols=$(echo "$table" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL"')
    echo "$symbols"
    got=$(echo "$symbols" | awk -v name="$export_name" '$6 == "DEFAULT" || $8 == name { print $4, $5, $6, $8 }')
    [ "$got" = "FUNC GLOBAL $VISIBILITY $export_name" ] || fail "defined symbols differ"
    # Undefined ones, less those the linker itself supplies (the GOT, the
    # MIPS o32 GP displacement, the powerpc64le TOC base): the two string
    # routines.
    undefined=$(tool "$NM" --undefined-only "$file")
    got=$(echo "$undefined" |
        awk '$1 == "U" && $2 != "" && $2 != "_GLOBAL_OFFSET_TABLE_" && $2 != "_gp_disp" &&
             $2 != ".TOC." { print $2 }' | sort)
    echo "$got"
    [ "$got" = "$string_routines" ] || fail "undefined symbols differ"
    ;;
object-no-data)
    # No writable, zeroed or constant data of any kind, thread-local included.
    lto_object "$file" && skip "$lto_skip"
    sections=$(tool "$READELF" -S -W "$file")
    echo "$sections" | grep -q '\.text' || fail "no section table read from $file"
    got=$(echo "$sections" |
        awk '{ sub(/^ *\[ *[0-9]+\] */, "") }
             $1 ~ /^\.(data|bss|rodata|tdata|tbss)/ && $5 !~ /^0+$/ { print $1, $5 }')
    [ -z "$got" ] || fail "data sections: $got"
    ;;
pic)
    # Linking the archive or object into a shared object with -z text fails
    # if any of it needs text relocations.
    # shellcheck disable=SC2086 # no flag, or one
    "$CC" $lto_link -shared -o "$tmp/probe.so" -Wl,-z,text -Wl,--whole-archive "$file" -Wl,--no-whole-archive ||
        fail "does not link into a shared object"
    [ -s "$tmp/probe.so" ] || fail "$CC made no shared object"
    ;;
stack)
    # The compiler's report for the routine: a fixed frame, and a small one.
    # 256 bytes leaves room for the 160-byte register save area s390x callers
    # must provide.  The i386 and m68k ABIs push call arguments, which the
    # compiler reports as a dynamic frame with a bound: FRAME_KINDS allows
    # that there.
    line=$(grep "$export_name" "$file") || {
        [ "$LTO" = 0 ] || skip "no stack report in $file: the build's link-time optimisation compiles the routine at the link"
        fail "no stack report for the routine in $file"
    }
    echo "$line"
    bytes=$(echo "$line" | awk -F'\t' '{ print $2 }')
    kind=$(echo "$line" | awk -F'\t' '{ print $3 }')
    case " $FRAME_KINDS " in
    *" $kind "*) ;;
    *) fail "frame is $kind, not $FRAME_KINDS" ;;
    esac
    [ "$bytes" -le 256 ] || fail "frame of $bytes bytes"
    ;;
pe-exports)
    # The DLL's export table: only the routine.  Its rows start with the
    # index in brackets; binutils 2.44 heads them with a line of titles.
    table=$(tool "$OBJDUMP" -p "$file")
    got=$(echo "$table" | awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
                             on && NF == 0 { on = 0 } on && $1 ~ /^\[/ { print $NF }')
    echo "$got"
    [ "$got" = "$export_name" ] || fail "exported symbols differ"
    ;;
pe-needed)
    # The DLLs it imports from: the C runtime and the kernel, none of the
    # compiler's own.
    table=$(tool "$OBJDUMP" -p "$file")
    got=$(echo "$table" | awk '/DLL Name:/ { print tolower($3) }' | sort)
    echo "$got"
    # shellcheck disable=SC2086 # a list of names
    [ "$got" = "$(printf '%s\n' $C_LIBRARIES | sort)" ] || fail "imported DLLs differ"
    ;;
pe-object-symbols)
    # Defined symbols other objects can see: only the routine; undefined
    # ones: the two string routines.  32-bit Windows prefixes C names with
    # SYMBOL_PREFIX (an underscore), which is taken off.
    defined=$(tool "$NM" -g --defined-only "$file")
    got=$(echo "$defined" | awk -v p="$SYMBOL_PREFIX" '{ sub("^" p, "", $3); print $2, $3 }')
    echo "$got"
    [ "$got" = "T $export_name" ] || fail "defined symbols differ"
    undefined=$(tool "$NM" --undefined-only "$file")
    got=$(echo "$undefined" | awk -v p="$SYMBOL_PREFIX" '$1 == "U" { sub("^" p, "", $2); print $2 }' | sort)
    echo "$got"
    [ "$got" = "$string_routines" ] || fail "undefined symbols differ"
    ;;
pe-object-no-data)
    # No data of any kind, thread-local included.  The unwind tables (.xdata,
    # .pdata) are code's, and .rdata$zzz is the compiler's identification.
    sections=$(tool "$OBJDUMP" -h "$file")
    echo "$sections" | grep -q ' \.text ' || fail "no section table read from $file"
    got=$(echo "$sections" |
        awk '$1 ~ /^[0-9]+$/ && $2 ~ /^\.(data|bss|rdata|tls)/ && $2 != ".rdata$zzz" &&
             $3 !~ /^0+$/ { print $2, $3 }')
    [ -z "$got" ] || fail "data sections: $got"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
