# What the script tests share, sourced after `here` is set: a scratch folder $root that goes
# at exit, the count of failed cases, the judging of one run and the closing line, and
# $python, the interpreter `python3` names. A version manager's `python3` can be a shim that
# takes seconds to start under load; the cases start the interpreter dozens of times.
python=$(python3 -c 'import sys; print(sys.executable)')
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

judge() {  # judge WANTED-EXIT TEXT-IN-OUTPUT EXIT OUTPUT
    if [ "$3" != "$1" ] || ! grep -qF -- "$2" <<<"$4"; then
        echo "FAILED: wanted exit $1 and '$2', got exit $3:"; echo "$4"; failures=$((failures + 1))
    fi
}

finish() {  # finish WHAT: fails the test when a case failed
    if [ "$failures" -ne 0 ]; then echo "$failures failed"; exit 1; fi
    echo "$1: all cases passed"
}
