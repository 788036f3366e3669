#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The set-up scripts themselves: ./run.sh and scripts/deps.sh, each run in a
# scratch copy of the tree with apt-get, apt-cache, dpkg-query, sudo, id,
# locale and cmake stubbed, as a user who is not root. What each mode of
# deps.sh would install, what it would run as root, and which program
# run.sh starts. And scripts/architectures.sh where a run cannot be made:
# a tool missing fails, only what the machine cannot do is left out.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tree=$tmp/tree
mkdir -p "$tree/scripts" "$tmp/bin"
cp "$here/../run.sh" "$tree/"
cp "$here/../scripts/deps.sh" "$here/../scripts/apt.sh" "$here/../scripts/architectures.sh" "$tree/scripts/"
log=$tmp/log  # one line for each thing done: "root: COMMAND", "cmake: ARGS"

# The stubs. Nothing is installed yet, the archive has every package, the
# user is not root (so that all that needs root goes through sudo), and no
# locale is generated.
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$tmp/bin/$1"; chmod +x "$tmp/bin/$1"; }
stub dpkg-query 'exit 1'
stub apt-cache 'echo "  Candidate: 1.0"'
stub apt-get 'echo "apt-get $*" >>"$RODID_TEST_LOG"'
stub id '[ "${1:-}" = -u ] && echo 1000 || exec /usr/bin/id "$@"'
stub locale 'printf "C\nC.utf8\nPOSIX\n"'
# As root: the command is written down, and only apt-get (a stub) is run.
stub sudo 'echo "root: $*" >>"$RODID_TEST_LOG"
[ "${1:-}" = env ] && shift && while [[ "$1" == *=* ]]; do shift; done
[ "${1:-}" = apt-get ] && exec "$@"
cat >/dev/null'
# cmake builds the program preset's program; an older build's is there too.
stub cmake 'echo "cmake: $*" >>"$RODID_TEST_LOG"
if [ "$*" = "--build --preset program --target rodid-qtx" ]; then
  mkdir -p build/program/app
  printf "#!/bin/sh\necho \"program preset: \$*\"\n" >build/program/app/rodid-qtx
  chmod +x build/program/app/rodid-qtx
fi'
mkdir -p "$tree/build/default/app"
printf '#!/bin/sh\necho "default preset, stale"\n' >"$tree/build/default/app/rodid-qtx"
chmod +x "$tree/build/default/app/rodid-qtx"

# run WHAT COMMAND...: runs COMMAND in the copy with the stubs, its output
# in $tmp/WHAT.out and its log in $tmp/WHAT.log.
run() {
  local what=$1
  shift
  : >"$log"
  # As on a machine of its own, whatever stage this test runs in.
  (cd "$tree" && env -u RODID_STAGE PATH="$tmp/bin:$PATH" RODID_TEST_LOG="$log" "$@") \
    >"$tmp/$what.out" 2>&1
  local code=$?
  cp "$log" "$tmp/$what.log"
  return $code
}
# The packages apt-get was asked to install, one to a line, sorted.
installed() { sed -n 's/^apt-get .* install -y --no-install-recommends \([^-].*\)$/\1/p' "$tmp/$1.log" |
  tr ' ' '\n' | grep -v -- '^--' | sort -u; }
has() { grep -qx "$2" <(installed "$1") && echo yes || echo no; }
# What was run as root, but for installing.
as_root() { sed -n 's/^root: //p' "$tmp/$1.log" | grep -v '^env DEBIAN_FRONTEND=noninteractive apt-get ' ; }

run program ./scripts/deps.sh program
check "deps.sh program: exit code" "$?" 0
run tests ./scripts/deps.sh
check "deps.sh: exit code" "$?" 0
run stage env RODID_STAGE=1 ./scripts/deps.sh
check "deps.sh in the Debian 13 stage: exit code" "$?" 0

# The program's packages, and only those: none of the tests'.
for p in build-essential cmake ninja-build qt6-base-dev libx11-dev fonts-liberation \
  qt6-translations-l10n qt6-wayland; do
  check "deps.sh program installs $p" "$(has program "$p")" yes
done
for p in xvfb weston orca lintian libgtest-dev mmdebstrap qemu-user; do
  check "deps.sh program leaves $p (the tests') alone" "$(has program "$p")" no
done
check "deps.sh program does nothing as root but install" "$(as_root program)" ""

# The tests' set-up: the program's packages and the tests', on this machine
# the other architectures' tools too (not in the stage, which leaves them to
# it), and the locales the tests run under.
check "deps.sh installs all that deps.sh program does" \
  "$(comm -23 <(installed program) <(installed tests))" ""
for p in xvfb weston orca xdotool lintian libgtest-dev osslsigncode mmdebstrap; do
  check "deps.sh installs $p" "$(has tests "$p")" yes
  check "deps.sh in the stage installs $p" "$(has stage "$p")" yes
done
for p in arch-test rsync qemu-user g++-aarch64-linux-gnu g++-s390x-linux-gnu googletest; do
  check "deps.sh installs $p, for the other architectures" "$(has tests "$p")" yes
  check "deps.sh in the stage leaves $p to the host" "$(has stage "$p")" no
done
check "deps.sh generates the tests' locales, as root" "$(as_root tests | grep -c '^locale-gen$')" 1

# run.sh: the program's packages only, the program preset, and the program
# that preset built, started with run.sh's arguments.
run run ./run.sh --some-argument
check "run.sh: exit code" "$?" 0
check "run.sh installs what deps.sh program does" "$(diff <(installed run) <(installed program))" ""
check "run.sh does nothing as root but install" "$(as_root run)" ""
check "run.sh configures and builds the program preset" \
  "$(sed -n 's/^cmake: //p' "$tmp/run.log" | tr '\n' ';')" \
  "--preset program;--build --preset program --target rodid-qtx;"
check "run.sh starts the program preset's program" "$(tail -n 1 "$tmp/run.out")" \
  "program preset: --some-argument"


# architectures.sh with none of its tools: each run fails, naming what is
# missing; with an arch-test that says the kernel cannot run i386 programs,
# that run alone is left out, and the summary says why.
mkdir -p "$tmp/bare"
for tool in bash dirname tail; do ln -s "$(command -v "$tool")" "$tmp/bare/$tool"; done
arch() { (cd "$tree" && PATH="$tmp/bare" ./scripts/architectures.sh "$@") >"$tmp/arch.out" 2>&1; }
arch i386 arm64
check "architectures.sh, tools missing: exit code" "$?" 1
check "i386: arch-test missing fails the run" \
  "$(grep -c '^== i386: FAILED: not run: arch-test not installed (scripts/deps.sh should have installed it)$' "$tmp/arch.out")" 1
check "arm64: the cross compiler and qemu missing fail the run" \
  "$(grep -c '^== arm64: FAILED: not run: aarch64-linux-gnu-g++, qemu-aarch64.* not installed' "$tmp/arch.out")" 1
check "the summary names both as failed" "$(tail -n 1 "$tmp/arch.out")" \
  "== architectures: passed: none; failed: i386 arm64"
printf '#!/bin/sh\necho "i386: not supported"\nexit 1\n' >"$tmp/bare/arch-test"
chmod +x "$tmp/bare/arch-test"
arch i386
check "architectures.sh, a kernel without i386: exit code" "$?" 0
check "the summary says the machine cannot, and why" "$(tail -n 1 "$tmp/arch.out")" \
  "== architectures: passed: none; failed: none; not run, as this machine cannot: i386: its kernel does not run i386 programs (i386: not supported)"

finish
