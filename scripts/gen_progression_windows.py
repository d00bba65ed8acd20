#!/usr/bin/env python3
"""Writes the gift and collection windows' content: the templates ui/GiftWindow.json,
ui/CollectionWindow.json and ui/CollectionBadge.json, the premium engines' models that the gift
pictures show (templates/engines/), and the collection box's two animations. The output is
committed; run again after changing the layout."""

import content_json
from ui_nodes import FULL, img, node, rt, text

OUT = content_json.content_dir()


def label(name, t, size, color="#ffffff", r=None, key=None):
    comps = [r or rt(**FULL), text(t, size, color)]
    # The text of a localization key replaces the English one when the label starts.
    if key:
        comps.append({"type": "LocalizationText", "localizationKey": key})
    return node(name, comps)


def button(name, color, size, pos, children, active=None, key=None):
    # A pressable slab: the face over a darker lip. key: "Submit" (Enter, a pad's A) or "Cancel"
    # (Escape, a pad's B) also presses it.
    lip = node("Lip", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 1), pos=(0, 18), size=(0, 36)),
                       img("#00000033", "RoundedRect", True)])
    press = {"type": "Button", "key": key} if key else {"type": "Button"}
    return node(name, [rt(pos=pos, size=size), img(color, "RoundedRect", True, ray=True), press],
                [lip] + children, active=active)


def bar(prefix, pos, width):
    # A percentage bar: the track, the fill that grows from the left and the value over it.
    return node("Progress", [rt(pos=pos, size=(width, 90)), img("#00000066", "RoundedRect", True)], [
        node("Fill", [rt(amin=(0, 0), amax=(1, 1), size=(-16, -16)),
                      img("#5fd35a", imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)]),
        label("Value", "0%", 60, r=rt(**FULL)),
    ])


# ---------- the gift window ----------
G = "GiftWindow"
GIFT_PICTURE = (620, 620)
gift = node(G, [
    rt(**FULL),
    {"type": "Gift", "giftImage": G + "/Body/Picture", "buttonContinue": G + "/ButtonContinue",
     "buttonNoThanks": G + "/ButtonNoThanks", "buttonClaim": G + "/ButtonClaim",
     "progressBarFill": G + "/Body/Progress/Fill", "progresBarValue": G + "/Body/Progress/Value",
     "progress": G + "/Body/Progress", "giftCollected": G + "/Body/Collected", "windowsTransform": G + "/Body",
     "//": "the body pops past full size and settles in half a second",
     "windowsBlow": {"keys": [[0, 0.3, 0, 3], [0.6, 1.08, 0.5, 0.5], [1, 1, 0, 0]]},
     **{k: v for i in range(10) for k, v in (("imageGift%d" % (i + 1), "GiftPicture%d" % i),
                                             ("sizeDeltaGift%d" % (i + 1), list(GIFT_PICTURE)))}},
], [
    node("Dim", [rt(**FULL), img([0.03, 0.05, 0.1, 0.78], ray=True)], comment="takes the touches meant for the menu"),
    node("Body", [rt(pos=(0, 180), size=(1040, 1380)), img("#24425f", "RoundedRect", True)], [
        node("Ribbon", [rt(amin=(0.5, 1), pos=(0, -20), size=(900, 170), pivot=(0.5, 1)),
                        img("#f0a830", "RoundedRect", True)], [label("Title", "Gift", 110, key="KeyGift")]),
        node("Glow", [rt(pos=(0, 140), size=(760, 760)), img([1, 0.85, 0.3, 0.35], "Circle")]),
        node("Picture", [rt(pos=(0, 140), size=GIFT_PICTURE), img("#8fa6bd", preserveAspect=True)]),
        bar(G, (0, -440), 820),
        node("Collected", [rt(pos=(0, -440), size=(820, 120)), img("#5fd35a", "RoundedRect", True)],
             [label("Label", "Complete", 72, key="KeyComplete")], active=False),
    ]),
    button("ButtonClaim", "#3fb94a", (720, 200), (0, -760),
           [label("Label", "Claim", 84, r=rt(**FULL), key="KeyClaim"),
            node("Video", [rt(amin=(0, 0.5), pos=(70, 0), size=(90, 90)), text("▶", 70)])], active=False),
    button("ButtonContinue", "#2f8fd8", (720, 200), (0, -760),
           [label("Label", "Continue", 84, key="KeyContinue")], active=False, key="Submit"),
    node("ButtonNoThanks", [rt(pos=(0, -990), size=(600, 120)), img([0, 0, 0, 0], ray=True),
                            {"type": "Button", "key": "Cancel"}],
         [label("Label", "No, thanks", 64, "#c8d2dc", key="KeyNoThanks")], active=False),
], active=False)
content_json.write(OUT / "templates" / "ui" / "GiftWindow.json", {"objects": [gift]}, """The gift window: the
current gift's picture over a glow, its progress bar, and Claim (a video), Continue and No Thanks.
Instantiate it under the final menu beside the finish screen, set FinishUI's gift to it and the Gift's
three Premium product groups and three categories to the garage's; it starts inactive and the finish
screen shows it. The pictures GiftPicture0 .. GiftPicture9 are drawn by PrizePictures.""",
                   one_line=lambda c: c.get("type") in ("RectTransform", "Image", "Text", "Button"))

