#!/usr/bin/env bash
# Runs both README commands as a newcomer would, on a fresh minimal Debian:
#
#   sudo bash scripts/fresh-debian.sh 12|13 [DIR]
#
# makes a minbase chroot of Debian 12 (bookworm) or 13 (trixie) with
# debootstrap, from the mirror this machine's apt already uses, clones this
# checkout's HEAD into it and runs scripts/run.sh, then scripts/test.sh, as
# root with no display. It prints each command's exit code and time, keeps the
# logs and the screenshot in DIR (build/fresh-debian-N by default), and
# removes the chroot afterwards (KEEP_CHROOT=1 keeps it in DIR/root).
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

case ${1:-} in
    12) suite=bookworm ;;
    13) suite=trixie ;;
    *) echo "usage: fresh-debian.sh 12|13 [DIR]" >&2; exit 2 ;;
esac
((EUID == 0)) || { echo "fresh-debian.sh: debootstrap and chroot need root" >&2; exit 1; }
out=$(realpath -m "${2:-build/fresh-debian-$1}")
root=$out/root

# The Debian mirror and its security mirror, as this machine's apt sources name them.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
targets=$(apt-get indextargets --format '$(SITE) $(RELEASE)' | sort -u)
mirror=$(awk -v r="$codename" '$2 == r { print $1; exit }' <<<"$targets")
security=$(awk -v r="$codename-security" '$2 == r { print $1; exit }' <<<"$targets")
[[ -n $mirror ]] || { echo "fresh-debian.sh: no Debian mirror for $codename in the apt sources (run apt-get update)" >&2; exit 1; }

scripts/install-deps.sh fresh-debian

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || true
    done
    mounted=()
}
remove_root() {
    unmount_all
    [[ -d $root ]] || return 0
    # Nothing of the host may still be bound inside: rm would empty it.
    if grep -q " $root/" /proc/self/mounts; then
        echo "fresh-debian.sh: still mounted under $root, not removed:" >&2
        grep " $root/" /proc/self/mounts >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
finish() {
    if [[ ${KEEP_CHROOT:-} == 1 ]]; then unmount_all; else remove_root; fi
}
trap finish EXIT

remove_root
mkdir -p "$out"
echo "debootstrap $suite from $mirror into $root"
start=$SECONDS
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
    { echo "debootstrap failed; see $out/debootstrap.log" >&2; exit 1; }
echo "debootstrap: $((SECONDS - start)) s"

{
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    [[ -z $security ]] || echo "deb $security $suite-security main"
} >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
git clone -q --no-hardlinks "$checkout" "$root/root/kivelda"

for fs in proc sys dev; do
    mount --rbind "/$fs" "$root/$fs"
    mount --make-rslave "$root/$fs"
    mounted+=("$root/$fs")
done

# Each command in a clean environment, as a new root login without a display has it.
in_chroot() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/kivelda && $1"
}
status=0
for command in "bash scripts/run.sh" "bash scripts/test.sh"; do
    log=$out/$(basename "${command##* }" .sh).log
    echo "Debian $1: $command (log: $log)"
    start=$SECONDS
    code=0
    in_chroot "$command" </dev/null >"$log" 2>&1 || code=$?
    echo "Debian $1: $command: exit code $code, $((SECONDS - start)) s"
    grep -E '^[0-9]+% tests passed|^Screenshot: ' "$log" || true
    ((code == 0)) || status=1
done
cp "$root/root/kivelda/build/run/virtual-display/kivelda.png" "$out/run.png" 2>/dev/null &&
    echo "screenshot of run.sh: $out/run.png" || true
exit $status
