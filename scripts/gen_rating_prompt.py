#!/usr/bin/env python3
"""Writes content/templates/system/RatingPrompt.json: the rating prompt stand-in's dialog."""
import content_json

ROOT = "RatingPrompt"
CARD = ROOT + "/Dialog/Card"


def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(t, size, color, bold=False):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": "MiddleCenter", "color": color, "bold": bold,
            "raycastTarget": False}


def star(i):
    # A clear button the size of the glyph; the face is what fills.
    return {"name": "Star%d" % i,
            "components": [rt((0.5, 0.5), (0.5, 0.5), pos=(-420 + 140 * i, 0), size=(130, 130)),
                           {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Button"}],
            "children": [{"name": "Face", "components": [rt((0, 0), (1, 1)), text("★", 110, "#c7c7cc")]}]}


def button(name, label, left, bold):
    # One half of the card's bottom row.
    return {"name": name,
            "components": [rt((left, 0), (left + 0.5, 0), size=(0, 150), pivot=(0.5, 0)),
                           {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [rt((0, 0), (1, 1)), text(label, 52, "#0a7aff", bold)]}]}


def line(name, amin, amax, size, pivot):
    return {"name": name, "components": [rt(amin, amax, pos=(0, 150) if name == "Rule" else (0, 0), size=size, pivot=pivot),
                                         {"type": "Image", "color": "#c6c6c8", "raycastTarget": False}]}


card = {
    "name": "Card",
    "components": [rt((0.5, 0.5), (0.5, 0.5), size=(900, 760)),
                   {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": "#f2f2f7"}],
    "children": [
        {"name": "Icon",
         "components": [rt((0.5, 1), (0.5, 1), pos=(0, -40), size=(150, 150), pivot=(0.5, 1)),
                        {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": "#e8842a",
                         "raycastTarget": False}],
         "children": [{"name": "Letter", "components": [rt((0, 0), (1, 1)), text("M", 96, "#ffffff", True)]}]},
        {"name": "Title", "components": [rt((0, 1), (1, 1), pos=(0, -205), size=(-80, 80), pivot=(0.5, 1)),
                                         text("Enjoying Mudline?", 58, "#000000", True)]},
        {"name": "Message", "components": [rt((0, 1), (1, 1), pos=(0, -290), size=(-80, 70), pivot=(0.5, 1)),
                                           text("Tap a star to rate it on the store.", 40, "#3a3a3c")]},
        {"name": "Stars", "components": [rt((0.5, 0), (0.5, 0), pos=(0, 230), size=(700, 140))],
         "children": [star(i) for i in range(1, 6)]},
        line("Rule", (0, 0), (1, 0), (0, 2), (0.5, 0)),
        line("Divider", (0.5, 0), (0.5, 0), (2, 150), (0.5, 0)),
        button("NotNow", "Not Now", 0, False),
        button("Submit", "Submit", 0.5, True),
    ],
}

root = {
    "name": ROOT,
    "components": [
        {"type": "Canvas", "sortingOrder": 110},
        {"type": "CanvasScaler", "matchWidthOrHeight": 0.5},
        # Scales with the window's shape like the game's own canvases.
        {"type": "AdaptiveAspectRatio", "interfaceScaler": ROOT},
        {"type": "RectTransform"},
        {"type": "RatingPromptView", "dialog": ROOT + "/Dialog",
         "stars": [CARD + "/Stars/Star%d" % i for i in range(1, 6)],
         "starLabels": [CARD + "/Stars/Star%d/Face" % i for i in range(1, 6)],
         "submit": CARD + "/Submit", "notNow": CARD + "/NotNow"},
    ],
    # The dim is a raycast target: the game behind cannot be touched while the dialog is up.
    "children": [{"name": "Dialog", "active": False,
                  "components": [rt((0, 0), (1, 1)), {"type": "Image", "color": [0, 0, 0, 0.45]}],
                  "children": [card]}],
}

ABOUT = """The platform's in-app rating prompt, drawn the way a store's own dialog looks: the dimmed game
behind a light card with the app's icon, a question, five stars, and "Not Now" | "Submit".
RatingPromptView shows it while RatingPrompt has a request up. The dim takes every touch, as the
store's dialog does."""

content_json.write(content_json.content_dir() / "templates" / "system" / "RatingPrompt.json", {"objects": [root]}, ABOUT)
