#!/bin/sh
# Installs the Debian packages the system needs to build, test and render:
# POV-Ray with its standard include files and fonts (povray-includes, which
# templates may use) and its sample scenes (povray-examples, one of which
# the tests render as a template); xterm, in which the editor opens the help
# viewer, with its fixed fonts (xfonts-base: without it line-drawing
# characters do not show in a UTF-8 locale).
set -eu
packages="build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libsdl2-dev libncurses-dev
  povray povray-includes povray-examples ffmpeg xvfb xdotool imagemagick x11-apps tmux parallel rsync openssh-server xterm xfonts-base slurm-wlm munge"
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
