#!/bin/sh
# zefd-farm: renders a frame range of a project on other machines through
# existing engines, run in the project directory.
#
#   zefd-farm parallel [-S LOGINS] [-j N] [-f FILE]... [--skip-done] ANIMATION FIRST LAST STEP
#     GNU parallel, on this machine or (with -S, as parallel's --sshlogin)
#     on other machines over ssh.  The frame generator makes every frame's
#     scene and batch file here; each job sends them, and the files of the
#     project the scene names (include files, images; each -f FILE too),
#     to its machine, runs the batch file there (only POV-Ray is needed on
#     it) and brings the image back.  An image is moved into the project
#     directory (a rename) only when its job succeeded.  The first failure
#     of a frame stops the starting of further frames; a frame whose
#     machine died or cannot be reached goes to another machine, and the
#     end names the machines dropped.
#
#   zefd-farm slurm [--submit] [--skip-done] [--chunk N] [--sbatch OPTION]... ANIMATION FIRST LAST STEP
#     Slurm, on a cluster whose nodes share this directory: writes the job
#     script zefd-array.sh, a job array with --array=FIRST-LAST:STEP whose
#     every task renders its frame with zefd in a job directory of its own;
#     with --chunk N every task renders N frames of the range with zefd
#     (in chunks of POV-Ray's own animation loop where that applies).  A
#     task whose node fails is queued again (--requeue).  --submit hands
#     it to sbatch.  Task logs go to zefd-logs/.
#
# ANIMATION is copied to the render copy $RENDER.ZEF unless it is that file.
# Exit status: 0 done, 1 a frame failed or the arguments are wrong.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# The project directory as it is named, a line end at its end included.
project=$(pwd; echo x)
project=${project%?x}
nl='
'

usage() {
  sed -n '4,27p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 1
}

fail() {
  echo "zefd-farm: $*" >&2
  exit 1
}

# A program next to this script, else from PATH.
program() {
  if [ -x "$here/$1" ]; then echo "$here/$1"; else command -v "$1" || fail "$1 not found"; fi
}

number() {
  case "$1" in
    ''|*[!0-9]*) fail "\"$1\" is not a frame number" ;;
  esac
}

# Prints $1 as one word for the shell, in single quotes.
quote() {
  printf "'"
  printf '%s' "$1" | sed "s/'/'\\\\''/g"
  printf "'"
}

# One render of a project at a time, as zefd does: the lock on .zefd_lock,
# held through file descriptor 9 while this script runs (the programs it
# starts do not get it).  $1 describes this render for one refused.
lock_project() {
  tries=0
  while :; do
    [ ! -L .zefd_lock ] || rm -f .zefd_lock
    exec 9>>.zefd_lock
    held=0
    flock -n -x -E 75 9 || held=$?
    if [ "$held" -eq 75 ]; then
      fail "another render of this project is running ($(head -n 1 .zefd_lock)) -- nothing rendered"
    elif [ "$held" -ne 0 ]; then
      echo "zefd-farm: the project cannot be locked here: another render of it at the same time would mix its frames with this one's" >&2
      return 0
    fi
    # A render that ended may have removed the file between the open and
    # the lock: then the lock is taken again on the new one.
    [ "$(stat -L -c %d:%i /proc/$$/fd/9)" != "$(stat -c %d:%i .zefd_lock 2>/dev/null)" ] || break
    exec 9>&-
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "the project cannot be locked"
  done
  printf '%s\n' "$1" > .zefd_lock
  locked=1
}

unlock_project() {
  if [ "${locked:-0}" -eq 1 ]; then
    rm -f .zefd_lock
    exec 9>&-
    locked=0
  fi
}

# Writes standard input into the file $1 through a new file beside it,
# renamed into place: a link planted under the name is replaced, never
# followed, and the file never stands half written.
write_file() {
  tmp=$(mktemp ".zefd_$$_new.XXXXXX") || fail "cannot write $1"
  if cat > "$tmp" && chmod "${2:-644}" "$tmp" && mv -f -T "$tmp" "$1"; then
    return 0
  fi
  rm -f "$tmp"
  fail "cannot write $1"
}

