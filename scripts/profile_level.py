#!/usr/bin/env python3
"""Drives one level at full throttle, start to finish line, headless, and prints where its frames'
time went, by system and part of the physics step (the game's --profile figures, via the driver).

Usage: python3 scripts/profile_level.py [--level N] [--binary build/release/mudline] [--seed 7]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

MAIN_MENU = "MenuCanvas/SafeArea/MainMenu"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--binary", default=os.path.join(root, "build", "release", "mudline"))
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("no game binary at %s: build it first (scripts/play builds build/release)" % args.binary)

    game = subprocess.Popen([args.binary, "--headless", "--driver", "--seed", str(args.seed), "--data-dir",
                             tempfile.mkdtemp(prefix="mudline-profile-"), "--remote-config", "on"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(command):
        game.stdin.write(json.dumps(command) + "\n")
        game.stdin.flush()
        answer = json.loads(game.stdout.readline())
        if not answer.get("ok"):
            sys.exit("%s -> %s" % (json.dumps(command), json.dumps(answer)))
        return answer

    def menu():
        send({"cmd": "wait", "path": MAIN_MENU, "component": "CanvasGroup", "field": "alpha", "equals": 1,
              "timeout": 30})
        send({"cmd": "step", "seconds": 1})

    def decline_test_drive():
        # Even levels offer a test drive at their start, and the car waits behind the offer.
        offer = send({"cmd": "get", "path": "RaceHud/TryNewCar", "component": "CanvasGroup", "field": "alpha"})
        if offer.get("value", 0) >= 0.5:
            send({"cmd": "call", "component": "TryNewCar", "method": "TapToSkipTestDrive"})

    def position_x():
        return send({"cmd": "object", "path": "PlayerVehicle"})["position"][0]

    menu()
    if args.level != 1:
        send({"cmd": "set", "component": "GlobalVariables", "field": "levelOfGame", "value": args.level})
        send({"cmd": "call", "component": "GameController", "method": "GoToMenu"})
        send({"cmd": "step", "seconds": 1})
        menu()
    # Started as a full swipe starts it; a key press would not reach the swipe control while a
    # window the level reveals (the collection on level 5) covers it.
    send({"cmd": "call", "component": "GlobalVariables", "method": "StartLevel"})
    send({"cmd": "step", "frames": 2})
    decline_test_drive()
    send({"cmd": "profile", "start": True})
    send({"cmd": "key", "key": "space", "phase": "down"})
    start_x = position_x()
    ended = False
    for _ in range(150):
        send({"cmd": "step", "seconds": 2})
        if send({"cmd": "get", "component": "GlobalVariables", "field": "endLevel"}).get("value"):
            ended = True
            break
    moved = position_x() - start_x
    profile = send({"cmd": "profile", "stop": True})
    send({"cmd": "quit"})
    game.wait()
    if moved < 1:
        sys.exit("level %d: the car never drove (it moved %.1f m): nothing to profile" % (args.level, moved))

    print("level %d, %d frames of 1/60 s, microseconds per frame; the car drove %.0f m, %s" % (
        args.level, profile["frames"], moved, "to the race's end" if ended else "and the race had not ended"))
    print("  %-40s %9s %9s %10s %7s" % ("section", "median", "mean", "slowest", "share"))
    for s in profile["sections"]:
        name = ("  " if s["part"] else "") + s["name"]
        print("  %-40s %9.1f %9.1f %10.1f %6.1f%%" % (name, s["median_us"], s["mean_us"], s["slowest_us"],
                                                      100 * s["share"]))


if __name__ == "__main__":
    main()
