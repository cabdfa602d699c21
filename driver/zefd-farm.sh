#!/bin/sh
# zefd-farm: renders a frame range of a project on other machines through
# existing engines, run in the project directory.
#
#   zefd-farm parallel [-S LOGINS] [-j N] [-f FILE]... [--skip-done] ANIMATION FIRST LAST STEP
#     GNU parallel, on this machine or (with -S, as parallel's --sshlogin)
#     on other machines over ssh.  The frame generator makes every frame's
#     scene and batch file here; each job sends them (and each -f FILE, for
#     include files or textures) to its machine, runs the batch file there
#     (only POV-Ray is needed on it) and brings the image back.  An image
#     is moved into the project directory (a rename) only when its job
#     succeeded.  The first failure stops the starting of further frames.
#
#   zefd-farm slurm [--submit] [--skip-done] [--chunk N] [--sbatch OPTION]... ANIMATION FIRST LAST STEP
#     Slurm, on a cluster whose nodes share this directory: writes the job
#     script zefd-array.sh, a job array with --array=FIRST-LAST:STEP whose
#     every task renders its frame with zefd in a job directory of its own;
#     with --chunk N every task renders N frames of the range with zefd
#     (in chunks of POV-Ray's own animation loop where that applies).
#     --submit hands it to sbatch.  Task logs go to zefd-logs/.
#
# ANIMATION is copied to the render copy $RENDER.ZEF unless it is that file.
# Exit status: 0 done, 1 a frame failed or the arguments are wrong.
set -eu

here=$(cd "$(dirname "$0")" && pwd)

usage() {
  sed -n '4,22p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 1
}

# A program next to this script, else from PATH.
program() {
  if [ -x "$here/$1" ]; then echo "$here/$1"; else command -v "$1" || { echo "zefd-farm: $1 not found" >&2; exit 1; }; fi
}

number() {
  case "$1" in
    ''|*[!0-9]*) echo "zefd-farm: \"$1\" is not a frame number" >&2; exit 1 ;;
  esac
}

# Makes $RENDER.ZEF from the animation file $1.
render_copy() {
  [ -f "$1" ] || { echo "zefd-farm: no animation file $1" >&2; exit 1; }
  lower=$(printf '%s' "$1" | tr 'A-Z' 'a-z')
  [ "$lower" = '$render.zef' ] || cp "$1" '$RENDER.ZEF'
}

# The image named by the raytracer's output option in batch file $1.
image_of() {
  tr ' \t' '\n\n' < "$1" | sed -n -e 's/^[+-][oO]\(..*\)$/\1/p' -e 's/^[Oo]utput_[Ff]ile_[Nn]ame=\(..*\)$/\1/p' | tail -n 1
}

farm_parallel() {
  logins=""
  jobs=""
  extra=""
  skip=0
  while [ $# -gt 4 ]; do
    case "$1" in
      -S) logins="$2"; shift 2 ;;
      -j) jobs="$2"; shift 2 ;;
      -f) extra="$extra $2"; shift 2 ;;
      --skip-done) skip=1; shift ;;
      *) usage ;;
    esac
  done
  [ $# -eq 4 ] || usage
  number "$2"; number "$3"; number "$4"
  [ "$4" -ge 1 ] || { echo "zefd-farm: frame step $4 is below 1" >&2; exit 1; }
  command -v parallel >/dev/null || { echo "zefd-farm: GNU parallel not found" >&2; exit 1; }
  zef3=$(program zef3)
  render_copy "$1"
  step=$4

  farm=".zefd_farm_$$"
  mkdir "$farm"
  trap 'rm -rf "$farm"' EXIT
  : > "$farm/list"
  # One run of the frame generator writes every frame's scene and batch
  # file under its numbered name, in a directory of its own that links the
  # project's files; each frame's pair then goes to the frame's job
  # directory under the names its command uses.
  mkdir "$farm/gen"
  for x in * .[!.]*; do
    case "$x" in .zefd_*|tmp_rndr*|'$TMP_BAT'*|'$tmp_bat'*|'.[!.]*'|'*') continue ;; esac
    ln -s "$(pwd)/$x" "$farm/gen/$x"
  done
  if ! (cd "$farm/gen" && "$zef3" --range '$RENDER.ZEF' "$2" "$3" "$step") > "$farm/zef3.log" 2>&1; then
    zef3_failed=1
  else
    zef3_failed=0
  fi
  f=$2
  while [ "$f" -le "$3" ]; do
    n=$(printf %04d "$f")
    batch="$farm/gen/\$TMP_BAT$n.BAT"
    if [ ! -f "$batch" ]; then
      cat "$farm/zef3.log"
      echo "zefd-farm: frame $f: the frame generator wrote no batch file" >&2
      exit 1
    fi
    image=$(image_of "$batch")
    [ -n "$image" ] || { echo "zefd-farm: frame $f: the raytracer command names no output image (+o)" >&2; exit 1; }
    if [ "$skip" -eq 1 ] && [ -e "$image" ]; then
      echo "zefd-farm: frame $f: $image exists -- skipped"
    else
      mkdir "$farm/$f"
      mv "$batch" "$farm/$f/\$TMP_BAT.BAT"
      for x in "$farm/gen/tmp_rndr$n".*; do
        [ -f "$x" ] && mv "$x" "$farm/$f/tmp_rndr.${x##*/tmp_rndr$n.}"
      done
      echo "$f $image" >> "$farm/list"
    fi
    f=$((f + step))
  done
  [ "$zef3_failed" -eq 0 ] || { cat "$farm/zef3.log"; echo "zefd-farm: the frame generator failed" >&2; exit 1; }
  [ -s "$farm/list" ] || { echo "zefd-farm: nothing to render"; exit 0; }

  # Each job: its frame's directory goes over, the batch file runs there,
  # the image and the log come back.
  set -- --colsep ' ' -a "$farm/list" --halt soon,fail=1 --joblog "$farm/joblog"
  [ -n "$jobs" ] && set -- "$@" -j "$jobs"
  if [ -n "$logins" ]; then
    set -- "$@" -S "$logins" --workdir ... --tf "$farm/{1}" --return "$farm/{1}/{2}" --return "$farm/{1}/raytracer.log" --cleanup
    for x in $extra; do set -- "$@" --tf "$x"; done
  fi
  # The render threads a job may take (+WT$ZEFD_THREADS in the command):
  # this machine's processors over the jobs at once.
  cpus=$(nproc 2>/dev/null || echo 1)
  share=$((cpus / ${jobs:-$cpus}))
  [ "$share" -ge 1 ] || share=1
  export ZEFD_THREADS=$share zefd_threads=$share
  status=0
  parallel "$@" "cd $farm/{1} && { for x in $extra; do ln -s \"\$OLDPWD/\$x\" . 2>/dev/null || true; done; sh ./'\$TMP_BAT.BAT' > raytracer.log 2>&1; }" || status=$?

  # Move the images of the jobs that succeeded; report the others.
  failed=0
  while read -r f image; do
    line=$(awk -v d="$farm/$f " 'NR > 1 && index($0, d) { print $7, $8 }' "$farm/joblog" | tail -n 1)
    if [ "$line" = "0 0" ] && [ -f "$farm/$f/$image" ]; then
      mv "$farm/$f/$image" "$image"
      echo "zefd-farm: frame $f: $image"
    elif [ -n "$line" ]; then
      [ -f "$farm/$f/raytracer.log" ] && tail -n 5 "$farm/$f/raytracer.log" >&2
      echo "zefd-farm: frame $f failed (exit status and signal: $line)" >&2
      failed=1
    else
      failed=1
    fi
  done < "$farm/list"
  [ "$failed" -eq 0 ] && [ "$status" -eq 0 ] || { echo "zefd-farm: not every frame was rendered; run again with --skip-done to resume" >&2; exit 1; }
}

