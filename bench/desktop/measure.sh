# Shared pieces of the desktop measurements (compare_peer.sh, fullscreen.sh): virtual X servers with a window
# manager, and what a process tree has used. Sourced, not run; the sourcing script sets $work (a scratch folder).

# Starts a virtual X server of WIDTHxHEIGHT ($1) with openbox on it; prints "DISPLAY XSERVER_PID WM_PID". The
# caller stops both pids. A screen of its own per call: several can run at once.
start_screen() {
  local size=$1 slot=$RANDOM display xpid wm
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$work/display-$slot" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 1 100); do [ -s "$work/display-$slot" ] && break; sleep 0.05; done
  display=":$(head -n 1 "$work/display-$slot")"
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  echo "$display $xpid $wm"
}

# The servers a measurement starts (their pids added to $started) are stopped, and the scratch folder removed,
# when it ends.
started=()
stop_started() {
  local p
  for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

ticks_per_second=$(getconf CLK_TCK)

# The process and every process below it.
tree() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 } END {
      found[root] = 1; grew = 1
      while (grew) { grew = 0; for (p in parent) if (!(p in found) && (parent[p] in found)) { found[p] = 1; grew = 1 } }
      for (p in found) print p }'
}
# utime + stime of the processes, in clock ticks (the command name may hold spaces: fields count from its end).
cpu_ticks() {
  local total=0 p line rest
  for p in "$@"; do
    line=$(cat "/proc/$p/stat" 2>/dev/null) || continue
    rest=${line##*) }
    read -r -a f <<<"$rest"
    total=$(( total + f[11] + f[12] ))
  done
  echo "$total"
}
# Context switches the processes asked for (each is a wait that ended: a wake-up).
wakes() {
  local total=0 p n
  for p in "$@"; do
    for n in $(awk '/^voluntary_ctxt_switches/ { print $2 }' /proc/"$p"/task/*/status 2>/dev/null); do
      total=$(( total + n ))
    done
  done
  echo "$total"
}
peak_kb() {
  local total=0 p n
  for p in "$@"; do
    n=$(awk '/^VmHWM/ { print $2 }' "/proc/$p/status" 2>/dev/null || true)
    total=$(( total + ${n:-0} ))
  done
  echo "$total"
}

# The programs are started by first_frame.py, which leaves them to whoever adopts them: an ended one may linger
# as a zombie until then.
alive() { [ -r "/proc/$1/stat" ] && ! awk '{ sub(/.*\) /, ""); exit $1 == "Z" ? 0 : 1 }' "/proc/$1/stat"; }
stop() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do alive "$pid" || break; sleep 0.1; done
  if alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
}

# Awk functions for the tables: min and median of the values added under a key.
measure_awk_functions='
  function sortn(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
  function med(key,   n, i, a) { n = count[key]; for (i = 1; i <= n; i++) a[i] = val[key, i]; sortn(a, n); return a[int((n + 1) / 2)] }
  function mn(key,   n, i, m) { n = count[key]; m = val[key, 1]; for (i = 2; i <= n; i++) if (val[key, i] < m) m = val[key, i]; return m }
  function add(key, v) { val[key, ++count[key]] = v }
'
