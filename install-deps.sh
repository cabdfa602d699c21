#!/bin/sh
# Installs the Debian packages the system needs.
#
#   ./install-deps.sh          what building and running it takes: the build
#                              tools and libraries, POV-Ray with its standard
#                              include files and fonts (povray-includes,
#                              which templates may use), ffmpeg (the
#                              animation builder), xterm with its fixed fonts
#                              (xfonts-base: without it line-drawing
#                              characters do not show in a UTF-8 locale), in
#                              which the editor opens the help viewer, and
#                              GNU parallel, rsync and the ssh client of
#                              zefd-farm.
#   ./install-deps.sh --test   that and what only the test suite takes:
#                              GoogleTest and Google Benchmark, clang with
#                              libFuzzer, POV-Ray's sample scenes
#                              (povray-examples, one of which the tests
#                              render as a template), Xvfb, xdotool,
#                              ImageMagick, x11-apps and tmux for the real
#                              window and terminal, and the daemons the farm
#                              tests start for themselves (openssh-server,
#                              slurm-wlm, munge).  ./check.sh runs this.
set -eu
packages="build-essential cmake ninja-build pkg-config libpng-dev libsdl2-dev libncurses-dev
  povray povray-includes ffmpeg xterm xfonts-base parallel rsync openssh-client"
case "${1:-}" in
  --test)
    packages="$packages libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
      povray-examples xvfb xdotool imagemagick x11-apps tmux openssh-server slurm-wlm munge" ;;
  '') ;;
  *) echo "usage: ./install-deps.sh [--test]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"
echo "installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
