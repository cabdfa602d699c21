#!/bin/sh
# Builds the programs, installs them into ./stage and runs the main job on the
# shipped example project.
set -eu
cd "$(dirname "$0")"
top=$(pwd)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
cmake --install build --prefix "$top/stage" >/dev/null
echo "programs installed in $top/stage/bin"
