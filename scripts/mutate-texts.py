#!/usr/bin/env python3
"""Changes one visible text at a time and tells which tests notice.

A test that names a text but only ever checks its absence, or compares a screen with the
screen's own constant, passes whatever the text says. This tool finds such gaps: for each
row of MUTATIONS (a feature, a source file of that feature, the exact text in it as a C++
literal, the feature's test binary) it

  1. copies the checkout (the working tree as it stands, uncommitted changes included) to
     a folder beside the build folder, outside the source tree (BUILD-src);
  2. builds the feature's test binary there once unchanged and runs it: the tests that fail
     then are left out of the judgement;
  3. replaces every occurrence of the literal in that one file by the same text with its
     middle character changed, builds the binary, runs it, and puts the file back;
  4. prints a table: mutation -> the first tests that failed, or NOT CAUGHT.

Exits 1 when a mutation is not caught, its text is not in its file, or a build fails.
The build folder is kept between runs (ccache is used when installed), so a second run
rebuilds only what changed.

Usage: mutate-texts.py [--build DIR] [--only FEATURE]... [-j N] [--list]
  --build DIR    build folder (default /tmp/yh-mutate/build); its sources go to DIR-src
  --only FEATURE only the rows of that feature (repeatable): diet, reports/clinical, screens
  -j N           build jobs (default 3)
  --list         print the table of mutations and stop
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (feature folder, file, text as written between the quotes in the source[, test binary]).
# The test binary is test_<feature> with "/" as "_" (screens/ is test_screens) unless the row
# names the binary whose tests hold the class.
MUTATIONS = [
    ("account", "account/SudokuLockViewController.cpp", "忘记手势密码"),
    ("account", "account/BindingPhoneViewController.cpp", "发送验证码"),
    ("family", "family/FamilyMemberListVC.h", "成员管理"),
    ("family", "family/MemberListCell.cpp", "验证手机"),
    ("reports/archive", "reports/archive/HomeMessageList.cpp", "没有系统消息"),
    ("reports/archive", "reports/archive/NewTopViewController.cpp", "登录 / 注册"),
    ("reports/reading", "reports/reading/ExpandReadViewController.h", "报告解读"),
    ("reports/reading", "reports/reading/BGCollectionViewController.h", "档案选择"),
    ("reports/entry", "reports/entry/EnteringInfoViewController.h", "报告信息"),
    ("reports/entry", "reports/entry/ExpandTxtReportViewController.h", "录报告"),
    ("reports/clinical", "reports/clinical/EMRViewController.h", "电子病历"),
    ("reports/clinical", "reports/clinical/EMRViewController.h", "没有查到报告，请确认输入的账号密码是否正确"),
    ("monitoring", "monitoring/BloodPressureViewController.h", "血压"),
    ("monitoring", "monitoring/BloodSugarHistoryDataVC.cpp", "餐后2小时"),
    ("devices", "devices/ScanQRCodesVC.cpp", "扫描不到？手动输入SN"),
    ("devices", "devices/QDEquipmentDetailViewController.cpp", "解除绑定"),
    ("chat", "chat/IMInputFunctionView.cpp", "不能发送空白内容"),
    ("chat", "chat/IMConsultDialogVC.h", "图文咨询"),
    ("encyclopedia", "encyclopedia/JiBingViewController.cpp", "体检异常解读"),
    ("encyclopedia", "encyclopedia/exam_nutrition_sport/JiBingViews.cpp", "返回体检报告"),
    ("diet", "diet/FootSearchViewController.cpp", "常用关键字搜索"),
    ("diet", "diet/MaterialDetailViewController.h", "食材详情"),
    ("community/circles", "community/circles/CommunityNewViewController.h", "标题中不能加入表情"),
    ("community/circles", "community/circles/QDAddCircleViewController.h", "圈子分类"),
    ("community/members", "community/members/QDOtherPersonHomeViewController.h", "您还未关注，请先关注"),
    ("community/members", "community/members/QDMyProfileViewController.h", "个人资料"),
    ("plans", "plans/QDAddPlanViewController.h", "自定义计划"),
    ("plans", "plans/PlanFormParts.h", "主题不能为空"),
    ("news", "news/messages/TitleeViewController.h", "数据获取失败"),
    ("news", "news/NewsCateViewController.h", "我的订阅"),
    ("personal", "personal/InputCodeViewController.h", "优惠码"),
    ("personal", "personal/wallet/MyFinancialVC.h", "我的财务"),
    ("consultation", "consultation/QRBDoctorListViewController.h", "请输入症状、疾病、科室、医生名"),
    ("consultation", "consultation/QRBMyQuestionViewController.h", "我的咨询"),
    # The kit's shared failure texts are told by the features' screens.
    ("screens", "screens/BasesViewController.h", "网络不给力哦", "test_community_members"),
    ("screens", "screens/PagedList.h", "网络不给力啊"),
    # The kit's consultation rows are tested with the consultation.
    ("screens", "screens/QRBMyQuestionTableViewCell.cpp", "删除记录", "test_consultation"),
]

# How many processes run one test binary's shards at once.
SHARDS = 4
SHOWN_FAILURES = 3


def binary_of(feature):
    return "test_" + feature.replace("/", "_")


def mutant(text):
    """The text with its middle character changed, so neither it nor a half of it matches."""
    mid = len(text) // 2
    swap = "Ｘ" if text[mid] != "Ｘ" else "Ｙ"
    return text[:mid] + swap + text[mid + 1:]


def sync_sources(src):
    """Copies the working tree to src; only a file whose content differs from the last run's
    is written (and so takes a new time), so the build rebuilds exactly what changed."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    files = {f for f in listed if f and os.path.isfile(os.path.join(ROOT, f))}
    for rel in files:
        source, copy = os.path.join(ROOT, rel), os.path.join(src, rel)
        with open(source, "rb") as f:
            content = f.read()
        if os.path.isfile(copy):
            with open(copy, "rb") as f:
                if f.read() == content:
                    continue
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        with open(copy, "wb") as f:
            f.write(content)
        shutil.copymode(source, copy)
    for folder, _, names in os.walk(src):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, src) not in files:
                os.remove(path)


