# Shared by the ci/ scripts: source it, then `logged NAME COMMAND ...` runs
# COMMAND with its output in out/logs/NAME.log (relative to the current
# folder) and, when it fails, prints the end of that log and fails too.
logged() {
  local name=$1
  shift
  local log_dir=${KALENDRO_LOGS:-out/logs}
  mkdir -p "$log_dir"
  if ! "$@" >"$log_dir/$name.log" 2>&1; then
    echo "$name failed. End of $log_dir/$name.log:" >&2
    tail -n 40 "$log_dir/$name.log" >&2
    return 1
  fi
}