# Makes $RENDER.ZEF from the animation file $1.
render_copy() {
  [ -f "$1" ] || fail "no animation file $1"
  lower=$(printf '%s' "$1" | tr 'A-Z' 'a-z')
  [ "$lower" = '$render.zef' ] || write_file '$RENDER.ZEF' < "$1"
}

# The image named by the raytracer's output option in batch file $1.
image_of() {
  tr ' \t' '\n\n' < "$1" | sed -n -e 's/^[+-][oO]\(..*\)$/\1/p' -e 's/^[Oo]utput_[Ff]ile_[Nn]ame=\(..*\)$/\1/p' | tail -n 1
}

# Whether $1 names a file of the project that a frame may need: a path
# inside the project (not absolute, not through ".."), no file of zefd's
# or the frame generator's own.
project_file() {
  case "$1" in
    ''|/*|..|../*|*/../*|*/..|.zefd_*|tmp_rndr*|'$TMP_BAT'*|'$tmp_bat'*) return 1 ;;
  esac
  [ -f "$1" ]
}

# The project files the frames need beyond their scene and batch file,
# one a line: each name in double quotes in the scene $1 (an include file,
# an image map, a file it reads), and in each text file found so, and each
# word of the batch file $2 (an ini file), that is a file of the project.
needed_files() {
  found=""
  todo=$(grep -a -o '"[^"]*"' "$1" | sed 's/^"//; s/"$//' || true)
  words=$(tr ' \t' '\n\n' < "$2" | sed -e 'p' -e 's/^[+-].//p' -e 's/^[^=]*=//p')
  todo="$todo$nl$words"
  while [ -n "$todo" ]; do
    next=""
    while IFS= read -r name; do
      name=${name#./}
      project_file "$name" || continue
      case "$nl$found$nl" in *"$nl$name$nl"*) continue ;; esac
      found="$found$nl$name"
      if grep -I -q . "$name" 2>/dev/null; then
        next="$next$nl$(grep -a -o '"[^"]*"' "$name" | sed 's/^"//; s/"$//' || true)"
      fi
    done <<EOF
$todo
EOF
    todo=$next
  done
  printf '%s\n' "$found" | sed '/^$/d'
}

# The hosts of a --sshlogin list, one a line (":" is this machine).
login_hosts() {
  printf '%s\n' "$1" | tr ',' '\n' | sed -e 's|^[0-9]*/||' -e '/^$/d' -e '/^:$/d'
}

# The hosts of the --sshlogin list $1 that answer a login, one a line.
answering_hosts() {
  parallel --filter-hosts --nonall --tag -S "$1" echo up 2>/dev/null 9>&- | cut -f 1 || true
}

# The --sshlogin list $1 without the machines that do not answer (said so).
reachable_logins() {
  alive=$(answering_hosts "$1")
  kept=""
  set -f
  old_ifs=$IFS
  IFS=,
  for login in $1; do
    host=$(printf '%s\n' "$login" | sed 's|^[0-9]*/||')
    case "$nl$alive$nl" in
      *"$nl$host$nl"*) kept="$kept${kept:+,}$login" ;;
      *) [ "$host" = : ] && kept="$kept${kept:+,}$login" || echo "zefd-farm: machine $host does not answer: left out" >&2 ;;
    esac
  done
  IFS=$old_ifs
  set +f
  printf '%s\n' "$kept"
}

# One run of GNU parallel over the frames of list $1 ("FRAME IMAGE" lines),
# its job log in $2: each job's frame directory goes over, the batch file
# runs there, the image and the log come back.
parallel_pass() {
  set -- --colsep ' ' -a "$1" --halt soon,fail=1 --joblog "$2"
  [ -n "$jobs" ] && set -- "$@" -j "$jobs"
  if [ -n "$logins" ]; then
    hosts=$(login_hosts "$logins" | wc -l)
    [ "$hosts" -ge 2 ] || hosts=2
    set -- "$@" -S "$logins" --retries "$hosts" --workdir ... --tf "$farm/{1}" \
      --return "$farm/{1}/{2}" --return "$farm/{1}/raytracer.log" --cleanup
    while IFS= read -r x; do set -- "$@" --tf "$x"; done < "$farm/needed"
  fi
  parallel "$@" "cd $farm/{1} && {$links sh ./'\$TMP_BAT.BAT' > raytracer.log 2>&1; }" 9>&-
}

