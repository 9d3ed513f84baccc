#!/usr/bin/env python3
"""Uses keypane by keyboard alone while Orca listens, and judges what Orca said.

    walk.py RUN_DIR         starts Xvfb, then itself again inside a new session bus (dbus-run-session)
    walk.py RUN_DIR --walk  (inside the session) openbox, Orca, keypane; the walk; the verdicts

RUN_DIR holds bin/keypane and orca/ (Orca's preferences folder) and receives Orca's debug file and
the processes' logs. What Orca says is read from its debug file: the "SPEECH DISPATCHER: Speaking"
lines, one per utterance handed to speech-dispatcher (Say All's sentences get no "SPEECH OUTPUT"
line). Prints one verdict per check as it is made, then the transcript step by step. Exits 1 when
a check failed, 2 when the desktop or Orca did not come up (or the X server ended), before or
while keypane was used.
"""

import html
import os
import re
import signal
import subprocess
import sys
import time

RUN = sys.argv[1]
DEBUG_FILE = os.path.join(RUN, "orca.debug")
SPEAKING = re.compile(rb"(\d\d:\d\d:\d\d\.\d+) - SPEECH DISPATCHER: Speaking '<speak>(.*?)</speak>' ", re.S)
CONTINUATION = "\n" + " " * 18  # how Orca's debug file continues a line
HAN = "\u3400-\u9fff\uf900-\ufaff"

PAGES = ["首页", "加密", "解密", "小工具", "关于"]
# Phrases from the start, the middle and the very end of the bundled guide's body
# (resources/home/index.html): Say All reads it through.
GUIDE_PHRASES = ["只有持同一把钥匙的人才能把它变回来", "一次粘贴整个象文", "这些数会从这个格子起", "也不会写入任何文件"]

# How long to wait for speech after a key: moving on (Tab, typing) and an announcement to judge.
MOVE = dict(least=0.3, quiet=0.6, cap=4.0)
ANNOUNCEMENT = dict(least=2.0, quiet=1.0, cap=8.0)


def session():
    """Starts a private X server and runs the walk inside a new session bus."""
    read_end, write_end = os.pipe()
    with open(os.path.join(RUN, "xvfb.log"), "wb") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24",
                                 "-nolisten", "tcp"], pass_fds=[write_end], stdout=log, stderr=subprocess.STDOUT)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)  # Xvfb writes the display's number, or exits
        if not chunk:
            break
        number += chunk
    if not number.strip():
        print("FAIL: Xvfb did not start")
        xvfb.kill()
        return 2
    env = dict(os.environ, DISPLAY=":" + number.decode().strip())
    try:
        # The bus daemon's remarks (and any error of the walk itself) go to session.log.
        with open(os.path.join(RUN, "session.log"), "wb") as log:
            status = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, RUN, "--walk"], env=env,
                                    stderr=log, check=False).returncode
    finally:
        lost = xvfb.poll() is not None
        xvfb.kill()
    if lost:
        print("FAIL: the X server ended during the walk")
        return 2
    return status


class Speech:
    """The utterances Orca has handed to speech-dispatcher so far, in order."""

    def __init__(self):
        self.utterances = []  # (time, text)
        self._read = 0

    def poll(self):
        try:
            with open(DEBUG_FILE, "rb") as f:
                f.seek(self._read)
                data = f.read()
        except FileNotFoundError:
            return
        end = 0
        for m in SPEAKING.finditer(data):
            ssml = m.group(2).decode("utf-8", "replace").replace(CONTINUATION, "\n")
            self.utterances.append((m.group(1).decode(), html.unescape(re.sub(r"<[^>]*>", "", ssml)).strip()))
            end = m.end()
        self._read += end  # a line still being written is read again next time

    def mark(self):
        self.poll()
        return len(self.utterances)

    def since(self, mark):
        self.poll()
        return [text for _, text in self.utterances[mark:]]

    def wait(self, mark, until=None, least=0.0, quiet=0.8, cap=8.0):
        """The utterances after `mark`, once `until(texts)` holds and speech pauses briefly, or once
        `least` seconds have passed and then `quiet` seconds without a new utterance; at the latest
        after `cap` seconds."""
        start = time.monotonic()
        count, changed = 0, start
        while True:
            texts = self.since(mark)
            now = time.monotonic()
            if len(texts) != count:
                count, changed = len(texts), now
            if until is not None and until(texts):
                least, quiet = 0.0, min(quiet, 0.5)
            if now - start >= cap or (texts and now - start >= least and now - changed >= quiet):
                return texts
            time.sleep(0.05)


