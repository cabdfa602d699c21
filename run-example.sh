#!/bin/sh
# Builds the programs, installs them into ./stage and runs the main job on the
# shipped example project: the render driver renders every frame of
# examples/demo with the frame generator and POV-Ray, then ffmpeg, as the
# animation builder, joins the frames into an mp4 video and an animated GIF.
set -eu
cd "$(dirname "$0")"
top=$(pwd)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
cmake --install build --prefix "$top/stage" >/dev/null
echo "programs installed in $top/stage/bin"

demo="$top/examples/demo"
first=1
last=$(sed -n 's/^last *\([0-9][0-9]*\).*/\1/p' "$demo/demo.zef")
cd "$demo"
rm -f demo[0-9][0-9][0-9][0-9].png demo.mp4 demo.gif

# The editor hands the render driver a copy of the project named $RENDER.ZEF
# and the argument vector: project, driver name, render copy, first, last,
# step.  Do the same by hand, with --no-editor in front: a render from a
# script has no editor to go back to, so zefd ends with its exit status
# instead of starting "velto.exe /s".  The frames render side by side (eight
# per processor); the driver's own output goes to the terminal, POV-Ray's
# long report to render.log.
cp demo.zef '$RENDER.ZEF'
echo "rendering frames $first to $last of examples/demo (POV-Ray's report in examples/demo/render.log)"
status=0
"$top/stage/bin/zefd" --no-editor demo.zef zefd.exe '$RENDER.ZEF' "$first" "$last" 1 2>render.log </dev/null || status=$?
grep -e '^execute error' render.log || true
if [ "$status" -ne 0 ]; then
  echo "the render stopped early (see above and examples/demo/render.log)" >&2
  exit 1
fi

# The animation builder step.
ffmpeg -y -loglevel error -framerate 15 -start_number "$first" -i demo%04d.png \
  -c:v libx264 -pix_fmt yuv420p -vf "scale=trunc(iw/2)*2:trunc(ih/2)*2" demo.mp4
ffmpeg -y -loglevel error -framerate 15 -start_number "$first" -i demo%04d.png \
  -vf "split[a][b];[a]palettegen[p];[b][p]paletteuse" -loop 0 demo.gif
frames=$(ls demo[0-9][0-9][0-9][0-9].png | wc -l)
echo "done: $frames frames examples/demo/demo0001.png ..., video examples/demo/demo.mp4, examples/demo/demo.gif"

# The editor's configuration for this machine (raytracer, builder, player,
# viewer, presets), written at build time by the project's own writer.
cp "$top/stage/share/velto/examples/demo/velto.cfg" "$demo/velto.cfg"

# With a display, open the example in the editor (set VELTO_NO_EDITOR=1 to
# skip this step).
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${VELTO_NO_EDITOR:-0}" != 1 ]; then
  echo "opening examples/demo/demo.zef in the editor (quit with q)"
  exec "$top/stage/bin/velto" demo.zef
fi
echo "no display: to open the example in the editor, run  cd examples/demo && ../../stage/bin/velto demo.zef"
