#!/usr/bin/env python3
"""Checks the event scripts in data/scripts before they are compiled into the game.

Every file is read as the game reads it (three header rows, then one command a row of eight fields) and
each row is checked against the event player's vocabulary: the command codes and their labels, the names
of characters, backgrounds, music, sides, expressions, directions, emotions and actions, and the
sub-commands of the special command. Then each event is walked in order as the player would run it:

- a chapter or talk starts on an empty black stage, so it sets a background and music before it speaks;
- pixel figures are placed only on a background, and are used only after they are placed;
- overlays (tutorials, battle talks, cut-ins, outings) never touch the stage: no background, no fade out,
  no pixel figures;
- a line must fit the talk box, and every character must be in the text font.

The events that the game asks for are listed at the end: the story chapters and tutorial scripts that a
file promises must all be there, and a town's four battle talks come together or not at all.

Usage: check_scripts.py [--scripts DIR] [--font FILE] [--all]
  --all   also fail on every event of the game that is not yet written
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

HEADER = ["ID", "No.", "制御", "", "パラメータ1", "パラメータ2", "パラメータ3", "パラメータ4"]
FIELDS = len(HEADER)
HEADER_ROWS = 3

# The talk box holds three lines; a full-width character is one column, a half-width one half.
# ジュリィ's lines share the box with her small figure, so they are narrower.
TALK_COLUMNS = 20
TALK_COLUMNS_WITH_FIGURE = 17
TALK_LINES = 3
NAME_COLUMNS = 6  # the longest name the name entry keeps
NORM_TEXT = "12,345,678G"

LABELS = {
    1: {"フェードイン"}, 2: {"フェードアウト"}, 3: {"背景変更"}, 4: {"背景移動"}, 5: {"キャラ配置"},
    6: {"キャラスピード"}, 7: {"キャラ移動"}, 8: {"キャラアクション"}, 9: {"キャラエモーション"},
    10: {""}, 11: {""}, 12: {""}, 13: {"メッセージ表示"}, 14: {"メッセージ非表示"}, 15: {"ウェイト"},
    16: {"BGM再生"}, 17: {"SE再生"}, 18: {"特殊演出"}, 19: {"非同期キャラ移動", "キャラ移動"}, 20: {"伝説の実"},
}

CHARACTERS = {
    "ユーカリ": 1, "フェンネル": 2, "マジョラム": 3, "ブーケガルニ": 4, "ミツバ": 5, "リンドウ": 6,
    "ネリネ": 11, "バジル": 12, "オレガノ": 13, "ディル": 14, "シオン": 15, "キキョウ": 16, "チューベローズ": 17,
    "ネリネ？": 11, "バジル？": 12, "オレガノ？": 13, "ディル？": 14, "シオン？": 15, "キキョウ？": 16,
    "チューベローズ？": 17, "主人公": 7, "ジュリィ": 9, "オニオン": 301, "王子さま": 302, "サフラン": 303,
}
NO_PORTRAIT = {"主人公", "ジュリィ"}
# Figures whose pose animation is drawn.
POSING = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16}
TOWNS = {"ユーカリ", "フェンネル", "マジョラム", "ブーケガルニ", "ミツバ", "リンドウ", "世界樹"}
# Picture backgrounds that the scripts may show; each is drawn for them (docs/story.md, "Script backgrounds").
PICTURES = {"home_bg.png", "home_bg_night.png", "vendra_bg_night.png", "kingdom_bg.png"}
# These two build the current town's square, like a town name.
HOME_PICTURES = {"home_bg.png", "home_bg_night.png"}
STILL = re.compile(r"eventstill_(\d+)_(\d+)\.png")
STILL_NUMBERS = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 303}
TIMES = {"", "昼", "夜"}
DIRECTIONS = {"", "上", "右", "左", "下"}
COLOURS = {"黒", "白"}
ACTIONS = {"決めポーズ", "ジャンプ"}
EMOTIONS = {"気付く", "楽しい", "ぐしゃぐしゃ"}
SIDES = {"", "右", "左", "中央"}
# Portraits are drawn for the normal face, fever, joy, anger, sorrow and fun.
EXPRESSIONS = {"", "通常", "フィーバー", "喜", "怒", "哀", "楽"}
MUSIC = {"", "メインテーマ1", "メインテーマ2", "ストーリー", "コメディ", "シリアス", "優しい", "ヴェンドラ", "王都",
         "ダンジョン", "ユーカリ", "フェンネル", "マジョラム", "ブーケガルニ", "ミツバ", "リンドウ", "バトル", "恋愛", "雷雨"}
EFFECTS = range(0, 37)
FRUIT_STEPS = {"配置", "持ち上げる", "分ける", "返す", "主人公食べる", "ジュリィ食べる", "主人公エフェクト", "ジュリィエフェクト"}
EPILOGUE_CHARACTERS = {1, 2, 3, 4, 5, 6, 16}
STAGE_CODES = {2, 3, 4, 5, 6, 7, 8, 9, 19, 20}
FIGURE_CODES = {6, 7, 8, 9, 19}
MARKUP = re.compile(r"<br>|<c>|<username>|<norm>")
PARTNERS = {103: "ネリネ", 106: "バジル", 109: "オレガノ", 112: "ディル", 115: "シオン", 118: "キキョウ"}


def file_events(name):
    """The event numbers that belong in a script text, or None for a name the game does not read."""
    kind, _, number = name.rpartition("_")
    if not number.isdigit():
        return None
    n = int(number)
    if kind == "picnic_list" and 1 <= n <= 4:
        base = {1: 3000, 2: 3200, 3: 3400, 4: 3600}[n]
        steps = [1] if n == 4 else range(1, 7)
        return {base + 10 * partner + k for partner in range(1, 13) for k in steps}
    if kind != "event_list" or not 1 <= n <= 70 or n == 49:
        return None
    if n == 1:
        return {100}
    if 2 <= n <= 20:
        return {99 + n}
    if n == 21:
        return {120, 121}
    if 22 <= n <= 46:
        return {100 + n}
    if n == 47:
        return set(range(1, 13)) | set(range(18, 25)) | {80, 81}
    if n == 48:
        return {4000 + 100 * t + k for t in range(1, 7) for k in range(1, 5)} | {4701, 4702, 4704}
    if 50 <= n <= 61:
        c = n - 49
        return {100 * (c + 1) + k for k in range(1, 7)}
    if 62 <= n <= 67:
        category = n - 61
        return {2000 + 100 * category + k for k in range(1, 13)}
    if n == 68:
        return set(range(4001, 4018))
    if n == 69:
        return set(range(4018, 4038))
    return {100 * (c + 1) for c in range(1, 13)}  # 70


def is_overlay(event):
    """Scripts that play over a live scene: tutorials, cut-ins, battle talks and outings."""
    return event < 100 or 3000 <= event < 4000 or 4100 <= event < 4800


def is_talk(event):
    """Friendship, first, job and decoration talks."""
    return 200 <= event <= 1306 or 2101 <= event <= 2612 or 4001 <= event <= 4037


def font_characters(font):
    """The code points of the font, read from fontconfig; None when it cannot tell."""
    try:
        ranges = subprocess.run(["fc-query", "--format=%{charset}", str(font)], capture_output=True, text=True,
                                check=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        return None
    points = set()
    for part in ranges:
        low, _, high = part.partition("-")
        points.update(range(int(low, 16), int(high or low, 16) + 1))
    return points


def columns(text):
    """Width of a shown line in full-width columns."""
    return sum(1 if ord(ch) > 0xFF and not 0xFF61 <= ord(ch) <= 0xFF9F else 0.5 for ch in text)


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


class Checker:
    def __init__(self, glyphs):
        self.glyphs = glyphs
        self.errors = []
        self.events = {}  # event number -> list of (place, row)

    def error(self, place, message):
        self.errors.append(f"{place}: {message}")

    def read(self, path):
        expected = file_events(path.stem)
        if expected is None:
            self.error(path, "not a script text the game reads")
            return
        lines = path.read_text(encoding="utf-8").split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if len(lines) <= HEADER_ROWS:
            self.error(path, "no data rows")
            return
        if lines[0].split(",")[0] != path.stem:
            self.error(f"{path}:1", "the first row must name the text")
        header = lines[2].split(",")
        # A column after the parameters may hold the writers' notes.
        if header[:FIELDS] != HEADER or len(header) > FIELDS + 1:
            self.error(f"{path}:3", "the column headers must be " + ",".join(HEADER) + " and at most one note column")
        width = len(header)
        for index, line in enumerate(lines[HEADER_ROWS:], start=HEADER_ROWS + 1):
            place = f"{path}:{index}"
            fields = line.split(",")
            if len(fields) != width:
                self.error(place, f"{len(fields)} fields, not {width} (a comma inside a text?)")
                continue
            if fields[0] and not fields[0].isdigit():
                self.error(place, "the ID column holds a number or nothing")
            if not fields[1].isdigit() or not fields[3].isdigit():
                self.error(place, "the event number and command code must be numbers")
                continue
            event = int(fields[1])
            if event not in expected:
                self.error(place, f"event {event} does not belong in {path.stem}")
            self.events.setdefault(event, []).append((place, fields))

    def check_row(self, place, event, fields):
        code = int(fields[3])
        p1, p2, p3, p4 = fields[4:8]
        if code not in LABELS:
            self.error(place, f"unknown command code {code}")
            return
        if fields[2] not in LABELS[code]:
            self.error(place, f"code {code} is labelled {sorted(LABELS[code])[0]!r}, not {fields[2]!r}")
        if code in (10, 11, 12):
            self.error(place, f"code {code} has no pictures to show")
        if code == 1 and number(p1) is None:
            self.error(place, "a fade in needs its seconds")
        if code == 2 and (number(p1) is None or p2 not in COLOURS):
            self.error(place, "a fade out needs its seconds and 黒 or 白")
        if code == 3:
            still = STILL.fullmatch(p1)
            if p1 not in TOWNS and p1 not in PICTURES and not (still and int(still[1]) in STILL_NUMBERS):
                self.error(place, f"unknown background {p1!r}")
            if p2 not in TIMES:
                self.error(place, f"unknown time of day {p2!r}")
        if code == 4 and (number(p1) is None or number(p2) is None or number(p3) is None):
            self.error(place, "a background move needs seconds, x and y")
        if code in (5, 6, 7, 8, 9, 19) and p1 not in CHARACTERS:
            self.error(place, f"unknown character {p1!r}")
        if code == 5 and (number(p2) is None or number(p3) is None or p4 not in DIRECTIONS):
            self.error(place, "a placement needs x, y and a direction")
        if code == 6 and number(p2) is None:
            self.error(place, "a speed needs its factor")
        if code in (7, 19) and ((p2 and number(p2) is None) or (p3 and number(p3) is None) or p4 not in DIRECTIONS):
            self.error(place, "a move needs x, y and a direction")
        if code == 8:
            if p2 not in ACTIONS or not p3.isdigit() or not 1 <= int(p3) <= 3:
                self.error(place, "an action needs 決めポーズ or ジャンプ and 1 to 3 repetitions")
            elif p2 == "決めポーズ" and CHARACTERS.get(p1) not in POSING:
                self.error(place, f"{p1} has no pose drawn")
        if code == 9 and (p2 not in EMOTIONS or p3 not in ("", "ウェイト")):
            self.error(place, f"unknown emotion {p2!r} or wait {p3!r}")
        if code == 13:
            self.check_message(place, p1, p2, p3, p4)
        if code == 15 and not (number(p1) is not None and 0 < number(p1) <= 5):
            self.error(place, "a wait needs 0.1 to 5 seconds")
        if code == 16:
            if p1 not in MUSIC:
                self.error(place, f"unknown music {p1!r}")
            if any(value and number(value) is None for value in (p2, p3)):
                self.error(place, "the music's fades are seconds")
        if code == 17 and not (p1.isdigit() and int(p1) in EFFECTS):
            self.error(place, f"unknown sound effect {p1!r}")
        if code == 18:
            self.check_special(place, event, p1, p2, p3)
        if code == 20 and (p1 != "伝説の実" or p2 not in FRUIT_STEPS or event != 132):
            self.error(place, "the legendary fruit has its steps in chapter 32 only")

    def check_special(self, place, event, sub, step, side):
        if sub == "手紙":
            return
        if sub == "画面揺れ" or sub == "ジュリィ退場":
            return
        if sub == "紙吹雪" and step in ("開始", "停止"):
            return
        if sub == "バッジ" and step in ("表示", "非表示"):
            return
        if sub == "スタッフロール":
            if not 133 <= event <= 146:
                self.error(place, "the staff roll belongs to the endings")
            return
        if sub == "後日談スチル" and step in ("次のコマ", "待機", "終了"):
            return
        if sub == "後日談スチル" and step == "開始" and side.isdigit() and int(side) in EPILOGUE_CHARACTERS:
            return
        if sub == "チュートリアル表示" and step.isdigit():
            return
        self.error(place, f"unknown special {sub!r} {step!r} {side!r}")

    def check_message(self, place, speaker, side, expression, text):
        if not speaker or not text:
            self.error(place, "a message needs a speaker and a text")
            return
        if side not in SIDES:
            self.error(place, f"unknown side {side!r}")
        if side and (speaker not in CHARACTERS or speaker in NO_PORTRAIT):
            self.error(place, f"{speaker} has no portrait; leave the side empty")
        if expression not in EXPRESSIONS:
            self.error(place, f"expression {expression!r} has no portrait drawn")
        if text.count("<c>") % 2:
            self.error(place, "an unpaired <c>")
        if re.sub(MARKUP, "", text).count("<"):
            self.error(place, "unknown markup")
        shown = text.replace("<username>", "国" * NAME_COLUMNS).replace("<norm>", NORM_TEXT).replace("<c>", "")
        lines = shown.split("<br>")
        limit = TALK_COLUMNS_WITH_FIGURE if speaker == "ジュリィ" else TALK_COLUMNS
        if len(lines) > TALK_LINES:
            self.error(place, f"{len(lines)} lines; the talk box holds {TALK_LINES}")
        for line in lines:
            if not line.strip():
                self.error(place, "an empty line in the text")
            if columns(line) > limit:
                self.error(place, f"line {line!r} is {columns(line)} columns wide; the box holds {limit}")
        if self.glyphs is not None:
            missing = sorted({ch for ch in speaker + shown if ord(ch) not in self.glyphs})
            if missing:
                self.error(place, f"not in the text font: {''.join(missing)}")

    def check_event(self, event, rows):
        overlay = is_overlay(event)
        background = None  # None, "town" or "picture"
        layer = None  # the kind of background the pixel figures stand on
        placed = set()
        music = False
        spoken = 0
        speakers = set()
        badge_shown = None  # seconds waited since the badge was shown
        epilogue = None
        staff_roll = False
        first_code = int(rows[0][1][3])
        for place, fields in rows:
            code = int(fields[3])
            p1, p2, p3 = fields[4:7]
            self.check_row(place, event, fields)
            if overlay and (code in STAGE_CODES or (code == 18 and p1 not in ("バッジ", "画面揺れ", "チュートリアル表示"))):
                self.error(place, f"code {code} would change the live scene under an overlay")
            if code == 3:
                background = "town" if p1 in TOWNS or p1 in HOME_PICTURES else "picture"
                placed = set()
                if epilogue == "ended":
                    epilogue = "still"
            if code == 4 and background != "town":
                self.error(place, "only a town background moves")
            if code == 5:
                if background is None:
                    self.error(place, "a figure placed before any background is invisible")
                elif layer not in (None, background):
                    self.error(place, "the figures stay on the first kind of background they stood on")
                layer = layer or background
                placed.add(CHARACTERS.get(p1))
            if code in FIGURE_CODES and CHARACTERS.get(p1) not in placed:
                self.error(place, f"{p1} is used before it is placed")
            if code == 20 and not {7, 9} <= placed:
                self.error(place, "the fruit needs the heroine and ジュリィ placed")
            if code == 16:
                music = True
            if code == 13:
                if not overlay and (background is None or not music):
                    self.error(place, "a chapter or talk sets its background and music before the first line")
                spoken += 1
                speakers.add(p1)
            if code == 15 and badge_shown is not None:
                badge_shown += number(p1) or 0
            if code == 18 and p1 == "バッジ":
                if p2 == "表示":
                    badge_shown = 0.0
                elif badge_shown is not None and badge_shown < 0.1:
                    self.error(place, "the badge needs 0.1 s on screen before it is hidden")
                else:
                    badge_shown = None
            if code == 18 and p1 == "後日談スチル":
                epilogue = {"開始": "open", "終了": "ended"}.get(p2, epilogue)
                if p2 == "開始":
                    background = background or "slideshow"
            if code == 18 and p1 == "スタッフロール":
                staff_roll = True
        if spoken == 0 and event != 100:
            self.error(rows[0][0], f"event {event} says nothing")
        if 101 <= event <= 124 and spoken < 25:
            self.error(rows[0][0], f"chapter event {event} has {spoken} lines; it needs 25 or more")
        if 125 <= event <= 146 and spoken < 15:
            self.error(rows[0][0], f"ending event {event} has {spoken} lines; it needs 15 or more")
        if is_talk(event) and not 8 <= spoken <= 15:
            self.error(rows[0][0], f"talk {event} has {spoken} lines; a talk has 8 to 15")
        if 3000 <= event < 3800 and not 2 <= spoken <= 5:
            self.error(rows[0][0], f"outing script {event} has {spoken} lines; it needs 2 to 5")
        if 4100 <= event < 4800 and not 4 <= spoken <= 8:
            self.error(rows[0][0], f"battle talk {event} has {spoken} lines; it needs 4 to 8")
        if (event == 120 or 140 <= event <= 146) and first_code != 16:
            self.error(rows[0][0], f"event {event} starts in silence, so its first row plays music")
        if 140 <= event <= 146 and (epilogue != "still" or not staff_roll):
            self.error(rows[0][0], f"epilogue {event} needs its slideshow, a last still and the staff roll")
        if event == 101 and not any(f[3] == "18" and f[4] == "手紙" for _, f in rows):
            self.error(rows[0][0], "chapter 1 opens the letter")
        if event in PARTNERS and PARTNERS[event] not in speakers:
            self.error(rows[0][0], f"chapter event {event} introduces {PARTNERS[event]}")

    def check_required(self, everything):
        written = set(self.events)
        tutorials = file_events("event_list_47")
        if written & tutorials and not tutorials <= written:
            self.errors.append(f"event_list_47: missing {sorted(tutorials - written)}")
        for town in range(1, 8):
            talks = {4000 + 100 * town + k for k in ((1, 2, 4) if town == 7 else (1, 2, 3, 4))}
            if written & talks and not talks <= written:
                self.errors.append(f"event_list_48: town {town} lacks {sorted(talks - written)}")
        required = set()
        for name in ([f"event_list_{n}" for n in range(1, 71) if n != 49] + [f"picnic_list_{n}" for n in range(1, 5)]):
            required |= file_events(name)
        required.discard(100)
        missing = sorted(required - written)
        if everything and missing:
            self.errors.append(f"{len(missing)} events are not written: {missing}")
        return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = Path(__file__).resolve().parents[2]
    parser.add_argument("--scripts", type=Path, default=root / "data" / "scripts")
    parser.add_argument("--font", type=Path, default=Path("/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"))
    parser.add_argument("--all", action="store_true")
    arguments = parser.parse_args()
    checker = Checker(font_characters(arguments.font))
    if checker.glyphs is None:
        print(f"note: cannot read {arguments.font}; glyphs are not checked", file=sys.stderr)
    for path in sorted(arguments.scripts.glob("*.csv")):
        checker.read(path)
    for event, rows in sorted(checker.events.items()):
        checker.check_event(event, rows)
    missing = checker.check_required(arguments.all)
    for line in checker.errors:
        print(line, file=sys.stderr)
    lines = sum(1 for rows in checker.events.values() for _, f in rows if f[3] == "13")
    print(f"{len(checker.events)} events, {lines} lines written; {len(missing)} events still to write")
    return 1 if checker.errors else 0


if __name__ == "__main__":
    sys.exit(main())
