#!/usr/bin/env python3
"""Writes the finish screen's template, content/templates/ui/FinishUI.json, from the compact layout
below. The output is committed; run again after changing the layout."""

import content_json
from ui_nodes import FULL, img, node, rt, text

def label(name, t, size, color="#ffffff", r=None, key=None, **kw):
    comps = [r or rt(**FULL), text(t, size, color, **kw)]
    # The text of a localization key replaces the English one when the label starts.
    if key: comps.append({"type":"LocalizationText","localizationKey":key})
    return node(name, comps)
def shadowed(name, t, size, color, r, shadow="#00000055", off=(0,-8), key=None, **kw):
    # A label with a soft drop shadow under it, as bold titles on game windows have.
    sr = dict(r); sr["anchoredPosition"] = [r["anchoredPosition"][0]+off[0], r["anchoredPosition"][1]+off[1]]
    loc = [{"type":"LocalizationText","localizationKey":key}] if key else []
    return [node(name+"Shadow", [sr, text(t, size, shadow, **kw)] + loc), node(name, [r, text(t, size, color, **kw)] + loc)]

PULSE = {"keys":[[0,0,0,0],[0.5,1,0,0],[1,0,0,0]]}
def pulse(amp, speed=1.6):
    return {"type":"ButtonScalerAnimation","playAnimation":True,"xMultiplyer":amp,"yMultiplyer":amp,
            "animationScale":PULSE,"speedAnimation":speed}

def button(name, path, color, size, pos, children, anchor=(0.5,0.5), extra=None, active=None, comment=None, key=None):
    # key: "Submit" (Enter, a pad's A) or "Cancel" (Escape, a pad's B) also presses it.
    comps = [rt(anchor, pos=pos, size=size), img(color, "RoundedRect", True, ray=True),
             {"type":"Button", "key":key} if key else {"type":"Button"}]
    if extra: comps += extra
    # The button's lower lip: a darker band under the face, as a pressable slab.
    lip = node("Lip", [rt(amin=(0,0), amax=(1,0), pivot=(0.5,1), pos=(0,18), size=(0,36)),
                       img("#00000033", "RoundedRect", True)])
    return node(name, comps, [lip] + children, active=active, comment=comment)

def balance(prefix):
    # The coin balance, top right: counts up through the currency counter when the coins are paid.
    return node("Balance", [rt((1,1), pos=(-60,-150), size=(400,120), pivot=(1,1)),
                            img("#00000066", "RoundedRect", True)], [
        node("Coin", [rt((0,0.5), pos=(60,0), size=(96,96)), img("#ffffff", "Icon0")]),
        node("Value", [rt(amin=(0,0), amax=(1,1), pos=(-30,0), size=(-150,0), pivot=(1,0.5)),
                       text("0", 72, "#ffe066", "MiddleRight"),
                       {"type":"CurrencyCounter","currencyCounter":prefix+"/Balance/Value","CurrencyType":0,
                        "useAnimation":True,"animationObject":prefix+"/Balance/Coin",
                        "changeAnimation":{"keys":[[0,1,0,0],[0.15,1.35,0,0],[0.5,1.1,0,0],[1,1,0,0]]}}])])

def dim():
    return node("Dim", [rt(**FULL), img([0.03,0.05,0.1,0.72], ray=True)], comment="dims the scene and takes the touches meant for it")

def glow(color, y, size):
    return node("Glow", [rt(pos=(0,y), size=(size,size)), img(color, "Circle")])

# The buttons at the foot of the finish windows stand on the screen's bottom edge, so a short
# landscape window keeps them on the screen and clear of the 160-high ad banner there. The reward
# games' tap button (lower edge at 760) stands above the multiply button's badge (top at 735), so
# a fast tapper's taps after the launch land on nothing the level-complete window brings up.
BOTTOM = (0.5, 0)
NO_THANKS_POS = (0, 250)
ACTION_POS = (0, 470)
TAP_POS = (0, 890)

# ---------- needle game ----------
N = "FinishUI/NeedleGame"
def band(name, color, fill, size):
    return node(name, [rt(pos=(0,0), size=(size,size)),
                       img(color, "Circle", imageType="Filled", fillMethod="Radial360", fillOrigin=3, fillAmount=fill)])
