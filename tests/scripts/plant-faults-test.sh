#!/usr/bin/env bash
# scripts/plant-faults.py: every fault of its table is found once in its file (a fault whose
# code moved away would be planted nowhere and pass for caught), a tree without it is told,
# and a build folder inside the checkout is refused.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cases.sh"
tool="$here/../../scripts/plant-faults.py"

out=$("$python" "$tool" --check 2>&1); judge 0 "faults, each in its file once" $? "$out"
out=$("$python" "$tool" --list 2>&1); judge 0 "a refused join shown as done" $? "$out"

# A tree where the header's sign-out no longer reads as the table says.
mkdir -p "$root/tree"
cp -r "$here/../../community" "$here/../../reports" "$here/../../personal" "$here/../../screens" \
    "$here/../../account" "$here/../../tools" "$root/tree/"
sed -i 's/setName(kSignedOutText);/setName(kSignedOutText );/' "$root/tree/personal/PersonHeaderView.cpp"
out=$("$python" "$tool" --check --root "$root/tree" 2>&1)
judge 1 "a sign-out that leaves the member's name: its code is not once in personal/PersonHeaderView.cpp" $? "$out"

out=$("$python" "$tool" --only "no such fault" 2>&1); judge 1 "no such fault" $? "$out"
out=$("$python" "$tool" --build "$here/../../build-plant" 2>&1); judge 1 "is inside the checkout" $? "$out"
finish "plant-faults"
