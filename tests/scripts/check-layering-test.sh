#!/usr/bin/env bash
# The layering check refuses an include that crosses the layers, and a pair of features that
# reach each other both ways through doors that do more than open a screen; it passes a tree
# without either, the repository included.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-layering.py"
# shellcheck source=cases.sh
source "$here/cases.sh"
expect() {  # expect EXIT-CODE TEXT-IN-OUTPUT ROOT
    local out code=0
    out=$("$python" "$check" "$3") || code=$?
    judge "$1" "$2" "$code" "$out"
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
printf '#include "screens/BasesViewController.h"\n#include "doors/AccountDoors.h"\n' >"$root/family/Members.cpp"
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
# A feature reaches another only through doors/, whose headers include records/ and nothing of
# a feature; a feature's own headers are its own business. What a file includes is judged by
# the folder of the path, whatever the header is called.
mkdir -p "$root/doors" "$root/records" "$root/reports/archive" "$root/reports/reading"
printf '#include "records/PersonInfo.h"\n' >"$root/doors/FamilyDoors.h"
printf '#include "platform/core/Value.h"\n' >"$root/records/PersonInfo.h"
printf '#include "doors/FamilyDoors.h"\n#include "doors/ReadingDoors.h"\n#include "reports/archive/ReportRow.h"\n' \
    >"$root/reports/archive/Home.cpp"
printf '#include "doors/ArchiveDoors.h"\n#include "records/PersonInfo.h"\n' >"$root/family/Members.cpp"
printf '#include "doors/FamilyDoors.h"\n' >"$root/screens/Find.cpp"
expect 0 "every include is allowed" "$root"
printf '#include "doors/ReadingDoors.h"\n#include "reports/reading/HRDetailViewController.h"\n' \
    >"$root/reports/archive/Opens.cpp"
printf '#include "family/FamilyDoors.h"\n' >"$root/reports/archive/Named.cpp"
printf '#include "family/PersonInfo.h"\n' >"$root/doors/Bad.h"
printf '#include "reports/archive/ReportRow.h"\n#include "doors/FamilyDoors.h"\n' >"$root/records/Bad.h"
expect 1 "reports/archive/Opens.cpp:2: includes reports/reading/HRDetailViewController.h, a file of reports/reading/, which reports/archive/ may not use" "$root"
expect 1 "reports/archive/Named.cpp:1: includes family/FamilyDoors.h, a file of family/" "$root"
expect 1 "doors/Bad.h:1: includes family/PersonInfo.h, which doors/ may not use" "$root"
expect 1 "records/Bad.h:1: includes reports/archive/ReportRow.h, which records/ may not use" "$root"
expect 1 "records/Bad.h:2: includes doors/FamilyDoors.h, which records/ may not use" "$root"
expect 1 "layering: 5 include(s) refused" "$root"
rm "$root/reports/archive/Opens.cpp" "$root/reports/archive/Named.cpp" "$root/doors/Bad.h" "$root/records/Bad.h"
expect 0 "every include is allowed" "$root"

# The floors' own tests use their floor, those below, the drivers and the test kit; a test
# that uses a feature or the composition root, or a floor above its own, is refused.
mkdir -p "$root/tests/services" "$root/tests/screens"
printf '#include "services/Upload.h"\n#include "foundation/Configuration.h"\n#include "tests/support/AppTest.h"\n' \
    >"$root/tests/services/UploadTest.cpp"
printf '#include "screens/Theme.h"\n#include "doors/FamilyDoors.h"\n#include "drivers/UiDriver.h"\n' \
    >"$root/tests/screens/ThemeTest.cpp"
expect 0 "every include is allowed" "$root"
printf '#include "family/Members.h"\n#include "records/PersonInfo.h"\n' >"$root/tests/services/Bad.cpp"
printf '#include "app/AppDelegate.h"\n' >"$root/tests/screens/Bad.cpp"
expect 1 "tests/services/Bad.cpp:1: includes family/Members.h, which tests/services/ may not use" "$root"
expect 1 "tests/services/Bad.cpp:2: includes records/PersonInfo.h, which tests/services/ may not use" "$root"
expect 1 "tests/screens/Bad.cpp:1: includes app/AppDelegate.h, which tests/screens/ may not use" "$root"
expect 1 "layering: 3 include(s) refused" "$root"
rm "$root/tests/services/Bad.cpp" "$root/tests/screens/Bad.cpp"
expect 0 "every include is allowed" "$root"

# The graph names the pairs of features that call each other both ways through their doors,
# with the doors that do more than open a screen.
graph_has() {  # graph_has TEXT ROOT
    local out
    out=$("$python" "$check" --graph "$2") || true
    if ! grep -qF -- "$1" <<<"$out"; then
        echo "FAILED: wanted '$1' in the graph, got:"; echo "$out"; failures=$((failures + 1))
    fi
}
mkdir -p "$root/chat"
printf 'namespace chat_doors {\nvoid openChat();\nvoid setName();\n}\n' >"$root/doors/ChatDoors.h"
printf 'class AccountDoors {\n  static void openSignIn();\n};\n' >"$root/doors/AccountDoors.h"
printf '#include "doors/ChatDoors.h"\n' >"$root/chat/ChatDoorsImpl.h"
printf '#include "doors/AccountDoors.h"\n' >"$root/account/AccountDoorsImpl.h"
printf '#include "doors/AccountDoors.h"\nvoid f() { AccountDoors::openSignIn(); }\n' >"$root/chat/Chat.cpp"
printf '#include "doors/ChatDoors.h"\nvoid g() { chat_doors::openChat(); }\n' >"$root/account/Info.cpp"
graph_has "two-way through doors: account <-> chat: navigation only" "$root"
printf '#include "doors/ChatDoors.h"\nvoid g() { chat_doors::setName(); }\n' >"$root/account/Info.cpp"
graph_has "two-way through doors: account <-> chat: also account->chat setName" "$root"
graph_has "both ways: 1, 1 of them outside navigation" "$root"

# Such a pair is refused: the view moves to screens/, the rule to records/, the event becomes
# a notice. A door reached through the installed doors counts the same; a pair that only opens
# each other's screens, or that reaches one way only, passes.
expect 1 "account <-> chat: the features reach each other both ways through doors that do more than open a screen: account->chat setName" "$root"
expect 1 "layering: 1 two-way feature pair(s) refused" "$root"
printf '#include "doors/ChatDoors.h"\nvoid g() { chat_doors::installed().setName(); }\n' >"$root/account/Info.cpp"
expect 1 "account <-> chat: the features reach each other both ways through doors that do more than open a screen: account->chat setName" "$root"
graph_has "two-way through doors: account <-> chat: also account->chat setName" "$root"
printf '#include "doors/ChatDoors.h"\nvoid g() { chat_doors::installed().openChat(); }\n' >"$root/account/Info.cpp"
expect 0 "no two-way feature pair outside navigation" "$root"
printf '#include "doors/ChatDoors.h"\nvoid g() { chat_doors::installed().setName(); }\n' >"$root/account/Info.cpp"
printf 'void f() {}\n' >"$root/chat/Chat.cpp"
expect 0 "no two-way feature pair outside navigation" "$root"

# A door hands over no view: not pf::View nor any class deriving from it or from a screen,
# however wrapped, in its parameters or its answer. The screen a door is opened from, a plain
# reference to pf::ViewController, pf::NavigationController or the kit's BaseScreen, passes;
# so does a view outside the doors' interface.
mkdir -p "$root/platform/ui" "$root/screens"
printf 'namespace pf {\nclass View {};\nclass TableViewCell : public View {};\nclass ViewController {};\n}\n' \
    >"$root/platform/ui/View.h"
printf 'class BaseScreen : public pf::ViewController {};\nclass LeftMemberView final : public pf::View, public Owned<X> {};\n' \
    >"$root/screens/Kit.h"
cat >"$root/doors/DietDoors.h" <<'DOORS'
namespace diet_doors {
class Strip : public pf::View {
    void show(pf::View& on);
};
struct Doors {
    virtual void openDietHome(pf::NavigationController& nav) = 0;
    virtual void openFrom(pf::ViewController& from, const std::vector<std::string>& ids) = 0;
    virtual void openDemo(BaseScreen& from, int kind) = 0;
    virtual void foods(int page, std::function<void(std::vector<Food>)> answer) = 0;
};
}
DOORS
expect 0 "no door hands over a view" "$root"
cat >"$root/doors/DietDoors.h" <<'DOORS'
namespace diet_doors {
struct Doors {
    virtual void openDietHome(pf::NavigationController& nav) = 0;
    // A page over `frame`.
    virtual std::shared_ptr<pf::View> collectedFoodsPage(pf::Rect frame,
                                                         pf::ViewController& host) = 0;
    virtual void showOnRow(pf::TableViewCell& row, const NewsRecord& record) = 0;
    virtual LeftMemberView* asPanel(int at) = 0;
    virtual void openOver(std::weak_ptr<pf::ViewController> from) = 0;
    virtual void tell(BaseScreen* on) = 0;
    virtual void openOn(pf::NavigationController& nav, int at = 0, pf::View* over = nullptr) = 0;
};
}
DOORS
expect 1 "doors/DietDoors.h: the door collectedFoodsPage hands over a view (View)" "$root"
expect 1 "doors/DietDoors.h: the door showOnRow hands over a view (TableViewCell)" "$root"
expect 1 "doors/DietDoors.h: the door asPanel hands over a view (LeftMemberView)" "$root"
expect 1 "doors/DietDoors.h: the door openOver hands over a view (ViewController)" "$root"
expect 1 "doors/DietDoors.h: the door tell hands over a view (BaseScreen)" "$root"
expect 1 "doors/DietDoors.h: the door openOn hands over a view (View)" "$root"
expect 1 "layering: 6 door(s) handing over a view refused" "$root"
rm "$root/doors/DietDoors.h"
expect 0 "no door hands over a view" "$root"

# The same views behind another name (`using`, `typedef`, in the screen kit or in the doors
# header), and doors outside `struct Doors`: in another struct or class of the header, free
# in its namespace, defined in place.
printf 'using Page = std::shared_ptr<pf::View>;\ntypedef LeftMemberView Panel;\n' >"$root/screens/Names.h"
cat >"$root/doors/DietDoors.h" <<'DOORS'
namespace diet_doors {
struct Doors {
    using Strip = pf::TableViewCell;
    virtual void openDietHome(pf::NavigationController& nav) = 0;
    virtual Page foodsPage(int kind) = 0;
    virtual void showIn(std::vector<Panel*> panels) = 0;
    virtual Strip* strip() = 0;
};
struct Pages {
    virtual std::shared_ptr<pf::View> collected() = 0;
};
class Helpers {
public:
    static pf::ViewController* detail(const std::string& id);
};
pf::View* makeBanner(int kind);
inline void showOn(pf::View& view) { view.setHidden(false); }
void install(Doors& doors);
Doors& installed();
}
DOORS
expect 1 "doors/DietDoors.h: the door foodsPage hands over a view (Page)" "$root"
expect 1 "doors/DietDoors.h: the door showIn hands over a view (Panel)" "$root"
expect 1 "doors/DietDoors.h: the door strip hands over a view (Strip)" "$root"
expect 1 "doors/DietDoors.h: the door collected hands over a view (View)" "$root"
expect 1 "doors/DietDoors.h: the door detail hands over a view (ViewController)" "$root"
expect 1 "doors/DietDoors.h: the door makeBanner hands over a view (View)" "$root"
expect 1 "doors/DietDoors.h: the door showOn hands over a view (View)" "$root"
expect 1 "layering: 7 door(s) handing over a view refused" "$root"
rm "$root/doors/DietDoors.h" "$root/screens/Names.h"
expect 0 "no door hands over a view" "$root"

expect 0 "every include is allowed" "$here/../.."

finish "layering check"