needle = node("NeedleGame", [rt(**FULL),
    {"type":"MuliplierTouch","arrow":N+"/Dial/Arrow","arrowShadow":N+"/Dial/ArrowShadow","finishUI":"FinishUI",
     "tapButton":N+"/TapButton","speedFaling":3,
     "//":"fall rate by power: slow near rest, a steady tapping of four a second holds the needle high",
     "powerFalingCurve":{"keys":[[0,0.05,0,0.2],[0.5,0.15,0.2,0.3],[1,0.3,0.3,0]]},
     "hardPowerMultiplierCurve":{"keys":[[0,0.5,0,2],[0.7,2,3,6],[1,5,10,0]]},
     "hardPowerRotateCurve":{"keys":[[0,0,6.28,6.28],[0.25,1,0,0],[0.5,0,-6.28,-6.28],[0.75,-1,0,0],[1,0,6.28,6.28]]},
     "boostFalingPowerCurve":{"keys":[[0,1,0,-1],[0.3,0.7,-1,-0.8],[1,0.1,-0.6,0]]}}], [
    *shadowed("Title", "Tap fast!", 150, "#ffffff", rt((0.5,1), pos=(0,-440), size=(1200,220)), shadow="#0000007a", key="KeyFastTap"),
    # Its square ends just above the TAP! button.
    node("Dial", [rt((0.5,0.5), pos=(0,130), size=(900,900))], [
        node("Back", [rt(pos=(0,0), size=(900,900)),
                      img("#1d2633", "Circle", imageType="Filled", fillMethod="Radial360", fillOrigin=3, fillAmount=0.5)]),
        band("High", "#ffd23a", 0.5, 840),
        band("Mid", "#7ed957", 0.36, 840),
        band("Low", "#e8e8e8", 0.2, 840),
        node("Inner", [rt(pos=(0,0), size=(560,560)),
                       img("#1d2633", "Circle", imageType="Filled", fillMethod="Radial360", fillOrigin=3, fillAmount=0.5)]),
        # The dial's foot: a plate along its flat edge naming the two ends.
        node("Base", [rt(pos=(0,-45), size=(960,100)), img("#1d2633", "RoundedRect", True)], [
            node("Low", [rt((0,0.5), pos=(110,0), size=(60,60)), img("#ffffffb0", "Icon0")]),
            node("Max1", [rt((1,0.5), pos=(-170,0), size=(76,76)), img("#ffffff", "Icon0")]),
            node("Max2", [rt((1,0.5), pos=(-120,8), size=(76,76)), img("#ffffff", "Icon0")]),
            node("Max3", [rt((1,0.5), pos=(-70,0), size=(76,76)), img("#ffffff", "Icon0")])]),
        node("ArrowShadow", [rt(pos=(10,-10), size=(30,400), pivot=(0.5,0.06)), img("#00000066", "RoundedRect", True)]),
        node("Arrow", [rt(pos=(0,0), size=(30,400), pivot=(0.5,0.06)), img("#ff4b3e", "RoundedRect", True)]),
        node("Hub", [rt(pos=(0,0), size=(110,110)), img("#ffffff", "Circle")]),
        node("HubCore", [rt(pos=(0,0), size=(56,56)), img("#ff4b3e", "Circle")]),
    ]),
    button("TapButton", N+"/TapButton", "#ff8a1e", (620,260), TAP_POS, [
        label("Label", "TAP!", 120, "#ffffff", key="KeyTap")], anchor=BOTTOM, extra=[pulse(0.06, 2.5)], key="Submit"),
], active=False, comment="the needle game: MuliplierTouch, armed by SetWindow on a won needle level")

# ---------- roulette ----------
R = "FinishUI/RouletteGame"
roulette = node("RouletteGame", [rt(**FULL),
    {"type":"TouchToGo","finishUI":"FinishUI","tapButton":R+"/TapButton","speedFaling":3,
     "//":"the engine revs by itself towards 0.7 while the game waits for the tap",
     "powerFalingCurve":{"keys":[[0,0.25,0,-0.2],[0.7,0.1,-0.2,0]]},
     "boostFalingPowerCurve":{"keys":[[0,1,0,-1],[0.3,0.7,-1,-0.8],[1,0.1,-0.6,0]]}}], [
    *shadowed("Title", "Tap to start", 130, "#ffffff", rt((0.5,1), pos=(0,-440), size=(1200,220)), shadow="#0000007a", key="KeyTapToStart"),
    node("Prizes", [rt((0.5,0.5), pos=(0,150), size=(1000,300))], [
        node("Coins", [rt(pos=(-330,0), size=(280,280)), img("#ffffffee", "RoundedRect", True)], [
            node("Icon", [rt(pos=(0,30), size=(130,130)), img("#ffffff", "Icon0")]),
            label("Label", "350 · 500", 48, "#3a2a1a", rt((0.5,0), pos=(0,50), size=(260,60)))]),
        node("Box", [rt(pos=(0,0), size=(280,280)), img("#ffffffee", "RoundedRect", True)], [
            node("Icon", [rt(pos=(0,30), size=(140,120)), img("#b5652b", "RoundedRect", True)], [
                node("Band", [rt(amin=(0.42,0), amax=(0.58,1), size=(0,0)), img("#ffd23a")])]),
            label("Label", "+1", 56, "#3a2a1a", rt((0.5,0), pos=(0,50), size=(260,60)))]),
        node("Bonus", [rt(pos=(330,0), size=(280,280)), img("#ffffffee", "RoundedRect", True)], [
            label("Icon", "★", 150, "#ff8a1e", rt(pos=(0,30), size=(200,160))),
            label("Label", "Bonus", 48, "#3a2a1a", rt((0.5,0), pos=(0,50), size=(260,60)), key="KeyBonus")]),
    ]),
    button("TapButton", R+"/TapButton", "#2fb24a", (720,260), TAP_POS, [
        label("Label", "GO!", 120, "#ffffff")], anchor=BOTTOM, extra=[pulse(0.06, 2)], key="Submit"),
], active=False, comment="the roulette launch: TouchToGo, armed by SetWindow on a won roulette level")

