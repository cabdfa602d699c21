#!/bin/sh
# A single-node Slurm cluster of a test's own, in directory DIR:
#   slurm_cluster.sh start DIR PORT   starts munged, slurmctld and slurmd
#                                     with a minimal configuration in DIR
#                                     and waits until the node is idle;
#                                     prints the SLURM_CONF to use
#   slurm_cluster.sh stop DIR         stops the three daemons it started
# Exit status of start: 0 ready, 2 the daemons cannot run on this machine
# (with the reason on standard error).
set -u
what=$1
dir=$2

stop() {
  for name in slurmd slurmctld munged; do
    if [ -f "$dir/$name.pid" ]; then
      pid=$(cat "$dir/$name.pid")
      [ -n "$pid" ] && kill "$pid" 2>/dev/null
    fi
  done
  sleep 0.2
  for name in slurmd slurmctld munged; do
    if [ -f "$dir/$name.pid" ]; then
      pid=$(cat "$dir/$name.pid")
      [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
      rm -f "$dir/$name.pid"
    fi
  done
}

cannot() {
  echo "slurm cluster: $*" >&2
  stop
  exit 2
}

if [ "$what" = stop ]; then
  stop
  exit 0
fi

port=$3
for p in munged mungekey slurmctld slurmd sbatch sinfo; do
  command -v "$p" >/dev/null 2>&1 || [ -x "/usr/sbin/$p" ] || cannot "$p is not installed"
done
[ "$(id -u)" -eq 0 ] || cannot "the daemons need root here"
PATH=$PATH:/usr/sbin
host=$(hostname -s)
# The node offers at least four processors whatever this machine has (the
# tests run three tasks at once; Slurm takes the configured count as it is).
cpus=$(nproc)
[ "$cpus" -ge 4 ] || cpus=4
mkdir -p "$dir/state" "$dir/spool" "$dir/munge"
chmod 700 "$dir/munge"

mungekey -c -f -k "$dir/munge/munge.key" 2>"$dir/mungekey.err" || cannot "mungekey failed: $(cat "$dir/mungekey.err")"
munged -f --key-file="$dir/munge/munge.key" --socket="$dir/munge/munge.sock" \
  --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" --seed-file="$dir/munge/seed" \
  2>"$dir/munged.err" || cannot "munged does not start: $(cat "$dir/munged.err")"

cat > "$dir/slurm.conf" <<EOF
ClusterName=veltotest
SlurmctldHost=$host
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge/munge.sock
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
ReturnToService=2
# As a site that does not queue a batch job again after its node failed
# unless the job asks for it.
JobRequeue=0
MpiDefault=none
SlurmdParameters=config_overrides
NodeName=$host CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$dir/slurm.conf"
slurmctld -i 2>"$dir/slurmctld.err" || cannot "slurmctld does not start: $(cat "$dir/slurmctld.err")"
slurmd 2>"$dir/slurmd.err" || cannot "slurmd does not start: $(cat "$dir/slurmd.err")"

i=0
while [ $i -lt 150 ]; do
  state=$(sinfo -h -N -o %t 2>/dev/null | head -n 1)
  case "$state" in
    idle*) echo "$SLURM_CONF"; exit 0 ;;
  esac
  sleep 0.2
  i=$((i + 1))
done
cannot "the node did not become idle (state \"$state\"): $(tail -n 3 "$dir/slurmd.log" 2>/dev/null)"
