# The lock of a library cache (sourced by tools/lib/debian_sources.sh). The caller sets log (a
# function that tells a line).
# One build of a cache's libraries at a time: a second build (another checkout, a CI job beside
# this one) waits here for the first, then finds its libraries built, or goes on from where it
# stopped. The lock is the open file's and goes with the process, however it ends.
lock_cache() { # folder
  mkdir -p "$1"
  exec {cache_lock}>"$1/.lock"
  if ! flock -n "$cache_lock"; then
    log "another build is using $1; waiting for it to finish"
    flock "$cache_lock"
  fi
}