# ---------- level complete ----------
C = "FinishUI/LevelComplete"
coins = []
for k in range(10):
    x = -240 + 160 * (k % 4) + (40 if k // 4 == 1 else 0)
    y = 380 + 70 * (k // 4) - 30 * (k % 3)
    coins.append(node("Coin%d" % k, [rt(pos=(x, y), size=(96,96)), img("#ffffff", "Icon0")], active=False))
complete = node("LevelComplete", [rt(**FULL)], [
    dim(),
    glow([1, 0.78, 0.25, 0.16], 640, 1250),
    node("Card", [rt(pos=(0,200), size=(1040,1120)), img("#fff6e6", "RoundedRect", True)], [
        node("Ribbon", [rt((0.5,1), pos=(0,40), size=(1140,250), pivot=(0.5,1)), img("#ff8a1e", "RoundedRect", True)], [
            node("Shade", [rt(amin=(0,0), amax=(1,0), pivot=(0.5,0), pos=(0,0), size=(0,40)), img("#00000022", "RoundedRect", True)]),
            # Set by the screen in the player's language: one label, no shadow copy to keep in step.
            label("Title", "Level <size=85%>2 <size=100%>Complete", 96, "#ffffff"),
        ]),
        label("Stars", "★ ★ ★", 180, "#ffc21a", rt((0.5,1), pos=(0,-360), size=(900,240))),
        node("RewardPanel", [rt((0.5,1), pos=(0,-580), size=(760,230), pivot=(0.5,1)), img("#3b2a1e", "RoundedRect", True)], [
            node("Coin", [rt((0,0.5), pos=(130,0), size=(170,170)), img("#ffffff", "Icon0")]),
            node("Amount", [rt(amin=(0,0), amax=(1,1), pos=(70,0), size=(-260,0)), text("+44", 140, "#ffe066", "MiddleCenter")]),
        ]),
        node("BoxPrize", [rt((0.5,1), pos=(0,-840), size=(700,150), pivot=(0.5,1)), img("#f3e1c0", "RoundedRect", True)], [
            node("Box", [rt((0,0.5), pos=(110,0), size=(120,100)), img("#b5652b", "RoundedRect", True)], [
                node("Band", [rt(amin=(0.42,0), amax=(0.58,1), size=(0,0)), img("#ffd23a")])]),
            label("Label", "+1", 80, "#5a3a1a", rt(amin=(0,0), amax=(1,1), pos=(80,0), size=(-200,0))),
        ], active=False),
    ]),
    button("ButtonMultiply", C+"/ButtonMultiply", "#2fb24a", (820,260), ACTION_POS, [
        node("Video", [rt((0,0.5), pos=(110,0), size=(120,120)), img("#ffffff40", "Circle")], [
            label("Play", "▶", 70, "#ffffff", rt(pos=(6,0), size=(120,120)))]),
        node("Reward", [rt(amin=(0,0), amax=(1,1), pos=(40,0), size=(-260,0)),
                        text("<size=50%>Collect<size=100%>\n220<sprite=0>", 96, "#ffffff", "MiddleCenter", lineSpacing=0.9)]),
        node("Badge", [rt((1,1), pos=(30,40), size=(190,190)), img("#ff3b3b", "Circle")], [
            node("Factor", [rt(**FULL), text("5x", 95, "#ffffff")])]),
    ], anchor=BOTTOM, extra=[pulse(0.1, 1.4)], active=False, comment="multiply by a rewarded video; its label and badge count down 5x, 4x, 3x, 2x"),
    node("ButtonNoThanks", [rt(BOTTOM, pos=NO_THANKS_POS, size=(560,120)), img("#00000000", ray=True), {"type":"Button", "key":"Cancel"}], [
        label("Label", "No, thanks", 60, "#ffffffcc", bold=False, key="KeyNoThanks")], active=False),
    button("ButtonNext", C+"/ButtonNext", "#2f8fd8", (720,240), ACTION_POS, [
        label("Label", "Collect", 96, "#ffffff")], anchor=BOTTOM, active=False, key="Submit"),
    *coins,
    node("CoinsTarget", [rt((1,1), pos=(-400,-210), size=(10,10))], comment="where the flying coins land: the balance's coin"),
    balance(C),
], active=False, comment="the level-complete window: title, reward, multiply offer, collect; coins fly to the balance")

# ---------- level failed ----------
F = "FinishUI/LevelFailed"
failed = node("LevelFailed", [rt(**FULL)], [
    dim(),
    node("Card", [rt(pos=(0,240), size=(1000,820)), img("#fff6e6", "RoundedRect", True)], [
        node("Ribbon", [rt((0.5,1), pos=(0,40), size=(1100,250), pivot=(0.5,1)), img("#e0483e", "RoundedRect", True)], [
            node("Shade", [rt(amin=(0,0), amax=(1,0), pivot=(0.5,0), pos=(0,0), size=(0,40)), img("#00000022", "RoundedRect", True)]),
            *shadowed("Title", "Level Failed", 110, "#ffffff", rt(**FULL), shadow="#8a201888", off=(0,-6), key="KeyLevelFailed"),
        ]),
        node("Emblem", [rt((0.5,1), pos=(0,-500), size=(320,320)), img("#f3d6c8", "Circle")], [
            label("Icon", "✕", 190, "#e0483e", rt(**FULL))]),

    ]),
    button("ButtonRetry", F+"/ButtonRetry", "#ff8a1e", (720,240), (0,-520), [
        label("Icon", "↺", 110, "#ffffff", rt((0,0.5), pos=(110,6), size=(130,200))),
        label("Label", "Retry", 100, "#ffffff", rt(amin=(0,0), amax=(1,1), pos=(50,0), size=(-160,0)), key="KeyRetry")],
        extra=[pulse(0.05, 1.2)], active=False, key="Submit"),
], active=False, comment="the level-failed window; the retry shows 2 s after the loss")

root = {"name":"FinishUI", "components":[rt(**FULL),
    {"type":"FinishUI",
     "levelMultiplier":"FinishUI/NeedleGame", "levelRoulette":"FinishUI/RouletteGame",
     "levelComplete":"FinishUI/LevelComplete", "levelFilled":"FinishUI/LevelFailed",
     "title":C+"/Card/Ribbon/Title", "boxPrize":C+"/Card/BoxPrize", "rewardCollected":C+"/Card/RewardPanel/Amount",
     "buttonNext":C+"/ButtonNext", "buttonMultiply":C+"/ButtonMultiply", "buttonNoThanks":C+"/ButtonNoThanks",
     "buttonRetry":F+"/ButtonRetry", "buttonNextText":C+"/ButtonNext/Label",
     "rewardAfterMulty":C+"/ButtonMultiply/Reward", "multyplyFactor":C+"/ButtonMultiply/Badge/Factor",
     "buttonScalerAnimation":C+"/ButtonMultiply",
     "//":"the multiply button's pulse calms from 0.1 to 0.04 over the offer's first 4 seconds",
     "softFollowAnimationOffset":{"keys":[[0,0.1,0,-0.06],[1,0.04,-0.06,0]]},
     "flyingCoins":[C+"/Coin%d" % k for k in range(10)], "flyingCoinsTarget":C+"/CoinsTarget"}],
    "children":[needle, roulette, complete, failed]}

about = """The finish screen: the needle game and the roulette launch (the reward games' windows), the
level-complete window (title, reward, the multiply offer counting down 5x..2x, collect, the coins
flying to the balance) and the level-failed window with its retry. Instantiate it as a child of the
main scene's final menu panel under a canvas laid out for 1242 x 2688, and set FinishUI's
gameController, and MuliplierTouch's and TouchToGo's playerController and engineSound (and
TouchToGo's cameraSoftMove); the progression windows' references stay empty until they exist."""
# The layout's plain components each on one line, so the tree of windows reads at a glance.
content_json.write(content_json.content_dir() / "templates" / "ui" / "FinishUI.json", {"objects": [root]}, about,
                   one_line=lambda c: c.get("type") in ("RectTransform", "Image", "Text", "Button"))