def word(name):
    """A name said as a word of its own, not inside a longer word."""
    letters = HAN if re.match("[" + HAN + "]", name) else r"\w"
    return re.compile("(?<![" + letters + "])" + re.escape(name) + "(?![" + letters + "])")


def hears(pattern):
    return lambda texts: any(pattern.search(t) for t in texts)


def heard(texts):
    return " / ".join(t for t in texts if t) or "nothing"


def value_verdict(field, value, texts):
    """The field is announced and its value spoken whole with or after the announcement; no shorter
    beginning of the value is heard."""
    named = [i for i, t in enumerate(texts) if word(field).search(t)]
    after = [run for t in texts[named[0]:] for run in re.findall(r"\d+", t)] if named else []
    short = [run for t in texts for run in re.findall(r"\d+", t) if run != value and value.startswith(run)]
    if not named:
        return False, "not announced; heard: " + heard(texts)
    if short:
        return False, "read short as " + ", ".join(short) + "; heard: " + heard(texts)
    if value not in after:
        return False, "the value is not spoken with the announcement; heard: " + heard(texts)
    return True, "heard: " + heard(texts)


class Walk:
    def __init__(self):
        self.speech = Speech()
        self.steps = []  # (title, index of its first utterance)
        self.verdicts = []  # (passed, check)
        self.processes = []
        self.came_up = False  # Orca spoke: what fails from here on is keypane's

    def start(self, argv, log, **kwargs):
        with open(os.path.join(RUN, log), "wb") as out:
            process = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append(process)
        return process

    def step(self, title, *keys, until=None, **wait):
        """Presses keys as a user does (xdotool, to the focused window); what Orca says to them."""
        mark = self.speech.mark()
        self.steps.append((title, mark))
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "80", *keys], timeout=20, check=False)
        return self.speech.wait(mark, until, **wait)

    def verdict(self, passed, check, detail=""):
        self.verdicts.append((passed, check))
        print(("PASS" if passed else "FAIL") + ": " + check + (" — " + detail if detail else ""), flush=True)

    def check_value(self, check, field, value, away, back):
        """Types the value into the focused field, leaves it (`away`) and comes back (`back`)."""
        self.step("type " + value, *value, least=0.5, quiet=0.6, cap=4.0)
        self.step(away, "Tab", **MOVE)
        texts = self.step(back, "shift+Tab", until=hears(word(field)), **ANNOUNCEMENT)
        passed, detail = value_verdict(field, value, texts)
        self.verdict(passed, check, detail)

    def run(self):
        speech = self.speech
        self.start(["openbox"], "openbox.log")
        orca = self.start(["orca", "--user-prefs", os.path.join(RUN, "orca"), "--debug-file", DEBUG_FILE], "orca.log")
        on = hears(re.compile("Screen reader on"))
        texts = speech.wait(0, on, cap=90.0)
        self.came_up = orca.poll() is None and on(texts)
        self.verdict(self.came_up, "Orca starts and speaks", "heard: " + heard(texts))
        if not self.came_up:
            return

        mark = speech.mark()
        self.steps.append(("keypane starts", mark))
        keypane = self.start([os.path.join(RUN, "bin", "keypane")], "keypane.log",
                             env=dict(os.environ, KEYPANE_STARTUP_MARKS="1",
                                      QT_MESSAGE_PATTERN="%{time hh:mm:ss.zzz} %{message}"))
        window = hears(re.compile("Tavik Code"))
        texts = speech.wait(mark, window, cap=60.0)
        for _ in range(300):
            with open(os.path.join(RUN, "keypane.log"), "rb") as log:
                if b"keypane-startup home-" in log.read():
                    break
            time.sleep(0.1)
        speech.wait(mark, least=1.0, quiet=1.0, cap=10.0)  # the window's first announcements end
        if keypane.poll() is not None or not window(texts):
            self.verdict(False, "the window is announced", "heard: " + heard(texts))
            return

        # The guide on the home page: Tab from the strip into it, then Say All (KP_Add in Orca's
        # desktop layout).
        document = hears(re.compile(r"\b(document|text)\b"))
        texts = self.step("Tab into the guide", "Tab", until=document, **ANNOUNCEMENT)
        label = hears(re.compile(r"\blabel\b"))
        self.verdict(document(texts) and not label(texts), "the guide is announced as a document or text, not a label",
                     "heard: " + heard(texts))
        read_through = lambda texts: all(p in "".join(texts) for p in GUIDE_PHRASES)
        texts = self.step("Say All (KP_Add)", "KP_Add", until=read_through, least=3.0, quiet=6.0, cap=300.0)
        missing = [p for p in GUIDE_PHRASES if p not in "".join(texts)]
        detail = "%d utterances, %d characters" % (len(texts), len("".join(texts)))
        if missing:
            detail = "missing: " + ", ".join(missing) + "; " + detail
            if texts and not texts[-1]:
                # Orca waits for the end of each sentence before the next; speech-dispatcher's Python
                # client can miss the end of a message that ends at once, such as an empty sentence.
                detail += "; Say All stopped after an empty sentence, waiting for its end"
        self.verdict(not missing, "Say All on the guide speaks its body text to the end", detail)

        home = hears(word("首页"))
        texts = self.step("Shift+Tab back onto the tab strip", "shift+Tab", until=home, **ANNOUNCEMENT)
        self.verdict(home(texts), "Shift+Tab back onto the strip speaks the page, 首页", "heard: " + heard(texts))
        encrypt = hears(word("加密"))
        texts = self.step("Right on the strip", "Right", until=encrypt, **ANNOUNCEMENT)
        self.verdict(encrypt(texts), "an arrow key on the strip speaks the new page, 加密", "heard: " + heard(texts))

        # The encryption page: rune, text, action, result, then cell AB.
        for _ in range(5):
            self.step("Tab", "Tab", **MOVE)
        self.check_value("Tab onto cell AB holding 4567 speaks 4567", "AB", "4567", "Tab to cell AC",
                         "Shift+Tab back onto cell AB")

        # Ctrl+Tab from inside the encryption page through the five pages.
        unnamed = []
        for page in PAGES[2:] + PAGES[:2]:
            named = hears(word(page))
            texts = self.step("Ctrl+Tab to " + page, "ctrl+Tab", until=named, **ANNOUNCEMENT)
            if not named(texts):
                unnamed.append(page + " (heard: " + heard(texts) + ")")
        self.verdict(not unnamed, "Ctrl+Tab through the five pages speaks each page's name",
                     "not named: " + "; ".join(unnamed) if unnamed else "")

        # The tools page, from the strip: Tab enters it at the rune phrase; then rune offset, rune,
        # grid phrase and grid offset (象文偏移).
        for _ in range(2):
            self.step("Ctrl+Tab", "ctrl+Tab", **MOVE)
        for _ in range(5):
            self.step("Tab", "Tab", **MOVE)
        self.check_value("Tab onto 象文偏移 holding 12345 speaks 12345", "象文偏移", "12345", "Tab to 象文",
                         "Shift+Tab back onto 象文偏移")

        # Every question was answered: the program still ends on SIGTERM, as by its close box.
        keypane.send_signal(signal.SIGTERM)
        try:
            keypane.wait(10)
            self.verdict(True, "keypane still answers: it ends on SIGTERM")
        except subprocess.TimeoutExpired:
            self.verdict(False, "keypane still answers: it ends on SIGTERM", "still running 10 s later")

    def report(self):
        self.speech.poll()
        utterances = self.speech.utterances
        print("\nTranscript (what Orca handed to speech-dispatcher, by step):")
        bounds = [mark for _, mark in self.steps] + [len(utterances)]
        sections = [("Orca starts", 0, bounds[0])] + [(title, mark, bounds[i + 1])
                                                      for i, (title, mark) in enumerate(self.steps)]
        for title, first, end in sections:
            print("  [%s]" % title)
            for when, text in utterances[first:end]:
                if text:
                    print("    %s  %s" % (when, text.replace("\n", " ")))
        audio = os.path.join(RUN, "speech.raw")
        size = os.path.getsize(audio) if os.path.exists(audio) else 0
        print()
        self.verdict(size > 0, "espeak-ng spoke through speech-dispatcher into the file sink", "%d bytes" % size)
        failed = [check for passed, check in self.verdicts if not passed]
        if failed or not self.verdicts:
            print("screen reader: FAILED: " + "; ".join(failed or ["no check was made"]))
            return 1 if self.came_up else 2
        print("screen reader: every check passed")
        return 0


def main():
    if sys.argv[2:] != ["--walk"]:
        return session()
    walk = Walk()
    try:
        walk.run()
    finally:
        for process in reversed(walk.processes):
            if process.poll() is None:
                process.kill()
    return walk.report()


if __name__ == "__main__":
    sys.exit(main())
