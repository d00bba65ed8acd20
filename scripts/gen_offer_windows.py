#!/usr/bin/env python3
"""Writes the windows that follow a race and lend or give cars and bonus levels, one template each
under content/templates/ui/: LevelBonus.json (the bonus-level offer), TryNewCar.json (the test-drive
offer at a level's start), TryNewCarSaving.json (keep the test-driven car) and CarOpponentWindow.json
(the level-5 opponent's car), and BonusPlay.json (the bonus level's full-screen start area). The
output is committed; run again after changing a layout here."""

import content_json
from ui_nodes import FULL, img, node, rt, text

# The test-drive cars by variant: (group, product), as the offer lends them.
VARIANTS = [(0, 2), (0, 4), (0, 3), (0, 6), (0, 5), (1, 3), (0, 7), (0, 1),
            (1, 0), (1, 2), (1, 7), (2, 6), (2, 7), (2, 4), (1, 1), (2, 3)]
# The garage's card colour by group and picture colour by product: a car looks as its garage card.
GROUP_COLORS = ["#3d6f9e", "#8a4fb3", "#c98a1f"]
PICTURE_COLORS = ["#d94f3d", "#3d8fd9", "#e0c341", "#4fb35a", "#9e9e9e", "#e07b2e", "#6a4fc9", "#2eb8b0"]
GROUP_KEYS = ["KeyBacis", "KeyPremium", "KeyPrizeRoom"]


def label(name, t, size, color="#ffffff", r=None, key=None, bold=True, active=None):
    comps = [r or rt(**FULL), text(t, size, color, bold=bold)]
    # The text of a localization key replaces the English one when the label starts.
    if key:
        comps.append({"type": "LocalizationText", "localizationKey": key})
    return node(name, comps, active=active)


def button(name, color, size, pos, children, active=None):
    lip = node("Lip", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 1), pos=(0, 18), size=(0, 36)),
                       img("#00000033", "RoundedRect", True)])
    comps = [rt(pos=pos, size=size), img(color, "RoundedRect", True, ray=True), {"type": "Button"},
             {"type": "ButtonScalerAnimation", "playAnimation": True, "xMultiplyer": 0.05, "yMultiplyer": 0.05,
              "animationScale": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}, "speedAnimation": 1.4}]
    return node(name, comps, [lip] + children, active=active)


def video_button(name, caption, key, pos, active=None):
    return button(name, "#2fb24a", (820, 240), pos, [
        node("Video", [rt((0, 0.5), pos=(110, 0), size=(120, 120)), img("#ffffff40", "Circle")], [
            label("Play", "▶", 70, "#ffffff", rt(pos=(6, 0), size=(120, 120)))]),
        label("Label", caption, 80, "#ffffff", rt(amin=(0, 0), amax=(1, 1), pos=(60, 0), size=(-240, 0)), key=key)],
        active=active)


def skip_button(name, pos):
    # The window's way out: Escape (a pad's B) presses it too.
    return node(name, [rt(pos=pos, size=(560, 120)), img("#00000000", ray=True), {"type": "Button", "key": "Cancel"}], [
        label("Label", "No, thanks", 60, "#ffffffcc", bold=False, key="KeyNoThanks")], active=False)


def dim():
    return node("Dim", [rt(**FULL), img([0.03, 0.05, 0.1, 0.72], ray=True)],
                comment="dims what is behind and takes the touches meant for it")


def card(color, size=(1040, 1180), y=200):
    return [rt(pos=(0, y), size=size), img("#fff6e6", "RoundedRect", True)]


def ribbon(title, key, color, shown=True, name="Ribbon"):
    return node(name, [rt((0.5, 1), pos=(0, 40), size=(1140, 230), pivot=(0.5, 1)), img(color, "RoundedRect", True)], [
        node("Shade", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), size=(0, 40)), img("#00000022", "RoundedRect", True)]),
        label("Title", title, 100, "#ffffff", key=key)], active=None if shown else False)