farm_slurm() {
  submit=0
  skip=""
  options=""
  chunk=1
  while [ $# -gt 4 ]; do
    case "$1" in
      --submit) submit=1; shift ;;
      --chunk) number "$2"; chunk=$2; shift 2 ;;
      --skip-done) skip="--skip-done "; shift ;;
      --sbatch) options="$options#SBATCH $2
"; shift 2 ;;
      *) usage ;;
    esac
  done
  [ $# -eq 4 ] || usage
  number "$2"; number "$3"; number "$4"
  [ "$4" -ge 1 ] || { echo "zefd-farm: frame step $4 is below 1" >&2; exit 1; }
  [ "$chunk" -ge 1 ] || { echo "zefd-farm: a chunk of $chunk frames" >&2; exit 1; }
  zefd=$(program zefd)
  render_copy "$1"
  mkdir -p zefd-logs
  if [ "$chunk" -gt 1 ]; then
    frames=0
    [ "$3" -lt "$2" ] || frames=$((($3 - $2) / $4 + 1))
    tasks=$(((frames + chunk - 1) / chunk))
    [ "$tasks" -ge 1 ] || { echo "zefd-farm: no frames from $2 to $3" >&2; exit 1; }
    cat > zefd-array.sh <<EOF
#!/bin/sh
#SBATCH --job-name=zefd
#SBATCH --array=0-$((tasks - 1))
#SBATCH --chdir=$(pwd)
#SBATCH --output=zefd-logs/chunk-%a.log
$options# Every task renders $chunk frames of the range (the last one what is
# left) with zefd, in job directories of its own, and moves each finished
# image into the project directory.
a=\$(($2 + SLURM_ARRAY_TASK_ID * $chunk * $4))
b=\$((a + ($chunk - 1) * $4))
[ "\$b" -le $3 ] || b=$3
exec "$zefd" --no-editor --job-dir $skip"$1" zefd.exe '\$RENDER.ZEF' "\$a" "\$b" $4
EOF
    chmod +x zefd-array.sh
    echo "zefd-farm: wrote zefd-array.sh (frames $2 to $3 step $4, $tasks tasks of up to $chunk frames)"
  else
    cat > zefd-array.sh <<EOF
#!/bin/sh
#SBATCH --job-name=zefd
#SBATCH --array=$2-$3:$4
#SBATCH --chdir=$(pwd)
#SBATCH --output=zefd-logs/frame-%a.log
$options# Every task renders its own frame in a job directory of its own and
# moves the finished image into the project directory.
exec "$zefd" --no-editor --job-dir $skip"$1" zefd.exe '\$RENDER.ZEF' "\$SLURM_ARRAY_TASK_ID" "\$SLURM_ARRAY_TASK_ID" 1
EOF
    chmod +x zefd-array.sh
    echo "zefd-farm: wrote zefd-array.sh (frames $2 to $3 step $4)"
  fi
  if [ "$submit" -eq 1 ]; then
    command -v sbatch >/dev/null || { echo "zefd-farm: sbatch not found" >&2; exit 1; }
    sbatch zefd-array.sh
  fi
}

[ $# -ge 1 ] || usage
mode=$1
shift
case "$mode" in
  parallel) farm_parallel "$@" ;;
  slurm) farm_slurm "$@" ;;
  *) usage ;;
esac
