#!/usr/bin/env python3
"""Kill test of the chat's message store: 图文咨询 with a doctor whose two waiting messages
the service hands over again at every sign-in (the ChatKillRound test of test_chat), a bounded
number of rounds. Reports the stored rows per message and the sends left "sending".

  scripts/chat-kill-test.py [--build build] [--rounds 20] [--seed 1]

Phase 1 (reopenings, no kill): the member answers the doctor's two messages with a text, then
the chat is opened three times more; after each the store must hold each message once and the
list show it once. Phase 2 (kills): per round a fresh home; the member sends a text that the
service answers after a random 50 to 400 ms, and the process is killed at a random moment
within 500 ms of the text being stored; then the chat is opened again. A message still
"sending" ("1") after that opening is stuck: the member can neither see it fail nor send it
again. The script exits 1 when a message is stored or shown more than once or a send is stuck.
"""
import os
import random
import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing cached beside the scripts
from kill_rounds import fresh_home, lines, query, session, start, wait_for_line

ROUND = "ChatKillRound.*"


def messages(home):
    """(msgID, msgSendState) of every stored message of the member."""
    return query(os.path.join(home, "Documents", "dialogue.db"),
                 "select msgID, msgSendState from dialogue_table where HYBH='HY1'")


def rows_per_message(rows):
    per = {}
    for msg_id, _ in rows:
        per[msg_id] = per.get(msg_id, 0) + 1
    return per


def run(binary, home, tmp, mode, answer_ms=0):
    """Runs a round to its end; the numbers of its "shown" line, if any."""
    for line in lines(start(binary, ROUND, tmp, home=home, mode=mode, answer_ms=answer_ms)):
        if line.startswith("shown "):
            return tuple(int(x) for x in line.split()[1:])
    return None


def main():
    failed = False
    with session("test_chat", rounds=20) as (args, binary, work):
        # Phase 1: the member's answer, then three reopenings.
        home = fresh_home(work, "reopen")
        run(binary, home, work, "send")
        print("after the member's answer: %d rows for %d messages"
              % (len(messages(home)), len(rows_per_message(messages(home)))))
        for n in range(1, 4):
            shown = run(binary, home, work, "open")
            rows = messages(home)
            per = rows_per_message(rows)
            print("reopening %d: %d rows for %d messages (at most %d rows a message); the list shows %s rows for "
                  "%s messages" % (n, len(rows), len(per), max(per.values() or [0]), shown and shown[0],
                                   shown and shown[1]))
            failed |= max(per.values() or [0]) != 1 or not shown or shown[0] != shown[1]

        # Phase 2: kill -9 while a text is being sent, then open the chat again.
        killed_sending = stuck = offered = 0
        for rnd in range(args.rounds):
            home = fresh_home(work, "round-%d" % rnd)
            p = start(binary, ROUND, work, home=home, mode="send", answer_ms=random.randint(50, 400))
            if wait_for_line(p, "sending") is None:
                p.wait()
                sys.exit("round %d: the text was not sent" % rnd)
            time.sleep(random.uniform(0, 0.5))
            if p.poll() is None:
                p.send_signal(signal.SIGKILL)
            p.wait()
            killed_sending += any(state == "1" for _, state in messages(home))
            shown = run(binary, home, work, "open")
            rows = messages(home)
            stuck_here = sum(1 for _, state in rows if state == "1")
            stuck += stuck_here
            offered += shown[2] if shown else 0
            if stuck_here or max(rows_per_message(rows).values() or [0]) > 1:
                failed = True
                print("round %d: %s" % (rnd, rows))
        print("kills: %d rounds, %d killed while the text was sending; after the next opening %d sends stuck "
              "\"sending\", %d shown as failed with the offer to send again"
              % (args.rounds, killed_sending, stuck, offered))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
