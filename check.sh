#!/bin/sh
# Installs what the tests need (./install-deps.sh --test), builds the whole
# system and runs every test twice: an ordinary build and a build under
# AddressSanitizer and UndefinedBehaviorSanitizer.  Where clang with
# libFuzzer is present, the fuzz targets then run for a few seconds each
# over an instrumented build (tests/fuzz/campaign.sh runs them longer).
set -eu
cd "$(dirname "$0")"
top=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

./install-deps.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTO_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTO_SANITIZE=ON -DVELTO_TESTS=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

if command -v clang++ >/dev/null 2>&1 && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*,unsigned long){return 0;}' |
     clang++ -x c++ -fsanitize=fuzzer - -o /tmp/velto_fuzz_probe.$$ >/dev/null 2>&1; then
  rm -f /tmp/velto_fuzz_probe.$$
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELTO_FUZZ=ON -DVELTO_TESTS=ON \
        -DVELTO_FUZZ_SECONDS=5
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure -L fuzz -j "$jobs"
else
  echo "clang with libFuzzer not found: fuzz targets were only replayed over their corpora"
fi
echo "all tests passed"
