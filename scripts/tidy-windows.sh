#!/usr/bin/env bash
# clang-tidy over the Windows build's own C++ (the WebView2 back end, its
# Win32 helpers, the Win32 file module and their tests), with the compile
# commands of build-windows/. Those are MinGW g++'s: clang reads them for
# MinGW's target, with g++'s C++ library headers (not its compiler's own,
# which only g++ understands). Like the others, a file found clean is not
# checked again until its inputs change (tidy-cached.mjs).
#   tidy-windows.sh <jobs> <file>...
set -euo pipefail
jobs=$1
shift
args=(--extra-arg=--target=x86_64-w64-mingw32)
while read -r folder; do
  args+=("--extra-arg=-isystem$folder")
done < <(echo | x86_64-w64-mingw32-g++-posix -E -x c++ - -v 2>&1 |
  sed -n '/search starts here/,/End of search/p' | grep '^ /.*/c++' | sed 's/^ //')
node "$(dirname "$0")/tidy-cached.mjs" build-windows "$jobs" "${args[@]}" "$@"