# The exit value and signal of the job of line $1 of the list in job log
# $2 ("0 0": it ended well), its last try; nothing when it did not run.
job_end() {
  awk -v s="$1" 'NR > 1 && $1 == s { print $7, $8 }' "$2" | tail -n 1
}

# The lines of list $1 whose job in job log $2 ended well but whose image
# is not in the frame's directory.
lost_frames() {
  seq=0
  while read -r f image; do
    seq=$((seq + 1))
    line=$(job_end "$seq" "$2")
    [ "$line" = "0 0" ] && [ ! -f "$farm/$f/$image" ] && printf '%s %s\n' "$f" "$image"
  done < "$1"
  return 0
}

# Job log $3 of list $1 with the lines of the frames of list $2 replaced
# by theirs in job log $4, whose Seq counts the lines of $2: renumbered as
# lines of $1.
lost_joblog() {
  awk -v list="$1" -v lost="$2" -v again="$4" '
    BEGIN {
      FS = OFS = "\t"
      n = 0
      while ((getline l < list) > 0) { n++; split(l, w, " "); seq_of[w[1]] = n }
      m = 0
      while ((getline l < lost) > 0) { m++; split(l, w, " "); to[m] = seq_of[w[1]]; redo[seq_of[w[1]]] = 1 }
    }
    NR == 1 || !($1 in redo) { print }
    END {
      FS = "\t"
      getline l < again
      while ((getline l < again) > 0) { k = split(l, w, "\t"); w[1] = to[w[1]]; s = w[1]; for (i = 2; i <= k; i++) s = s "\t" w[i]; print s }
    }
  ' "$3"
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
      -f) extra="$extra$nl$2"; shift 2 ;;
      --skip-done) skip=1; shift ;;
      *) usage ;;
    esac
  done
  [ $# -eq 4 ] || usage
  number "$2"; number "$3"; number "$4"
  [ "$4" -ge 1 ] || fail "frame step $4 is below 1"
  [ -z "$jobs" ] || number "$jobs"
  command -v parallel >/dev/null || fail "GNU parallel not found"
  zef3=$(program zef3)
  lock_project "zefd-farm parallel, process $$, frames $2 to $3 step $4, since $(date '+%Y-%m-%d %H:%M:%S')"
  farm=".zefd_farm_$$"
  trap 'rm -rf "$farm"; unlock_project' EXIT
  render_copy "$1"
  step=$4

  mkdir "$farm"
  : > "$farm/list"
  # One run of the frame generator writes every frame's scene and batch
  # file under its numbered name, in a directory of its own that links the
  # project's files; each frame's pair then goes to the frame's job
  # directory under the names its command uses.
  mkdir "$farm/gen"
  for x in * .[!.]*; do
    case "$x" in .zefd_*|tmp_rndr*|'$TMP_BAT'*|'$tmp_bat'*|'.[!.]*'|'*') continue ;; esac
    ln -s "$project/$x" "$farm/gen/$x"
  done
  if ! (cd "$farm/gen" && "$zef3" --range '$RENDER.ZEF' "$2" "$3" "$step") > "$farm/zef3.log" 2>&1 9>&-; then
    zef3_failed=1
  else
    zef3_failed=0
  fi
  first_scene="" first_batch=""
  f=$2
  while [ "$f" -le "$3" ]; do
    n=$(printf %04d "$f")
    batch="$farm/gen/\$TMP_BAT$n.BAT"
    if [ ! -f "$batch" ]; then
      cat "$farm/zef3.log"
      fail "frame $f: the frame generator wrote no batch file"
    fi
    image=$(image_of "$batch")
    [ -n "$image" ] || fail "frame $f: the raytracer command names no output image (+o)"
    if [ "$skip" -eq 1 ] && [ -e "$image" ]; then
      echo "zefd-farm: frame $f: $image exists -- skipped"
    else
      mkdir "$farm/$f"
      mv "$batch" "$farm/$f/\$TMP_BAT.BAT"
      for x in "$farm/gen/tmp_rndr$n".*; do
        [ -f "$x" ] || continue
        mv "$x" "$farm/$f/tmp_rndr.${x##*/tmp_rndr$n.}"
        [ -n "$first_scene" ] || first_scene="$farm/$f/tmp_rndr.${x##*/tmp_rndr$n.}"
      done
      [ -n "$first_batch" ] || first_batch="$farm/$f/\$TMP_BAT.BAT"
      echo "$f $image" >> "$farm/list"
    fi
    f=$((f + step))
  done
  [ "$zef3_failed" -eq 0 ] || { cat "$farm/zef3.log"; fail "the frame generator failed"; }
  [ -s "$farm/list" ] || { echo "zefd-farm: nothing to render"; exit 0; }

  # What the frames need of the project goes with every job: found in the
  # first frame's scene and batch file, and the files named with -f.
  if [ -n "$first_scene" ]; then
    needed_files "$first_scene" "$first_batch" > "$farm/needed"
  else
    : > "$farm/needed"
  fi
  printf '%s\n' "$extra" | sed '/^$/d' >> "$farm/needed"
  links=""
  while IFS= read -r x; do
    q=$(quote "$x")
    case "$x" in
      */*) links="$links mkdir -p $(quote "${x%/*}") 2>/dev/null;" ;;
    esac
    links="$links ln -s \"\$OLDPWD\"/$q $q 2>/dev/null;"
  done < "$farm/needed"

  if [ -n "$logins" ]; then
    # A machine that does not answer at the start is left out; a frame
    # whose machine dies or cannot be reached is tried on another one.
    logins=$(reachable_logins "$logins")
    [ -n "$logins" ] || fail "no machine of the -S list answers -- nothing rendered"
  fi
  started_logins=$logins
  # The render threads a job may take (+WT$ZEFD_THREADS in the command):
  # this machine's processors over the jobs at once.
  cpus=$(nproc 2>/dev/null || echo 1)
  share=$((cpus / ${jobs:-$cpus}))
  [ "$share" -ge 1 ] || share=1
  export ZEFD_THREADS=$share zefd_threads=$share
  status=0
  parallel_pass "$farm/list" "$farm/joblog" || status=$?
  # A machine that dies after its frame rendered but before the image came
  # back leaves the frame done in the job log with no image: such frames
  # go again to the machines that still answer, a pass for each machine.
  pass=1
  while [ -n "$logins" ] && [ "$status" -eq 0 ] && [ "$pass" -le "$(login_hosts "$logins" | wc -l)" ]; do
    lost_frames "$farm/list" "$farm/joblog" > "$farm/lost"
    [ -s "$farm/lost" ] || break
    logins=$(reachable_logins "$logins")
    [ -n "$logins" ] || break
    while read -r f image; do
      echo "zefd-farm: frame $f: its image did not come back from its machine; rendering it again" >&2
    done < "$farm/lost"
    mv -f "$farm/joblog" "$farm/joblog.$pass"
    parallel_pass "$farm/lost" "$farm/joblog.again" || status=$?
    # The job log keeps the frames' lines by their line in the full list.
    lost_joblog "$farm/list" "$farm/lost" "$farm/joblog.$pass" "$farm/joblog.again" > "$farm/joblog"
    pass=$((pass + 1))
  done

  # Move the images of the jobs that succeeded; report the others.  The
  # job log's Seq is the line of the frame in the list.
  failed=0
  seq=0
  while read -r f image; do
    seq=$((seq + 1))
    line=$(job_end "$seq" "$farm/joblog")
    if [ "$line" = "0 0" ] && [ -f "$farm/$f/$image" ] && mv -f -T "$farm/$f/$image" "$image"; then
      echo "zefd-farm: frame $f: $image"
    elif [ -n "$line" ]; then
      [ -f "$farm/$f/raytracer.log" ] && tail -n 5 "$farm/$f/raytracer.log" >&2
      echo "zefd-farm: frame $f failed (exit status and signal: $line)" >&2
      failed=1
    else
      failed=1
    fi
  done < "$farm/list"
  # The machines that no longer answer were dropped on the way.
  if [ -n "$started_logins" ]; then
    alive=$(answering_hosts "$started_logins")
    login_hosts "$started_logins" | while IFS= read -r host; do
      case "$nl$alive$nl" in
        *"$nl$host$nl"*) ;;
        *) echo "zefd-farm: machine $host was dropped: it no longer answers; its frames were rendered on the others" >&2 ;;
      esac
    done
  fi
  [ "$failed" -eq 0 ] && [ "$status" -eq 0 ] || fail "not every frame was rendered; run again with --skip-done to resume"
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
      --sbatch)
        case "$2" in *"$nl"*) fail "an sbatch option holds a line end" ;; esac
        options="$options#SBATCH $2$nl"; shift 2 ;;
      *) usage ;;
    esac
  done
  [ $# -eq 4 ] || usage
  number "$2"; number "$3"; number "$4"
  [ "$4" -ge 1 ] || fail "frame step $4 is below 1"
  [ "$chunk" -ge 1 ] || fail "a chunk of $chunk frames"
  zefd=$(program zefd)
  # The render copy is not written under a render of the project that runs.
  lock_project "zefd-farm slurm, process $$, writing the job script"
  trap 'unlock_project' EXIT
  render_copy "$1"
  mkdir -p zefd-logs
  # The script gets every name as a quoted word; a directive can take the
  # directory only when it holds nothing a directive line would take apart.
  chdir=""
  case "$project" in
    *[!A-Za-z0-9._/+,@:=-]*) ;;
    *) chdir="#SBATCH --chdir=$project$nl" ;;
  esac
  qdir=$(quote "$project")
  qzefd=$(quote "$zefd")
  qzef=$(quote "$1")
  # A task queued again after its node failed says so in its log.
  restart='[ "${SLURM_RESTART_COUNT:-0}" -eq 0 ] || echo "zefd-farm: task $SLURM_ARRAY_TASK_ID started again (restart $SLURM_RESTART_COUNT) after its node was lost"'
  if [ "$chunk" -gt 1 ]; then
    frames=0
    [ "$3" -lt "$2" ] || frames=$((($3 - $2) / $4 + 1))
    tasks=$(((frames + chunk - 1) / chunk))
    [ "$tasks" -ge 1 ] || fail "no frames from $2 to $3"
    write_file zefd-array.sh 755 <<EOF
#!/bin/sh
#SBATCH --job-name=zefd
#SBATCH --array=0-$((tasks - 1))
${chdir}#SBATCH --output=zefd-logs/chunk-%a.log
#SBATCH --requeue
$options# Every task renders $chunk frames of the range (the last one what is
# left) with zefd, in job directories of its own, and moves each finished
# image into the project directory.
cd $qdir || exit 1
$restart
a=\$(($2 + SLURM_ARRAY_TASK_ID * $chunk * $4))
b=\$((a + ($chunk - 1) * $4))
[ "\$b" -le $3 ] || b=$3
exec $qzefd --no-editor --job-dir $skip$qzef zefd.exe '\$RENDER.ZEF' "\$a" "\$b" $4
EOF
    echo "zefd-farm: wrote zefd-array.sh (frames $2 to $3 step $4, $tasks tasks of up to $chunk frames)"
  else
    write_file zefd-array.sh 755 <<EOF
#!/bin/sh
#SBATCH --job-name=zefd
#SBATCH --array=$2-$3:$4
${chdir}#SBATCH --output=zefd-logs/frame-%a.log
#SBATCH --requeue
$options# Every task renders its own frame in a job directory of its own and
# moves the finished image into the project directory.
cd $qdir || exit 1
$restart
exec $qzefd --no-editor --job-dir $skip$qzef zefd.exe '\$RENDER.ZEF' "\$SLURM_ARRAY_TASK_ID" "\$SLURM_ARRAY_TASK_ID" 1
EOF
    echo "zefd-farm: wrote zefd-array.sh (frames $2 to $3 step $4)"
  fi
  unlock_project
  if [ "$submit" -eq 1 ]; then
    command -v sbatch >/dev/null || fail "sbatch not found"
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
