#!/usr/bin/env python3
"""Kill test of the reading upload: typed blood-sugar readings against a loopback operator
service in this process, the application's side (the ReadingKillRound test of
test_monitoring) ended with kill -9 at a random moment and started again, a bounded number
of rounds. Reports the server records per typed reading.

  scripts/reading-kill-test.py [--build build] [--rounds 35] [--seed 1]

Phase 1 (slow replies): three readings typed one after another while every upload reply
takes 2 s; no kill. Phase 2 (kills): per round a fresh home; one reading is typed and the
process is killed at a random moment within the upload (the operator takes the records at
once and answers after a random delay, so many kills fall between its acceptance and the
local id write); then the page is opened again to the end. The script exits 1 when any
typed reading ends with more than one server record or more than one local row. A reading
killed before its upload reached the service stays pending (an opening uploads nothing to
a member without server readings; it goes up with the next typed one): counted apart.
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

NS = "http://ws.example-operator.cn/"


def soap(method, inner):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
            'xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><%sResponse xmlns="%s"><%sResult>%s'
            '</%sResult></%sResponse></soap:Body></soap:Envelope>' % (method, NS, method, inner, method, method))


def field(text, name):
    m = re.search(r"<%s>(.*?)</%s>" % (name, name), text, re.S)
    return m.group(1) if m else ""


class Operator:
    """The reading methods of the operator: records kept across the application's restarts."""

    def __init__(self):
        self.lock = threading.Lock()
        self.records = {}  # id -> dict of fields
        self.next_id = 1000
        self.reply_delay = (0.0, 0.0)

    def reset(self):
        with self.lock:
            self.records.clear()

    def answer(self, method, body):
        if method == "XT_GetList":
            size = int(field(body, "Size") or "0")
            with self.lock:
                listed = sorted(self.records.items(), key=lambda kv: kv[1]["JCSJ"], reverse=True)[:size]
            rows = "".join(
                "<WLW_SBCL_XT><CYID>0</CYID><SBID>0</SBID><CJSJ>%s</CJSJ><XTPID>%s</XTPID><JCSJ>%s</JCSJ><XTZ>%s</XTZ>"
                "<JGTS>正常</JGTS><XTZLX>%s</XTZLX><YXBZ>%s</YXBZ><LRBZ>L</LRBZ><XGSJ>%s</XGSJ></WLW_SBCL_XT>"
                % (r["JCSJ"], i, r["JCSJ"], r["XTZ"], r["XTZLX"], r["YXBZ"], r["XGSJ"]) for i, r in listed)
            return soap(method, "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>"
                                "<LS>%s</LS>" % rows), 0.0
        if method == "XT_AddOrUpdate":
            ids = []
            with self.lock:
                for rec in re.findall(r"<WLW_SBCL_XT>(.*?)</WLW_SBCL_XT>", body, re.S):
                    r = {k: field(rec, k) for k in ("JCSJ", "XTZ", "XTZLX", "YXBZ", "XGSJ")}
                    known = field(rec, "XTPID")
                    if known in ("", "0"):
                        known = str(self.next_id)
                        self.next_id += 1
                    self.records[known] = r
                    ids.append(known)
            return (soap(method, "<ReturnSuccess>0</ReturnSuccess><ReturnValue>%s</ReturnValue>" % ",".join(ids)),
                    random.uniform(*self.reply_delay))
        return None, 0.0


def serve(operator):
    class Handler(BaseHTTPRequestHandler):
        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8", "replace")
            action = self.headers.get("SOAPAction", "").strip('"')
            method = action[action.rfind("/") + 1:]
            reply, delay = operator.answer(method, body)
            if delay:
                time.sleep(delay)  # the service has taken the records; its answer is slow
            data = (reply or "").encode()
            self.send_response(200 if reply else 404)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the application was killed while waiting

        def log_message(self, *args):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def child(binary, home, url, tmp, mode, first=0, count=1):
    envs = dict(os.environ, YH_KILL_HOME=home, YH_KILL_OPERATOR=url, YH_KILL_MODE=mode,
                YH_KILL_FIRST=str(first), YH_KILL_COUNT=str(count), TMPDIR=tmp)
    return subprocess.Popen([binary, "--gtest_filter=ReadingKillRound.*"], env=envs, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)


def local_rows(home):
    db = os.path.join(home, "Documents", "bloodSugar.db")
    if not os.path.exists(db):
        return []
    with sqlite3.connect(db) as c:
        try:
            return c.execute("select keyID, checkTime from bloodSugar_table").fetchall()
        except sqlite3.OperationalError:  # killed before the table was made
            return []


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--rounds", type=int, default=35)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--max-kill-delay", type=float, default=1.5)
    args = ap.parse_args()
    if not 1 <= args.rounds <= 500:
        sys.exit("--rounds must be 1 to 500")
    random.seed(args.seed)
    binary = os.path.abspath(os.path.join(args.build, "test_monitoring"))
    operator = Operator()
    server = serve(operator)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    work = tempfile.mkdtemp(prefix="yh-kill-")
    failed = False
    try:
        # Phase 1: three readings typed while each upload reply takes 2 s.
        operator.reset()
        operator.reply_delay = (2.0, 2.0)
        home = os.path.join(work, "slow")
        os.makedirs(home)
        p = child(binary, home, url, work, "type", 0, 3)
        p.communicate(timeout=120)
        slow = len(operator.records)
        print("slow replies (2 s): 3 typed readings -> %d server records (%.2f per reading)" % (slow, slow / 3))
        failed |= slow != 3

        # Phase 2: kill -9 at a random moment, then open again.
        operator.reply_delay = (0.0, 0.6)
        per_reading = []
        after_accept = 0
        not_sent = 0
        for rnd in range(args.rounds):
            operator.reset()
            home = os.path.join(work, "round-%d" % rnd)
            os.makedirs(home)
            p = child(binary, home, url, work, "type", rnd)
            time.sleep(random.uniform(0.2, args.max_kill_delay))
            killed = p.poll() is None
            if killed:
                p.send_signal(signal.SIGKILL)
            p.wait()
            accepted = len(operator.records) > 0
            pending = [r for r in local_rows(home) if r[0] == "0"]
            after_accept += killed and accepted and bool(pending)
            q = child(binary, home, url, work, "open")
            q.communicate(timeout=120)
            rows = local_rows(home)
            records = len(operator.records)
            if records == 0 and len(rows) == 1 and rows[0][0] == "0":
                not_sent += 1
            elif rows or records:
                per_reading.append(records)
                if records != 1 or len(rows) != 1:
                    failed = True
                    print("round %d: %d server records, %d local rows %s" % (rnd, records, len(rows), rows))
        dupes = sum(1 for n in per_reading if n > 1)
        print("kills: %d rounds, %d typed readings on the server, %d killed after the service took the reading "
              "and before its id was stored, %d killed before the upload reached the service (still pending)"
              % (args.rounds, len(per_reading), after_accept, not_sent))
        print("kills: server records per typed reading: min %d, max %d, mean %.2f; %d duplicated" %
              (min(per_reading or [0]), max(per_reading or [0]),
               sum(per_reading) / max(1, len(per_reading)), dupes))
    finally:
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