def car_picture(name, body, paint, active=False, scale=1.0):
    """A car seen from the side, in the colours of its garage card: body, cabin with its window,
    two wheels with hubs, on a ground shadow."""
    s = scale
    def r(x, y, w, h):
        return rt(pos=(x * s, y * s), size=(w * s, h * s))
    parts = [
        node("Shadow", [r(0, -150, 620, 40), img("#00000030", "Circle")]),
        node("Body", [r(0, -40, 640, 150), img(paint, "RoundedRect", True)]),
        node("Cabin", [r(-40, 70, 360, 130), img(paint, "RoundedRect", True)]),
        node("Window", [r(-40, 75, 300, 90), img("#cfe8f7", "RoundedRect", True)]),
        node("Stripe", [r(0, -40, 640, 26), img(body, "RoundedRect", True)]),
        node("Light", [r(300, -20, 40, 30), img("#fff2a8", "RoundedRect", True)]),
    ]
    for k, x in enumerate([-200, 200]):
        parts.append(node("Wheel%d" % k, [r(x, -120, 170, 170), img("#23262b", "Circle")], [
            node("Hub", [rt(pos=(0, 0), size=(70 * s, 70 * s)), img("#c9ced6", "Circle")])]))
    return node(name, [rt(pos=(0, 0), size=(700 * s, 420 * s))], parts, active=active)


def variant_pictures(prefix):
    pictures = []
    for v, (group, product) in enumerate(VARIANTS):
        pictures.append(car_picture("Car%d" % v, GROUP_COLORS[group], PICTURE_COLORS[product]))
    return pictures, [prefix + "/Car%d" % v for v in range(len(VARIANTS))]


def write(name, root, about):
    content_json.write(content_json.content_dir() / "templates" / "ui" / (name + ".json"), {"objects": [root]}, about,
                       one_line=lambda c: c.get("type") in ("RectTransform", "Image", "Text", "Button"))


def level_bonus():
    P = "LevelBonus"
    arcade = node("Arcade", [rt(pos=(0, 0), size=(760, 420)), img("#2a1b4a", "RoundedRect", True)], [
        node("Block%d" % k, [rt(pos=(-260 + 130 * k, -90 + 60 * (k % 2)), size=(90, 90)),
                             img(["#e0468c", "#2fb8d8", "#f2c230", "#4cc24a", "#8a5ad8"][k], "RoundedRect", True)])
        for k in range(5)] + [
        node("Coin%d" % k, [rt(pos=(-240 + 120 * k, 80 + 30 * (k % 2)), size=(70, 70)), img("#ffffff", "Icon0")])
        for k in range(5)] + [label("Name", "ARCADE", 70, "#ffe066", rt((0.5, 0), pos=(0, 50), size=(700, 90)))],
        active=False)
    drag = node("DragRacing", [rt(pos=(0, 0), size=(760, 420)), img("#3b3f46", "RoundedRect", True)], [
        node("Lane%d" % k, [rt(pos=(0, -60 + 120 * k), size=(720, 8)), img("#e8e8e8")]) for k in range(2)] + [
        node("Flag", [rt(pos=(300, 60), size=(60, 200)), img("#f8f8f8")])] + [
        node("Light%d" % k, [rt(pos=(-300, 120 - 60 * k), size=(46, 46)),
                             img(["#e8452c", "#f2c230", "#4cc24a"][k], "Circle")]) for k in range(3)] + [
        label("Name", "DRAG RACE", 70, "#ffe066", rt((0.5, 0), pos=(0, 50), size=(700, 90)))],
        active=False)
    root = node(P, [rt(**FULL),
                    {"type": "LevelBonus", "buttonBonus": P + "/ButtonBonus", "buttonNoThanks": P + "/ButtonNoThanks",
                     "windowsTransform": P + "/Card", "image_Arcade": P + "/Card/Pictures/Arcade",
                     "image_DragRacing": P + "/Card/Pictures/DragRacing",
                     "//": "the card pops in over half a second, overshooting a little",
                     "windowsBlow": {"keys": [[0, 0.2, 0, 3], [0.7, 1.08, 0.5, 0], [1, 1, -0.3, 0]]}}], [
        dim(),
        node("Card", card("#fff6e6"), [
            ribbon("Bonus", "KeyBonus", "#8a5ad8"),
            label("Star", "★", 160, "#ffc21a", rt((0.5, 1), pos=(0, -330), size=(300, 200))),
            node("Pictures", [rt((0.5, 1), pos=(0, -460), size=(760, 420), pivot=(0.5, 1))], [arcade, drag]),
            label("Unlock", "Unlock in bonus levels", 54, "#5a3a1a", rt((0.5, 0), pos=(0, 90), size=(940, 90)),
                  key="KeyUnlockInBonus", bold=False)]),
        video_button("ButtonBonus", "Watch Ad", "KeyWatchAD", (0, -640)),
        skip_button("ButtonNoThanks", (0, -880)),
    ], active=False, comment="the bonus-level offer: the finish screen shows it after a roulette's bonus prize")
    write(P, root, """The bonus-level offer: which bonus level comes next (the arcade run or the drag race) and
its play-for-a-video button, with the skip button after 3 s. Instantiate it on the final menu beside
the finish screen and name it in FinishUI's levelBonus; it starts hidden.""")


