#!/usr/bin/python3
"""Feeds the event-script checker small broken scripts and expects each fault to be named.

    check_scripts_faults.py

Each case is one script text with one fault; the checker must fail on it with the expected words,
and must pass the same script with the fault mended.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / "tools" / "bake" / "check_scripts.py"
HEADER = "event_list_2,,,,,,,\n,,,,,,,\nID,No.,制御,,パラメータ1,パラメータ2,パラメータ3,パラメータ4\n"
OPENING = (",101,背景変更,3,ユーカリ,昼,,\n,101,BGM再生,16,ユーカリ,,1,\n"
           ",101,特殊演出,18,手紙,,,\n")
LINES = "".join(f",101,メッセージ表示,13,ユーカリ,右,喜,{n}番目のせりふです。\n" for n in range(25))


def spoken(rows=""):
    """A sound chapter 1 followed by the given rows."""
    return OPENING + LINES + rows


# (what is wrong, the faulty script, the expected words, the mended script)
CASES = [
    ("a comma inside a text", spoken(",101,メッセージ表示,13,ユーカリ,右,喜,あら,まあ\n"), "fields",
     spoken(",101,メッセージ表示,13,ユーカリ,右,喜,あら、まあ\n")),
    ("a figure before the background", ",101,キャラ配置,5,主人公,100,200,下\n" + spoken(), "before any background",
     spoken(",101,キャラ配置,5,主人公,100,200,下\n")),
    ("a figure moved before it is placed", spoken(",101,キャラ移動,7,ユーカリ,100,200,下\n"), "before it is placed",
     spoken(",101,キャラ配置,5,ユーカリ,0,200,下\n,101,キャラ移動,7,ユーカリ,100,200,下\n")),
    ("an unknown music name", spoken(",101,BGM再生,16,ユーカリのテーマ,,1,\n"), "unknown music",
     spoken(",101,BGM再生,16,ユーカリ,,1,\n")),
    ("a portrait for the heroine", spoken(",101,メッセージ表示,13,主人公,右,,はい！\n"), "no portrait",
     spoken(",101,メッセージ表示,13,主人公,,,はい！\n")),
    ("a line wider than the box", spoken(",101,メッセージ表示,13,ユーカリ,右,喜," + "あ" * 21 + "\n"), "columns wide",
     spoken(",101,メッセージ表示,13,ユーカリ,右,喜," + "あ" * 20 + "\n")),
    ("four lines in the box", spoken(",101,メッセージ表示,13,ユーカリ,右,喜,あ<br>い<br>う<br>え\n"), "holds 3",
     spoken(",101,メッセージ表示,13,ユーカリ,右,喜,あ<br>い<br>う\n")),
    ("a character the font lacks", spoken(",101,メッセージ表示,13,ユーカリ,右,喜,大好き♥\n"), "not in the text font",
     spoken(",101,メッセージ表示,13,ユーカリ,右,喜,大好き♪\n")),
    ("an expression without a picture", spoken(",101,メッセージ表示,13,ユーカリ,右,試食1,おいしい\n"),
     "no portrait drawn", spoken(",101,メッセージ表示,13,ユーカリ,右,喜,おいしい\n")),
]

def run(folder, rows):
    (folder / "event_list_2.csv").write_text(HEADER + rows, encoding="utf-8")
    return subprocess.run([sys.executable, str(CHECKER), "--scripts", str(folder)], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as directory:
        folder = Path(directory)
        sound = run(folder, spoken())
        if sound.returncode != 0:
            failures.append("the sound script is refused: " + sound.stderr)
        for name, faulty, words, mended in CASES:
            found = run(folder, faulty)
            if found.returncode == 0 or words not in found.stderr:
                failures.append(f"{name}: not reported as '{words}' ({found.stderr.strip()})")
            fixed = run(folder, mended)
            if fixed.returncode != 0:
                failures.append(f"{name}, mended: still refused ({fixed.stderr.strip()})")
        # A chapter without its letter, and a tutorial text that promises events it lacks.
        if "opens the letter" not in run(folder, OPENING.replace(",101,特殊演出,18,手紙,,,\n", "") + LINES).stderr:
            failures.append("chapter 1 without the letter is not reported")
        (folder / "event_list_2.csv").unlink()
        (folder / "event_list_47.csv").write_text(
            HEADER.replace("event_list_2", "event_list_47") + ",1,背景変更,3,ユーカリ,昼,,\n"
            ",1,メッセージ表示,13,ユーカリ,右,喜,どうぞ\n", encoding="utf-8")
        found = subprocess.run([sys.executable, str(CHECKER), "--scripts", str(folder)], capture_output=True, text=True)
        if "missing" not in found.stderr:
            failures.append("a tutorial text without its other events is not reported")
        if "live scene" not in found.stderr:
            failures.append("a background under a tutorial overlay is not reported")
    for line in failures:
        print(line, file=sys.stderr)
    print(f"{len(CASES) + 4 - len(failures)} of {len(CASES) + 4} checks hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
