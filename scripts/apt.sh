# SPDX-License-Identifier: MIT
# Sourced by the scripts that install Debian packages. apt_install AGAIN
# PACKAGE... installs those of the packages that are missing, with apt-get,
# as root or through sudo:
# - while another program (unattended-upgrades, PackageKit, another apt)
#   holds apt's or dpkg's lock, it says so and waits for it, up to
#   RODID_APT_WAIT seconds (10 minutes); past that it stops, naming that
#   program, and says to run AGAIN once it has finished;
# - a package the archive does not have, or one that cannot be downloaded,
#   is named, and nothing is installed: everything is downloaded first.
# The caller runs with set -euo pipefail.

RODID_APT_WAIT=${RODID_APT_WAIT:-600}

apt_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The locks apt and dpkg take: the front end's, dpkg's own, the package
# lists' and the downloads'.
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
           /var/cache/apt/archives/lock)

# "PID NAME LOCK" of a process that holds one of them, from /proc/locks (which
# any user can read), or nothing.
apt_lock_holder() {
  local lock id pid
  for lock in "${APT_LOCKS[@]}"; do
    [ -e "$lock" ] || continue
    # /proc/locks names a file as major:minor:inode, the numbers in hex.
    id=$(stat -L -c '%Hd %Ld %i' "$lock" | { read -r major minor inode
      printf '%02x:%02x:%s' "$major" "$minor" "$inode"; })
    # Held locks only: a line with "->" is a process waiting for one.
    pid=$(awk -v id="$id" '$2 != "->" && $6 == id {print $5; exit}' /proc/locks)
    if [ -n "$pid" ]; then
      echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null || echo '?') $lock"
      return
    fi
  done
}

# Waits while another program holds apt's lock; fails past RODID_APT_WAIT.
apt_wait_for_lock() {
  local again=$1 start=$SECONDS holder said= next=0
  while holder=$(apt_lock_holder) && [ -n "$holder" ]; do
    local pid=${holder%% *} rest=${holder#* }
    local name=${rest%% *} lock=${rest#* } waited=$((SECONDS - start))
    if [ "$waited" -ge "$RODID_APT_WAIT" ]; then
      echo "Another program, $name (process $pid), has held apt's lock ($lock)" \
        "for $waited s; nothing was installed. When it has finished, run $again again." >&2
      return 1
    fi
    if [ "$holder" != "$said" ] || [ "$waited" -ge "$next" ]; then
      echo "Waiting for $name (process $pid), which is installing or updating packages" \
        "(it holds $lock): $waited s of at most $RODID_APT_WAIT s" >&2
      said=$holder next=$((waited + 30))
    fi
    sleep 1
  done
}

# apt-get, waiting for the lock first; should another program take it in
# between, apt-get itself waits for what is left of the time.
apt_get() {
  local again=$1
  shift
  apt_wait_for_lock "$again" || return 1
  apt_as_root env DEBIAN_FRONTEND=noninteractive apt-get -q \
    -o DPkg::Lock::Timeout="$RODID_APT_WAIT" "$@"
}

apt_install() {
  local again=$1
  shift
  local missing=() p
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] ||
      missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}" >&2
  apt_get "$again" update >&2 || {
    echo "apt-get update failed; nothing was installed. Run $again again." >&2
    return 1
  }
  local unknown=()
  for p in "${missing[@]}"; do
    # Read whole, not piped to grep -q, whose early exit would fail the pipe.
    [[ "$(apt-cache policy "$p" 2>/dev/null)" == *"Candidate: "[^\(]* ]] || unknown+=("$p")
  done
  if [ ${#unknown[@]} -gt 0 ]; then
    echo "Cannot install ${unknown[*]}: not in the archive apt uses (a wrong name, or the" \
      "archive could not be reached: see apt-get update above); nothing was installed." >&2
    return 1
  fi
  local log
  log=$(mktemp)
  if ! apt_get "$again" install -y --no-install-recommends --download-only "${missing[@]}" \
    2>&1 | tee "$log" >&2; then
    local failed
    failed=$(sed -n 's|^E: Failed to fetch [^ ]*/\([^/_ ]*\)_.*|\1|p' "$log" | sort -u | xargs)
    rm -f "$log"
    echo "Cannot download ${failed:-the packages} from the archive; nothing was installed." \
      "Run $again again when the archive can be reached." >&2
    return 1
  fi
  rm -f "$log"
  apt_get "$again" install -y --no-install-recommends "${missing[@]}" >&2
}

# The Debian archive apt uses here, for the systems made with mmdebstrap:
# the first Debian URI of its sources in $mirror, and the security archive
# beside it in $security.
debian_archive() {
  local uris
  uris=$( (cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '$1 == "URIs:" {print $2}'
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/\[[^]]*\]//' | awk '$1 == "deb" {print $2}') | sed 's|/*$||' || true)
  mirror=$(awk '!/-security$/' <<<"$uris" | head -n 1)
  security=$(awk '/-security$/' <<<"$uris" | head -n 1)
  mirror=${mirror:-http://deb.debian.org/debian}
  security=${security:-http://deb.debian.org/debian-security}
}
