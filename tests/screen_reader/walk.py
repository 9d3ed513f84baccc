#!/usr/bin/env python3
"""Uses keypane by keyboard alone while Orca listens, roaming as a blind user does, and judges what
Orca said; asks too, as another AT-SPI client would (accessible_tree.py), what the tree holds and
what an edit through it does.

    walk.py RUN_DIR         starts Xvfb, then itself again inside a new session bus (dbus-run-session)
    walk.py RUN_DIR --walk  (inside the session) openbox, Orca, keypane; the walk; the verdicts

RUN_DIR holds bin/keypane, bin/accessible_tree.py and orca/ (Orca's preferences folder) and
receives Orca's debug file and the processes' logs. What Orca says is read from its debug file: the "SPEECH DISPATCHER: Speaking"
lines, one per utterance handed to speech-dispatcher (Say All's sentences get no "SPEECH OUTPUT"
line). Prints one verdict per check as it is made, then the transcript step by step. Exits 1 when
a check failed, 2 when the desktop or Orca did not come up (or the X server ended), before or
while keypane was used.
"""

import datetime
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
    """The field is announced and its value spoken whole, once, with or after the announcement; no
    shorter beginning of the value is heard."""
    named = [i for i, t in enumerate(texts) if word(field).search(t)]
    runs = [run for t in texts for run in re.findall(r"\d+", t)]
    after = [run for t in texts[named[0]:] for run in re.findall(r"\d+", t)] if named else []
    short = [run for run in runs if run != value and value.startswith(run)]
    if not named:
        return False, "not announced; heard: " + heard(texts)
    if short:
        return False, "read short as " + ", ".join(short) + "; heard: " + heard(texts)
    if value not in after:
        return False, "the value is not spoken with the announcement; heard: " + heard(texts)
    if runs.count(value) != 1:
        return False, "the value is spoken %d times; heard: %s" % (runs.count(value), heard(texts))
    return True, "heard: " + heard(texts)


def announced(texts, message):
    """Whether the program's announcement of the message was heard (Orca says "notification ...")."""
    return any(t.startswith("notification") and message in t for t in texts)


def seconds_of_day(stamp):
    h, m, rest = stamp.split(":")
    return int(h) * 3600 + int(m) * 60 + float(rest)