def build_env(src):
    env = dict(os.environ)
    env["CCACHE_BASEDIR"] = src
    env["CCACHE_NOHASHDIR"] = "true"  # the copy's folder does not split the cache
    return env


def configure(src, build):
    if os.path.exists(os.path.join(build, "build.ninja")):
        return
    subprocess.run(["cmake", "-G", "Ninja", "-S", src, "-B", build,
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                   check=True, env=build_env(src), stdout=subprocess.DEVNULL)


def build_target(src, build, target, jobs):
    done = subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", target],
                          env=build_env(src), capture_output=True, text=True)
    if done.returncode != 0:
        errors = [l for l in done.stdout.splitlines() if "error" in l][:3]
        return "\n".join(errors) or done.stdout[-400:]
    return None


def copy_tree(build):
    """The build folder and the folder beside it (BUILD-src) that holds the copy of the
    working tree, copied and configured; exits when either is inside the checkout."""
    build = os.path.abspath(build)
    src = build.rstrip("/") + "-src"
    for folder in (build, src):
        if os.path.commonpath([folder, ROOT]) == ROOT:
            sys.exit(f"{folder} is inside the checkout; give a folder outside it")
    sync_sources(src)
    configure(src, build)
    return build, src


FAILED = re.compile(r"^\[  FAILED  \] ([\w/.]+)(?:,| \(|$)")
RUN = re.compile(r"^\[ RUN      \] ([\w/.]+)$")


def run_tests(build, binary):
    """Runs the binary as SHARDS processes; returns the names of the failing tests (a test
    that ended its process is named with "(ended the run)")."""
    procs = []
    for index in range(SHARDS):
        env = dict(os.environ, GTEST_TOTAL_SHARDS=str(SHARDS), GTEST_SHARD_INDEX=str(index))
        procs.append(subprocess.Popen([os.path.join(build, binary)], cwd=build, env=env,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      text=True, errors="replace"))
    failed = []
    for p in procs:
        out, _ = p.communicate()
        lines = out.splitlines()
        names = [m.group(1) for m in map(FAILED.match, lines) if m]
        for name in names:  # each failure is named after its run and again in the summary
            if name not in failed:
                failed.append(name)
        if p.returncode != 0 and not names:
            running = [m.group(1) for m in map(RUN.match, lines) if m]
            failed.append((running[-1] if running else binary) + " (ended the run)")
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="/tmp/yh-mutate/build")
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("-j", type=int, default=3)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    rows = [(r[0], r[1], r[2], r[3] if len(r) > 3 else binary_of(r[0])) for r in MUTATIONS
            if not args.only or r[0] in args.only]
    unknown = set(args.only) - {r[0] for r in MUTATIONS}
    if unknown:
        sys.exit("no mutations for: " + ", ".join(sorted(unknown)))
    if args.list:
        for feature, path, text, binary in rows:
            print(f"{feature:18} {binary:24} {path:55} \"{text}\" -> \"{mutant(text)}\"")
        return 0

    build, src = copy_tree(args.build)

    results = []
    baseline = {}
    for feature, path, text, binary in rows:
        started = time.monotonic()
        if binary not in baseline:
            error = build_target(src, build, binary, args.j)
            if error:
                sys.exit(f"{binary} does not build unchanged:\n{error}")
            baseline[binary] = set(run_tests(build, binary))
            if baseline[binary]:
                print(f"note: {binary} fails unchanged in {', '.join(sorted(baseline[binary]))}", file=sys.stderr)
        target = os.path.join(src, path)
        with open(target, encoding="utf-8") as f:
            original = f.read()
        literal = '"' + text + '"'
        if literal not in original:
            results.append((feature, path, text, "TEXT NOT FOUND"))
            continue
        try:
            with open(target, "w", encoding="utf-8") as f:
                f.write(original.replace(literal, '"' + mutant(text) + '"'))
            error = build_target(src, build, binary, args.j)
            if error:
                verdict = "BUILD FAILED: " + error.splitlines()[0][:120]
            else:
                caught = [n for n in run_tests(build, binary) if n not in baseline[binary]]
                verdict = ", ".join(caught[:SHOWN_FAILURES]) + (f" (+{len(caught) - SHOWN_FAILURES})" if len(caught) > SHOWN_FAILURES else "") if caught else "NOT CAUGHT"
        finally:
            with open(target, "w", encoding="utf-8") as f:
                f.write(original)  # a new time: the next build takes the file back
        results.append((feature, path, text, verdict))
        print(f"[{time.monotonic() - started:5.0f}s] {feature} \"{text}\": {verdict}", file=sys.stderr, flush=True)

    print()
    print("| feature | file | text | caught by |")
    print("|---|---|---|---|")
    for feature, path, text, verdict in results:
        print(f"| {feature} | {path} | {text} | {verdict} |")
    bad = [r for r in results if r[3] == "NOT CAUGHT" or r[3].startswith(("TEXT NOT FOUND", "BUILD FAILED"))]
    print(f"\n{len(results) - len(bad)} of {len(results)} mutations caught")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
