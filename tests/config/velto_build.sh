#!/bin/sh
# velto-build, the animation builder of the shipped configuration, with
# real ffmpeg: it joins only the frames of the last render (range, step and
# size from the render copy's header), leaving out frames of another size
# and frames outside the range, says what it joined, and leaves a message
# for the editor when there is nothing to join.  Then, with the real
# zefd, zef3 and POV-Ray on the example: a frame that failed in the last
# render is left out although an image of an earlier render stands in its
# place.  Exit 77 (skipped) without ffmpeg.  Arguments: the velto-build
# script, the directory of zefd and zef3, the example project.
set -u
script=$(readlink -f "$1")
bin=${2:+$(readlink -f "$2")}
example=${3:+$(readlink -f "$3")}
for tool in ffmpeg ffprobe; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d /tmp/velto_build_XXXXXX)
trap '[ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cd "$work" || exit 1
fail() { echo "FAIL: $*"; echo "--- output"; cat out.txt; echo "--- errors"; cat err.txt; exit 1; }

# A one-colour PNG of the size $2 as $1.
frame() { ffmpeg -v error -f lavfi -i "color=c=red:s=$2" -frames:v 1 "$1" || exit 1; }
header() { printf 'last    30\nstart   %s\nstop    %s\nstep    %s\nwidth   %s\nheight  %s\n' "$@" > '$RENDER.ZEF'; }

# The last render: frames 2 to 10 step 2 at 32x24.  Frame 6 is left from a
# render at 64x48, frame 8 is missing, frame 10 is no image, frames 3 and
# 12 are outside the range.
header 2 10 2 32 24
for f in 0002 0003 0004 0012; do frame frame$f.png 32x24; done
frame frame0006.png 64x48
echo "cut short" > frame0010.png
sh "$script" 'frame%F%.png' DEMO.mp4 >out.txt 2>err.txt || fail "velto-build failed"
got=$(ffprobe -v error -count_frames -select_streams v:0 \
      -show_entries stream=nb_read_frames,width,height -of csv=p=0 DEMO.mp4)
[ "$got" = "32,24,2" ] || fail "DEMO.mp4 is \"$got\", not 2 frames of 32x24"
grep -q '^velto-build: joined 2 frames (frame0002.png to frame0004.png; last render: frames 2 to 10 step 2, 32x24) into DEMO.mp4$' out.txt ||
    fail "it does not say what it joined"
grep -q '^velto-build: left out: frame0006.png (64x48) frame0008.png (missing) frame0010.png (not an image)$' out.txt ||
    fail "it does not say what it left out"
[ ! -e '$velto.msg' ] || fail "a message for the editor after a good build"

# Nothing of the last render's size: no video, a message for the editor.
rm -f DEMO.mp4
header 6 6 1 32 24
sh "$script" 'frame%F%.png' DEMO.mp4 >out.txt 2>err.txt && fail "velto-build succeeded without frames"
[ ! -e DEMO.mp4 ] || fail "a video without frames"
[ "$(cat '$velto.msg')" = "Build: no frames of the last render (frames 6 to 6, 32x24) to join" ] ||
    fail "message \"$(cat '$velto.msg')\""

# A link planted under the temporary name of the message is not written
# through.
ln -s victim '$velto.msg.tmp'
sh "$script" 'frame%F%.png' DEMO.mp4 >out.txt 2>err.txt && fail "velto-build succeeded without frames"
[ ! -e victim ] || fail "the message was written through a planted link"
[ "$(cat '$velto.msg')" = "Build: no frames of the last render (frames 6 to 6, 32x24) to join" ] ||
    fail "message through a planted link \"$(cat '$velto.msg')\""

# No render copy at all.
rm -f '$RENDER.ZEF' '$velto.msg'
sh "$script" 'frame%F%.png' DEMO.mp4 >out.txt 2>err.txt && fail "velto-build succeeded without a render copy"
grep -q '^Build: no render copy' '$velto.msg' || fail "no message without a render copy"

# The last render, three frames side by side, failed at frame 2; frame 2's
# image of an earlier render stayed.  Build joins frames 1 and 3 only.
if [ -n "$bin" ] && command -v povray >/dev/null 2>&1; then
    mkdir render && cd render || exit 1
    cp "$example/demo.pov" "$example/velto.inc" "$example/velto.syn" . || exit 1
    sed -e 's/^width .*/width   32/' -e 's/^height .*/height  24/' -e 's/+w320 +h240/+w32 +h24/' \
        -e 's/^stop .*/stop    3/' "$example/demo.zef" > '$RENDER.ZEF'
    frame demo0002.png 32x24
    touch -d '1 hour ago' demo0002.png
    mkdir tools
    printf '#!/bin/sh\ncase "$*" in *demo0002*) exit 1;; esac\nexec /usr/bin/povray "$@"\n' > tools/povray
    chmod +x tools/povray
    PATH="$(pwd)/tools:$bin:$PATH" ZEFD_JOBS=3 ZEFD_PER_FRAME=1 "$bin/zefd" --no-editor demo.zef \
        zefd.exe '$RENDER.ZEF' 1 3 1 >out.txt 2>err.txt && fail "the render of frame 2 did not fail"
    sh "$script" 'demo%F%.png' DEMO.mp4 >out.txt 2>err.txt || fail "velto-build failed after the render"
    grep -q '^velto-build: joined 2 frames (demo0001.png to demo0003.png; last render: frames 1 to 3, 32x24) into DEMO.mp4$' out.txt ||
        fail "it does not join frames 1 and 3 alone"
    grep -q '^velto-build: left out: demo0002.png (left from an earlier render: the last render did not make it)$' out.txt ||
        fail "it does not say why it left frame 2 out"
    got=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
          -of csv=p=0 DEMO.mp4)
    [ "$got" = 2 ] || fail "DEMO.mp4 has $got frames, not 2"
fi
echo "velto-build passed"
