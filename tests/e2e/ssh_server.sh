#!/bin/sh
# An ssh server of a test's own on this machine, in directory DIR:
#   ssh_server.sh start DIR PORT [HOSTS]
#                                  makes host and user keys, starts sshd on
#                                  127.0.0.1:PORT accepting only that user
#                                  key, and waits until a login works;
#                                  writes DIR/ssh_config, in which the
#                                  hosts HOSTS (default "hosta hostb") all
#                                  reach it (each through one shared
#                                  connection)
#   ssh_server.sh stop DIR         ends those connections and that sshd, as
#                                  a machine that goes down
# Exit status of start: 0 ready, 2 the server cannot run on this machine
# (with the reason on standard error).
set -u
what=$1
dir=$2

stop() {
  # The listener first, so that no new connection comes in, then the
  # server's processes of the connections it has taken (a connection that
  # was being set up while the machine went down would otherwise live on
  # as a shared master connection and keep the machine answering), then
  # this side's master connections.
  if [ -f "$dir/sshd.pid" ]; then
    pid=$(cat "$dir/sshd.pid")
    if [ -n "$pid" ]; then
      kill -STOP "$pid" 2>/dev/null
      children=$(pgrep -P "$pid" 2>/dev/null)
      kill "$pid" 2>/dev/null
      kill -CONT "$pid" 2>/dev/null
      [ -n "$children" ] && kill $children 2>/dev/null
    fi
    rm -f "$dir/sshd.pid"
  fi
  if [ -f "$dir/ssh_config" ]; then
    for host in $(cat "$dir/hosts" 2>/dev/null || echo hosta hostb); do
      ssh -F "$dir/ssh_config" -O exit "$host" 2>/dev/null
    done
  fi
}

cannot() {
  echo "ssh server: $*" >&2
  stop
  exit 2
}

if [ "$what" = stop ]; then
  stop
  exit 0
fi

port=$3
hosts=${4:-hosta hostb}
[ -x /usr/sbin/sshd ] || cannot "sshd is not installed"
command -v ssh-keygen >/dev/null 2>&1 || cannot "ssh-keygen is not installed"
[ "$(id -u)" -eq 0 ] || cannot "sshd needs root here (its privilege separation)"
# The directory the packaged service would make at its start.
mkdir -p /run/sshd 2>/dev/null || cannot "no /run/sshd"
chmod 700 "$dir"
ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key" || cannot "no host key"
ssh-keygen -q -t ed25519 -N '' -f "$dir/user_key" || cannot "no user key"
cp "$dir/user_key.pub" "$dir/authorized_keys"

cat > "$dir/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile $dir/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PermitRootLogin prohibit-password
EOF
echo "$hosts" > "$dir/hosts"
cat > "$dir/ssh_config" <<EOF
Host $hosts
  HostName 127.0.0.1
  Port $port
  IdentityFile $dir/user_key
  IdentitiesOnly yes
  StrictHostKeyChecking no
  UserKnownHostsFile /dev/null
  BatchMode yes
  LogLevel ERROR
  ConnectTimeout 10
  ControlMaster auto
  ControlPath $dir/master-%h
  ControlPersist 60
EOF

/usr/sbin/sshd -f "$dir/sshd_config" -E "$dir/sshd.log" || cannot "sshd does not start: $(tail -n 3 "$dir/sshd.log")"
i=0
while [ $i -lt 50 ]; do
  ssh -F "$dir/ssh_config" "${hosts%% *}" true 2>"$dir/login.err" && exit 0
  sleep 0.1
  i=$((i + 1))
done
cannot "no login through it: $(cat "$dir/login.err") $(tail -n 3 "$dir/sshd.log")"