# ---------- the collection window ----------
C = "CollectionWindow"
P = C + "/Panel"
collection = node(C, [
    rt(**FULL),
    {"type": "CanvasGroup", "alpha": 0},
    {"type": "ShowHideWindowAnimator", "windowGroup": C, "windowsRoot": P, "timeForShowWindow": 0.25,
     "timeForHideWindow": 0.2,
     "showCurveScale": {"keys": [[0, 0.7, 0, 2], [0.7, 1.05, 0.3, 0.3], [1, 1, 0, 0]]}},
    {"type": "CollectionWindow", "windowsAnimator": C, "closeButton": P + "/Close",
     "openBoxButton": P + "/OpenBox", "getCarButton": P + "/GetCar",
     "openBoxButtonForReward": P + "/OpenBoxForVideo", "openBoxButtonLocked": P + "/OpenBoxLocked",
     "completeObj": P + "/Complete", "collectionImage": P + "/Car/Picture",
     "collectionParts": ["CollectionStage%d" % k for k in range(1, 27)],
     "partImage": P + "/Box/Part", "collectionMiniPart": ["CollectionPart%d" % k for k in range(26)],
     "boxesCounter": P + "/Box/Count/Value", "progressBarFill": P + "/Progress/Fill",
     "progresBarValue": P + "/Progress/Value", "progress": P + "/Progress",
     "boxesAnimation": P + "/Box", "partAnimation": P + "/Box/Part",
     "boxClosed": P + "/Box/Closed", "boxOpened": P + "/Box/Opened"},
], [
    node("Dim", [rt(**FULL), img([0.03, 0.05, 0.1, 0.8], ray=True)]),
    node("Panel", [rt(pos=(0, 60), size=(1120, 2000)), img("#1f3a52", "RoundedRect", True, ray=True)], [
        node("Ribbon", [rt(amin=(0.5, 1), pos=(0, -20), size=(960, 170), pivot=(0.5, 1)),
                        img("#d9543b", "RoundedRect", True)], [label("Title", "Mega Truck", 100, key="KeyMegaTruck")]),
        button("Close", "#c0392b", (130, 130), (480, 920), [label("X", "✕", 80)], key="Cancel"),
        node("Car", [rt(pos=(0, 480), size=(980, 760)), img("#00000033", "RoundedRect", True)], [
            node("Picture", [rt(**FULL), img("#b8c4cf", preserveAspect=True)], active=False),
        ]),
        bar(P, (0, 20), 900),
        node("Box", [rt(pos=(0, -330), size=(420, 420)),
                     {"type": "Animation", "clip": "CollectionBoxShake", "clips": ["CollectionBoxShake"]}], [
            node("Closed", [rt(**FULL), img("#b5793a", "RoundedRect", True)],
                 [node("Band", [rt(size=(420, 70)), img("#e0b04a")]), label("Mark", "?", 160, "#ffe9b0")]),
            node("Opened", [rt(**FULL), img("#8a5a2a", "RoundedRect", True)],
                 [node("Lid", [rt(pos=(0, 250), size=(460, 90)), img("#b5793a", "RoundedRect", True)])],
                 active=False),
            node("Part", [rt(pos=(0, 40), size=(300, 300)), img("#dfe6ec", preserveAspect=True),
                          {"type": "Animation", "clip": "CollectionPartReveal", "clips": ["CollectionPartReveal"]}],
                 active=False),
            node("Count", [rt(amin=(1, 1), pos=(-10, -10), size=(130, 130)), img("#e74c3c", "Circle")],
                 [label("Value", "0", 64)]),
        ]),
        button("OpenBox", "#3fb94a", (760, 190), (0, -740), [label("Label", "Open Box", 80, key="KeyOpenBox")],
               active=False),
        button("OpenBoxForVideo", "#f0a830", (760, 190), (0, -740),
               [label("Label", "Get Box", 80, key="KeyGetBox"),
                node("Video", [rt(amin=(0, 0.5), pos=(70, 0), size=(90, 90)), text("▶", 70)])], active=False),
        node("OpenBoxLocked", [rt(pos=(0, -740), size=(860, 190)), img("#55606b", "RoundedRect", True)],
             [label("Label", "Complete the level to get a box", 50, "#dfe6ec", key="KeyCompleteLevelToGetBox")],
             active=False),
        button("GetCar", "#3fb94a", (760, 190), (0, -740), [label("Label", "Get", 84, key="KeyGet")], active=False),
        node("Complete", [rt(pos=(0, -740), size=(760, 190)), img("#2f8fd8", "RoundedRect", True)],
             [label("Label", "Complete", 80, key="KeyComplete")], active=False),
    ]),
])
content_json.write(OUT / "templates" / "ui" / "CollectionWindow.json", {"objects": [collection]}, """The
collection window: the prize truck's picture building up over its outline, the percentage bar, the box
that shakes open and shows the part it held, and one of open-box, video-box, locked, get-car or the
complete display. Instantiate it under the menu canvas; it starts hidden. Set CollectionWindow's
notification and notifCounter to the menu button's badge (ui/CollectionBadge) and its groups to the
garage's Prize Room bodies and wheels and their categories. Stages and parts are drawn by
PrizePictures.""", one_line=lambda c: c.get("type") in ("RectTransform", "Image", "Text", "Button"))