def try_new_car():
    P = "TryNewCar"
    pictures, paths = variant_pictures(P + "/Card/Picture")
    root = node(P, [rt(**FULL), {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                    {"type": "TryNewCar", "carVariants": paths, "imageCar": P + "/Card/Picture",
                     "buttonClaimTestDrive": P + "/ButtonClaim", "buttonNoThanksTestDrive": P + "/ButtonNoThanks",
                     "cg": P}], [
        dim(),
        node("Card", card("#fff6e6", (1040, 1080), 240), [
            ribbon("Try the New Car", "KeyTryNewCar", "#2f8fd8"),
            node("Picture", [rt((0.5, 1), pos=(0, -300), size=(760, 460), pivot=(0.5, 1)),
                             img("#dfe9f2", "RoundedRect", True)], pictures),
            label("Offer", "Take a Test Drive", 66, "#3a2a1a", rt((0.5, 0), pos=(0, 90), size=(940, 100)),
                  key="KeyTakeTestDrive")]),
        video_button("ButtonClaim", "Watch Ad", "KeyWatchAD", (0, -540)),
        skip_button("ButtonNoThanks", (0, -780)),
    ], comment="the test-drive offer: opened by the race controller at the start of some solo levels")
    write(P, root, """The test-drive offer at the start of a solo level: one of sixteen car bodies, lent for the
level for a rewarded video, with the skip button after 3 s. Instantiate it on the race screen and set
TryNewCar's controller, its three car-body groups and the car category; it starts hidden.""")


def try_new_car_saving():
    P = "TryNewCarSaving"
    pictures, paths = variant_pictures(P + "/Card/Picture")
    root = node(P, [rt(**FULL), {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                    {"type": "TryNewCarSaving", "carVariants": paths, "imageCar": P + "/Card/Picture",
                     "buttonSaveTestDriveCar": P + "/ButtonSave",
                     "buttonNoThanksSaveTestDriveCar": P + "/ButtonNoThanks", "cg": P}], [
        dim(),
        node("Card", card("#fff6e6", (1040, 1080), 240), [
            ribbon("Test Drive Is Over", "KeyTestDriveIsOver", "#ff8a1e"),
            node("Picture", [rt((0.5, 1), pos=(0, -300), size=(760, 460), pivot=(0.5, 1)),
                             img("#f3e1c0", "RoundedRect", True)], pictures),
            label("Offer", "Keep the Car", 70, "#3a2a1a", rt((0.5, 0), pos=(0, 90), size=(940, 100)), key="KeySaveCar")]),
        video_button("ButtonSave", "Keep the Car", "KeySaveCar", (0, -540)),
        skip_button("ButtonNoThanks", (0, -780)),
    ], comment="the keep-the-car offer: the finish screen opens it after a won test-drive level")
    write(P, root, """The keep-the-car offer after a won level raced in a test-drive car: the lent car, kept for a
rewarded video; the decline (after 3 s) takes it back. Instantiate it on the final menu beside the
finish screen, name it in FinishUI's tryNewCarSaving and set its tryNewCar; it starts hidden.""")


def car_opponent_window():
    P = "CarOpponentWindow"
    C = P + "/Card"
    root = node(P, [rt(**FULL), {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                    {"type": "CarOpponentWindow",
                     "textLevelFailed": C + "/RibbonFailed", "textYouWin": C + "/RibbonWin",
                     "textSpecialOffer": C + "/SpecialOffer", "textTakeTestDrive": C + "/TakeTestDrive",
                     "textSuperPrize": C + "/SuperPrize",
                     "buttonClaimTestDrive": P + "/ButtonTestDrive", "buttonClaimPrize": P + "/ButtonPrize",
                     "buttonNoThanksTestDrive": P + "/ButtonNoThanksTestDrive",
                     "buttonNoThanksPrize": P + "/ButtonNoThanksPrize", "cg": P}], [
        dim(),
        node("Card", card("#fff6e6", (1040, 1180), 200), [
            ribbon("Level Failed", "KeyLevelFailed", "#e0483e", False, "RibbonFailed"),
            ribbon("You Win!", "KeyYouWin", "#2fb24a", False, "RibbonWin"),
            label("SpecialOffer", "Special Offer", 76, "#e0483e", rt((0.5, 1), pos=(0, -250), size=(940, 100)),
                  key="KeySpecialOffer", active=False),
            label("SuperPrize", "Super Prize", 90, "#ff8a1e", rt((0.5, 1), pos=(0, -250), size=(940, 110)),
                  key="KeySuperPrize", active=False),
            node("Picture", [rt((0.5, 1), pos=(0, -370), size=(760, 460), pivot=(0.5, 1)),
                             img("#f3e1c0", "RoundedRect", True)],
                 [car_picture("Car", GROUP_COLORS[2], PICTURE_COLORS[4], active=True)]),
            label("TakeTestDrive", "Take a Test Drive", 66, "#3a2a1a", rt((0.5, 0), pos=(0, 90), size=(940, 100)),
                  key="KeyTakeTestDrive", active=False)]),
        video_button("ButtonTestDrive", "Take a Test Drive", "KeyTakeTestDrive", (0, -640), active=False),
        video_button("ButtonPrize", "Get", "KeyGet", (0, -640), active=False),
        skip_button("ButtonNoThanksTestDrive", (0, -880)),
        skip_button("ButtonNoThanksPrize", (0, -880)),
    ], comment="the opponent's car of level 5: a test drive after a loss, the car itself after a win")
    write(P, root, """The level-5 opponent's car: after a lost race a test drive of it for the retry, after a won
race the car itself, each for a rewarded video, with the skip button after 3 s. Instantiate it on the
final menu beside the finish screen, name it in FinishUI's carOpponentWindow and set its prize-room
car-body group and the car category; it starts hidden.""")


def bonus_play():
    P = "BonusPlay"
    root = node(P, [rt(**FULL), img("#00000040", ray=True), {"type": "PlayLevelBonus"}], [
        label("Label", "Tap to start", 120, "#ffffff", rt(pos=(0, 200), size=(1100, 200)), key="KeyTapToStart"),
        label("Hand", "☝", 200, "#ffffffcc", rt(pos=(0, -60), size=(300, 300)))],
        active=False, comment="the bonus level's start: the first touch anywhere starts the race")
    write(P, root, """The bonus level's start screen: a touch area over the whole race screen; its first touch
starts the race. Instantiate it last on the race screen and name it in GameController's buttonPlay.""")


def main():
    level_bonus()
    try_new_car()
    try_new_car_saving()
    car_opponent_window()
    bonus_play()


if __name__ == "__main__":
    main()
