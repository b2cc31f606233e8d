#!/usr/bin/env bash
# The layering check refuses an include that crosses the layers and passes a tree without
# one, the repository included.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-layering.py"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
expect() {  # expect EXIT-CODE TEXT-IN-OUTPUT ROOT
    local want=$1 text=$2 dir=$3 out code=0
    out=$(python3 "$check" "$dir") || code=$?
    if [ "$code" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAILED: wanted exit $want and '$text', got exit $code:"; echo "$out"; failures=$((failures + 1))
    fi
}

mkdir -p "$root/platform/core" "$root/platform/ui/components" "$root/services" "$root/foundation/ui"
printf '#include "platform/core/Value.h"\n#include <string>\n' >"$root/platform/core/Good.h"
printf '#include "platform/core/Value.h"\n#include "platform/ui/View.h"\n' >"$root/platform/ui/Uses.cpp"
printf '#include "platform/ui/View.h"\n' >"$root/platform/ui/components/Hud.cpp"
expect 0 "every include is allowed" "$root"

# A core file reaching up into the widgets.
printf '#include "platform/core/Text.h"\n#include "platform/ui/View.h"\n' >"$root/platform/core/Bad.cpp"
expect 1 "platform/core/Bad.cpp:2: includes platform/ui/View.h, which platform/core/ may not use" "$root"
rm "$root/platform/core/Bad.cpp"

# The widget layer may not use the components built on it; services no view helpers.
printf '#include "platform/ui/components/Hud.h"\n' >"$root/platform/ui/Scroll.cpp"
printf '#include "foundation/ui/CommonTools.h"\n#include "platform/gfx/Image.h"\n' >"$root/services/Upload.cpp"
expect 1 "platform/ui/Scroll.cpp:1: includes platform/ui/components/Hud.h" "$root"
expect 1 "services/Upload.cpp:2: includes platform/gfx/Image.h, which services/ may not use" "$root"
expect 1 "layering: 3 include(s) refused" "$root"
rm "$root/platform/ui/Scroll.cpp" "$root/services/Upload.cpp"
expect 0 "every include is allowed" "$root"

# The application's tiers: the composition root on top, the features, the screen kit below.
mkdir -p "$root/app" "$root/account" "$root/family" "$root/screens"
printf '#include "account/AccountDoors.h"\n#include "family/FamilyMemberListVC.h"\n#include "screens/Theme.h"\n' >"$root/app/Root.cpp"
printf '#include "screens/BasesViewController.h"\n#include "account/AccountDoors.h"\n' >"$root/family/Members.cpp"
printf '#include "screens/Theme.h"\n#include "services/Upload.h"\n#include "foundation/ui/CommonTools.h"\n' >"$root/screens/Kit.cpp"
expect 0 "every include is allowed" "$root"

# A feature reaching up into the composition root, the account feature among them; the screen
# kit reaching up into a feature or the root.
printf '#include "screens/Theme.h"\n#include "app/AppDelegate.h"\n' >"$root/family/Bad.cpp"
printf '#include "app/SignInRoutes.h"\n' >"$root/account/Bad.cpp"
printf '#include "screens/Theme.h"\n#include "reports/archive/NewTopViewController.h"\n' >"$root/screens/Bad.cpp"
printf '#include "app/ShellScreens.h"\n' >"$root/screens/Root.cpp"
expect 1 "family/Bad.cpp:2: includes app/AppDelegate.h, which family/ may not use" "$root"
expect 1 "account/Bad.cpp:1: includes app/SignInRoutes.h, which account/ may not use" "$root"
expect 1 "screens/Bad.cpp:2: includes reports/archive/NewTopViewController.h, which screens/ may not use" "$root"
expect 1 "screens/Root.cpp:1: includes app/ShellScreens.h, which screens/ may not use" "$root"
expect 1 "layering: 4 include(s) refused" "$root"
rm "$root/family/Bad.cpp" "$root/account/Bad.cpp" "$root/screens/Bad.cpp" "$root/screens/Root.cpp"
expect 0 "every include is allowed" "$root"
# A feature reaches another only through that feature's doors header; its own headers and
# the shell's are its own business.
mkdir -p "$root/family" "$root/reports/archive" "$root/reports/reading"
printf '#include "family/PersonInfo.h"\n' >"$root/family/FamilyDoors.h"
printf '#include "family/FamilyDoors.h"\n#include "reports/reading/ReadingDoors.h"\n#include "reports/archive/ReportRow.h"\n' \
    >"$root/reports/archive/Home.cpp"
printf '#include "reports/archive/ArchiveDoors.h"\n' >"$root/family/Members.cpp"
expect 0 "every include is allowed" "$root"
printf '#include "reports/reading/ReadingDoors.h"\n#include "reports/reading/HRDetailViewController.h"\n' \
    >"$root/reports/archive/Opens.cpp"
printf '#include "family/sub/FamilyDoors.h"\n' >"$root/reports/archive/Deeper.cpp"
expect 1 "reports/archive/Opens.cpp:2: includes reports/reading/HRDetailViewController.h, a header of reports/reading/ that is not its doors header" "$root"
expect 1 "reports/archive/Deeper.cpp:1: includes family/sub/FamilyDoors.h" "$root"
expect 1 "layering: 2 include(s) refused" "$root"
rm "$root/reports/archive/Opens.cpp" "$root/reports/archive/Deeper.cpp"

expect 0 "every include is allowed" "$here/../.."

if [ "$failures" -ne 0 ]; then echo "1 failed"; exit 1; fi
echo "layering check: all cases passed"