badge = node("CollectionBadge", [rt(amin=(0.5, 0), pos=(-330, 850), size=(100, 100)),
                                 img("#e74c3c", "Circle")], [label("Count", "0", 56)], active=False)
content_json.write(OUT / "templates" / "ui" / "CollectionBadge.json", {"objects": [badge]}, """The number of
unopened collection boxes on the main menu's collection button: instantiate it among the main menu's
children; the collection window shows it while boxes wait.""",
                   one_line=lambda c: c.get("type") in ("RectTransform", "Image", "Text"))

# ---------- the premium engines, as the gift pictures show them ----------
ENGINE_COLORS = ["#b03a2e", "#2e86c1", "#d4ac0d", "#7d3c98"]
for index, color in enumerate(ENGINE_COLORS):
    cylinders = 4 + 2 * (index // 2)
    heads = [node("Head%d" % i, [{"type": "MeshRenderer", "mesh": {
        "shape": "cylinder", "radius": 0.16, "height": 0.35, "segments": 10, "center": [0, 0.75, -0.6 + 1.2 * i / (cylinders - 1)]},
        "color": "#c9cdd1"}]) for i in range(cylinders)]
    engine = {
        "name": "EnginePremium%d" % index,
        "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.9, 0.8, 1.6], "center": [0, 0.2, 0]},
                        "color": color}],
        "children": heads + [
            node("Pulley", [{"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.28, "height": 0.12,
                                                              "segments": 16, "axis": "z", "center": [0, 0.1, 0.86]},
                             "color": "#2c2c2c"}]),
            node("Intake", [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.5, 0.2, 1.2 + 0.1 * index],
                                                              "center": [0, 1.05, 0]}, "color": "#9aa3ab"}]),
        ]}
    content_json.write(OUT / "templates" / "engines" / ("EnginePremium%d.json" % index), engine,
                       "Premium engine %d as the gift window pictures it: a block of %d cylinders." % (index, cylinders))

# ---------- the box's animations ----------
content_json.write(OUT / "animations" / "CollectionBoxShake.json", {
    "length": 1.0, "wrap": "once", "tracks": [
        {"path": "", "property": "rotation.z", "curve": [[0, 0], [0.15, -9], [0.3, 9], [0.45, -12], [0.6, 12], [0.8, -5], [1, 0]]},
        {"path": "", "property": "scale.x", "curve": [[0, 1], [0.8, 1.08], [1, 1]]},
        {"path": "", "property": "scale.y", "curve": [[0, 1], [0.8, 0.92], [1, 1]]}]},
    "A collection box shakes before it opens (1 s).")
content_json.write(OUT / "animations" / "CollectionPartReveal.json", {
    "length": 1.9, "wrap": "once", "tracks": [
        {"path": "", "property": "position.y", "curve": [[0, 40], [0.6, 320], [1.9, 340]]},
        {"path": "", "property": "scale.x", "curve": [[0, 0.2], [0.6, 1.15], [0.9, 1], [1.9, 1]]},
        {"path": "", "property": "scale.y", "curve": [[0, 0.2], [0.6, 1.15], [0.9, 1], [1.9, 1]]},
        {"path": "", "property": "graphicAlpha", "curve": [[0, 0], [0.3, 1], [1.9, 1]]}]},
    "The part rises out of the opened box and grows to full size (1.9 s).")