class Walk:
    def __init__(self):
        self.speech = Speech()
        self.steps = []  # (title, index of its first utterance)
        self.verdicts = []  # (passed, check)
        self.processes = []
        self.came_up = False  # Orca spoke: what fails from here on is keypane's
        self.copied, self.copied_mark = time.monotonic(), 0  # when the last secret copy was made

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

    def chord(self, title, modifier, key, **wait):
        """A key pressed with a modifier held as a person holds it: down before, up a moment after."""
        mark = self.speech.mark()
        self.steps.append((title, mark))
        subprocess.run(["xdotool", "keydown", modifier, "key", key, "sleep", "0.3", "keyup", modifier], timeout=20,
                       check=False)
        return self.speech.wait(mark, None, **wait)

    def type_text(self, title, text, **wait):
        names = {"-": "minus"}
        return self.step(title, *[names.get(c, c) for c in text], **wait)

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

        self.guide()
        self.encryption_page()
        self.five_pages()
        self.tools_page()
        self.other_clients()
        # The 30 s of the last secret copy (the tools page's) run out: readers hear it leave.
        cleared = "复制的内容已从剪贴板清除"
        left = max(0.0, self.copied + 33.0 - time.monotonic())
        self.step("wait for the secret copy's 30 s", until=lambda t: announced(t, cleared), least=left, quiet=1.0,
                  cap=left + 10.0)
        texts = speech.since(self.copied_mark)
        self.verdict(announced(texts, cleared), "a secret copy's leaving the clipboard after 30 s is announced",
                     "heard: " + heard([t for t in texts if t.startswith("notification")]))
        spoken = [text for _, text in speech.utterances]
        layered = [t for t in spoken if "layered pane" in t]
        self.verdict(not layered, "no \"layered pane\" is said anywhere in the walk",
                     "%d times" % len(layered) if layered else "")

        # Every question was answered: the program still ends on SIGTERM, as by its close box.
        keypane.send_signal(signal.SIGTERM)
        try:
            keypane.wait(10)
            self.verdict(True, "keypane still answers: it ends on SIGTERM")
        except subprocess.TimeoutExpired:
            self.verdict(False, "keypane still answers: it ends on SIGTERM", "still running 10 s later")

    def guide(self):
        """The guide on the home page, roamed: in and out, Say All, the caret by line and by heading."""
        speech = self.speech
        # Tab from the strip into it, then Say All (KP_Add in Orca's desktop layout).
        document = hears(re.compile(r"\b(document|text)\b"))
        texts = self.step("Tab into the guide", "Tab", until=document, **ANNOUNCEMENT)
        label = hears(re.compile(r"\blabel\b"))
        self.verdict(document(texts) and not label(texts), "the guide is announced as a document or text, not a label",
                     "heard: " + heard(texts))
        read_through = lambda texts: all(p in "".join(texts) for p in GUIDE_PHRASES)

        def say_all(title, check):
            texts = self.step(title, "KP_Add", until=read_through, least=3.0, quiet=6.0, cap=300.0)
            missing = [p for p in GUIDE_PHRASES if p not in "".join(texts)]
            detail = "%d utterances, %d characters" % (len(texts), len("".join(texts)))
            if missing:
                detail = "missing: " + ", ".join(missing) + "; " + detail
                if texts and not texts[-1]:
                    # Orca waits for the end of each sentence before the next; speech-dispatcher's Python
                    # client can miss the end of a message that ends at once, such as an empty sentence.
                    detail += "; Say All stopped after an empty sentence, waiting for its end"
            self.verdict(not missing, check, detail)

        say_all("Say All (KP_Add)", "Say All on the guide speaks its body text to the end")
        home = hears(word("首页"))
        texts = self.step("Shift+Tab back onto the tab strip", "shift+Tab", until=home, **ANNOUNCEMENT)
        self.verdict(home(texts), "Shift+Tab back onto the strip speaks the page, 首页", "heard: " + heard(texts))
        self.step("Tab back into the guide", "Tab", until=document, **ANNOUNCEMENT)
        say_all("Say All again", "back in the guide after Shift+Tab, Say All again speaks its body to the end")

        # Either end by Ctrl+Home and Ctrl+End: the line reached is said.
        last_words = "也不会写入任何文件"
        top = self.chord("Ctrl+Home", "ctrl", "Home", **MOVE)
        end = self.chord("Ctrl+End", "ctrl", "End", **MOVE)
        passed = any("墨衡签 Tavik Code 使用指南" in t for t in top) and any(last_words in t for t in end)
        self.verdict(passed, "Ctrl+Home and Ctrl+End speak the line they reach (the title, the notice's last)",
                     "heard: %s; then %s" % (heard(top), heard(end)))
        self.chord("Ctrl+Home", "ctrl", "Home", **MOVE)

        # Down line by line from the top: every line with words, the list markers, the notice.
        lines = []
        for i in range(45):
            texts = self.step("Down %d" % (i + 1), "Down", **MOVE)
            lines += [t for t in texts if t]
            if any("请注意" in t for t in texts):
                break
        blank = [t for t in lines if t.strip().lower() == "blank"]
        markers = [t for t in lines if t.startswith("bullet") or re.match(r"[1-4]\. ", t)]
        self.verdict(any("请注意" in t for t in lines), "Down from the top reaches the notice (请注意)",
                     "%d lines" % len(lines))
        self.verdict(not blank and len(markers) >= 8, "going down, no line is read as \"blank\" and the list "
                     "markers are spoken", "%d blank, %d with a marker" % (len(blank), len(markers)))

        # Up a line, out and in again: the reader is back on that line.
        place = self.step("Up", "Up", **MOVE)
        self.step("Shift+Tab out of the guide", "shift+Tab", until=home, **ANNOUNCEMENT)
        back = self.step("Tab back in", "Tab", until=document, **ANNOUNCEMENT)
        line = place[-1] if place else ""
        self.verdict(bool(line) and any(line in t for t in back), "back in the guide, the reader is on the line "
                     "left", "left on: %s; heard: %s" % (line or "nothing", heard(back)))

        # H past the last heading goes round to the first, and says so; Shift+H back round to the last.
        self.chord("Ctrl+End", "ctrl", "End", **MOVE)
        first = self.step("H past the last heading", "h", until=hears(re.compile("标题")), **ANNOUNCEMENT)
        last = self.step("Shift+H before the first", "shift+h", until=hears(re.compile("标题")), **ANNOUNCEMENT)
        passed = announced(first, "回到第一个标题") and announced(last, "回到最后一个标题")
        self.verdict(passed, "H and Shift+H say when they go round the guide",
                     "heard: %s; then %s" % (heard(first), heard(last)))
        texts = self.step("Shift+Tab onto the strip", "shift+Tab", until=home, **ANNOUNCEMENT)

    def encryption_page(self):
        """The encryption page: the rune box's rules, a value, a 13-piece paste, clearing the grid."""
        encrypt = hears(word("加密"))
        texts = self.step("Right on the strip", "Right", until=encrypt, **ANNOUNCEMENT)
        self.verdict(encrypt(texts), "an arrow key on the strip speaks the new page, 加密", "heard: " + heard(texts))
        hint = self.step("Tab onto the rune box", "Tab", until=hears(word("符文")), **ANNOUNCEMENT)
        self.type_text("type 1234", "1234", **MOVE)
        self.step("Left Left", "Left", "Left", **MOVE)
        cut = self.step("type 0 between 2 and 3", "0", until=lambda t: announced(t, "符文"), **ANNOUNCEMENT)
        refused = self.step("type a", "a", until=lambda t: announced(t, "符文"), **ANNOUNCEMENT)
        passed = announced(cut, "符文只保留前2位") and announced(refused, "符文只能输入数字")
        self.verdict(passed, "a 0 typed into rune 1234 and a letter typed after say what the rune kept and refused",
                     "heard: %s; then %s" % (heard(cut), heard(refused)))

        # A 13-piece grid text, typed into the text box and copied from there (a secret copy).
        self.step("Tab onto the text box", "Tab", **MOVE)
        self.type_text("type a grid text of 13 codes", "-".join(str(i) for i in range(1, 14)), **MOVE)
        self.step("Ctrl+A, Ctrl+C", "ctrl+a", "ctrl+c", **MOVE)
        for _ in range(3):
            self.step("Tab", "Tab", **MOVE)
        self.check_value("Tab onto cell AB holding 4567 speaks 4567 once, with its name", "AB", "4567",
                         "Tab to cell AC", "Shift+Tab back onto cell AB")
        for _ in range(5):
            self.step("Shift+Tab", "shift+Tab", **MOVE)
        paste_hint = []
        for title in ("Shift+Tab to 复制", "Shift+Tab to 清空象文", "Shift+Tab to AA"):
            paste_hint = self.step(title, "shift+Tab", **MOVE)
        hints = any("数字不能包含0" in t for t in hint) and any("按下Ctrl + V" in t for t in paste_hint)
        self.verdict(hints, "the rune box and cell AA say their hints", "heard: %s; %s" % (heard(hint),
                                                                                        heard(paste_hint)))
        texts = self.step("Ctrl+V in AA", "ctrl+v", until=lambda t: announced(t, "AA"), **ANNOUNCEMENT)
        self.verdict(announced(texts, "从AA起填入13格"), "a paste of 13 codes into AA says it filled 13 cells",
                     "heard: " + heard(texts))

        # Clearing the grid: its box, then the grid cleared.
        self.step("Tab to 清空象文", "Tab", **MOVE)
        box = self.step("Space on 清空象文", "space", until=hears(re.compile("push button")), **ANNOUNCEMENT)
        question = [t for t in box if "确认清空象文" in t]
        self.verdict(len(question) == 1 and any("取消" in t for t in box),
                     "the box says its text once and names both its buttons", "heard: " + heard(box))
        texts = self.step("Enter: 确定", "Return", until=lambda t: announced(t, "象文"), least=2.5, quiet=1.0,
                          cap=8.0)
        self.verdict(announced(texts, "象文已全部清空"), "the cleared grid is announced", "heard: " + heard(texts))

    def five_pages(self):
        """Ctrl+Tab from inside the encryption page through the five pages."""
        unnamed = []
        for page in PAGES[2:] + PAGES[:2]:
            named = hears(word(page))
            texts = self.step("Ctrl+Tab to " + page, "ctrl+Tab", until=named, **ANNOUNCEMENT)
            if not named(texts):
                unnamed.append(page + " (heard: " + heard(texts) + ")")
        self.verdict(not unnamed, "Ctrl+Tab through the five pages speaks each page's name",
                     "not named: " + "; ".join(unnamed) if unnamed else "")

    def tools_page(self):
        """The tools page: a value, a hint, a random rune made and copied."""
        # From the strip, Tab enters at the rune phrase; then rune offset, rune, grid phrase and grid
        # offset (象文偏移).
        for _ in range(2):
            self.step("Ctrl+Tab", "ctrl+Tab", **MOVE)
        for _ in range(5):
            self.step("Tab", "Tab", **MOVE)
        self.check_value("Tab onto 象文偏移 holding 12345 speaks 12345 once, with its name", "象文偏移", "12345",
                         "Tab to 象文", "Shift+Tab back onto 象文偏移")
        for _ in range(2):
            self.step("Tab", "Tab", **MOVE)
        hint = self.step("Tab onto 随机符文位数", "Tab", until=hears(word("随机符文位数")), **ANNOUNCEMENT)
        self.verdict(any("随机符文位数在990以内" in t for t in hint), "随机符文位数 says its hint",
                     "heard: " + heard(hint))
        self.step("type 6", "6", **MOVE)
        for _ in range(5):
            self.step("Tab", "Tab", **MOVE)
        made = self.step("Space on 生成随机字符", "space", until=hears(re.compile("push button")), **ANNOUNCEMENT)
        self.verdict(any(re.search(r"随机符文：[1-9]{6}", t) for t in made), "generating says the random rune made",
                     "heard: " + heard(made))
        self.step("Enter", "Return", **ANNOUNCEMENT)
        self.step("Tab to 复制随机", "Tab", **MOVE)
        copied = self.step("Space on 复制随机", "space", until=hears(re.compile("push button")), **ANNOUNCEMENT)
        self.copied, self.copied_mark = time.monotonic(), self.speech.mark()
        self.verdict(any("30秒后从剪贴板清除" in t for t in copied),
                     "the copy's box says that the secret copy leaves the clipboard after 30 s",
                     "heard: " + heard(copied))
        self.step("Enter", "Return", **ANNOUNCEMENT)

    def other_clients(self):
        """What another AT-SPI client finds in the tree and may do, asked through libatspi."""
        try:
            import accessible_tree as tree
        except (ImportError, ValueError) as error:
            self.verdict(False, "libatspi's Python bindings are installed", str(error))
            return

        app = tree.application()
        if app is None:
            self.verdict(False, "keypane is on the accessibility bus")
            return
        hidden = tree.showing_inside_hidden(app)
        self.verdict(not hidden, "no object of a hidden page or view says it is showing",
                     "; ".join(hidden[:5]) + (" and %d more" % (len(hidden) - 5) if len(hidden) > 5 else ""))
        # The notifications left in the tree are those said lately, not some long ago.
        now = datetime.datetime.now()
        now = now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6
        recent = [text for stamp, text in self.speech.utterances if now - seconds_of_day(stamp) < 20.0]
        stale = [name for name in tree.notifications(app) if name and not any(name in t for t in recent)]
        self.verdict(not stale, "no notification said long ago stays in the tree", "; ".join(stale))

        rune = tree.find(app, tree.Atspi.Role.TEXT, "符文")
        guide = tree.find(app, tree.Atspi.Role.DOCUMENT_FRAME, "墨衡签 Tavik Code 使用指南")
        if rune is None or guide is None:
            self.verdict(False, "the rune box and the guide are found", "rune %s, guide %s" % (rune, guide))
            return
        mark = self.speech.mark()
        self.steps.append(("an AT-SPI client sets 1001 digits into the rune box", mark))
        answer = tree.set_text(rune, "7" * 1001)
        texts = self.speech.wait(mark, lambda t: announced(t, "符文"), **ANNOUNCEMENT)
        length = len(tree.text_of(rune))
        self.verdict(length == 990 and announced(texts, "符文最多990个字符"),
                     "an AT-SPI edit obeys the rune's limit and the refusal is heard",
                     "answered %s; %d digits; heard: %s" % (answer, length, heard(texts)))
        before = tree.text_of(guide)
        mark = self.speech.mark()
        self.steps.append(("an AT-SPI client inserts text into the guide", mark))
        answer = tree.insert_text(guide, 0, "改写")
        texts = self.speech.wait(mark, lambda t: announced(t, "只读"), **ANNOUNCEMENT)
        self.verdict(tree.text_of(guide) == before and announced(texts, "只读"),
                     "an AT-SPI edit of the read-only guide changes nothing and is heard as refused",
                     "answered %s; heard: %s" % (answer, heard(texts)))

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
