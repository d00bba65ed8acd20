#!/usr/bin/env python3
"""Writes content/templates/ui/GarageWindow.json: the garage window with its three category strips
(bodies, engines, wheels), their basic, premium and prize-room groups of product buttons, the
upgrade buttons, the page dots and arrows, and the unlock panels with their prices."""
import content_json

ROOT = "GarageWindow"
PANEL = ROOT + "/Panel"
VIEW = PANEL + "/View"
STRIPS = VIEW + "/Strips"
UPGRADE = STRIPS + "/Category%d/Upgrade"
INFO = STRIPS + "/Category%d/Info"

# Products per category and group (basic, premium, prize room), in the order the vehicle's tables
# read them: 24 bodies, 8 engines, 7 wheel sets.
COUNTS = {0: [8, 8, 8], 1: [3, 3, 2], 2: [3, 2, 2]}
CATEGORY_KEYS = ["KeyBody", "KeyEngine", "KeyWheels"]
CATEGORY_WORDS = ["Body", "Engine", "Wheels"]
# The templates the race builds each product from, by category, group and product: its picture is
# drawn from the same one.
BODY_TEMPLATES = [
    ["DodgeTruck", "Ford250", "NissanTruck", "VWJuke", "SportSimple", "Chevrolet1950", "Defender", "Niva"],
    ["Storm", "Lincoln", "Taxi", "GMC", "Police", "Lambo", "Bat", "Gelik"],
    ["CVV", "Fiat", "MegaTruck", "Hongqi", "Jeep", "Hummer", "LandCruiser", "UAZ"],
]
WHEEL_TYPES = [[1, 2, 3], [4, 5], [6, 7]]
# The product names' keys in the language files: KeyCar0_0 .. KeyEngine2_1 .. KeyWheels2_1.
NAME_WORDS = ["Car", "Engine", "Wheels"]


def picture_template(category, group, index):
    if category == 0:
        return "cars/Body_" + BODY_TEMPLATES[group][index]
    if category == 1:
        return "engines/Engine%d" % (sum(COUNTS[1][:group]) + index + 1)
    return "wheels/Wheel%d" % WHEEL_TYPES[group][index]


# The card colour of each category's products, by group.
GROUP_COLORS = ["#3d6f9e", "#8a4fb3", "#c98a1f"]
# Picture colours, one per product index: stand-ins until the products are rendered.
PICTURE_COLORS = ["#d94f3d", "#3d8fd9", "#e0c341", "#4fb35a", "#9e9e9e", "#e07b2e", "#6a4fc9", "#2eb8b0"]

# What the basic bodies add to a won level's coins, by product and level (the finish screen's car
# bonus), shown as a percentage; bodies without a row there add nothing.
BODY_BONUS = {
    (0, 0): [0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55],
    (0, 1): [0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.8, 0.85, 0.6, 0.7],
    (0, 2): [0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.8],
    (0, 3): [0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85],
    (0, 4): [0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 1],
    (0, 5): [0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1, 1.1],
    (1, 0): [1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9],
    (1, 1): [1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9],
    (1, 2): [1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2, 2.1],
    (2, 0): [1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2, 2.2, 2.4, 2.5],
    (2, 1): [1.5, 1.6, 1.7, 1.8, 1.9, 2, 2.2, 2.4, 2.6, 2.8],
    (2, 2): [1.6, 1.7, 1.8, 1.9, 2, 2.2, 2.4, 2.6, 2.8, 3],
    (2, 3): [1.6, 1.7, 1.8, 1.9, 2, 2.2, 2.4, 2.6, 2.8, 3],
    (2, 4): [1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9],
}
for p in (3, 4, 5, 6):
    BODY_BONUS[(1, p)] = [1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2, 2.2]

# Coins for the upgrade from each level to the next, before the group's and product's factors; the
# third, sixth and ninth upgrades go through a video, and level 9 has no next.
BASE_COST = [100, 150, 0, 250, 300, 0, 450, 550, 0, 0]
GROUP_COST = [1, 2, 3]

# The random unlock's prices by products already unlocked. A basic group starts with product 0, so
# its first price is the second entry: 400 coins, two or three won levels.
BASIC_PRICES = [300, 400, 600, 900, 1200, 1500, 2000, 2500]
PREMIUM_PRICES = [1500, 2000, 2500, 3000, 3500, 5000, 6000, 7000]

SPACING = 1300  # between groups, wider than the strip so a neighbour never shows beside it
CARD_W, CARD_H = 262, 330


def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rt((0, 0), (1, 1))


def centre(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def text(t, size, color="#ffffff", bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "bold": bold,
            "raycastTarget": False}


def box(color, raycast=True):
    image = {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": color}
    if not raycast:
        image["raycastTarget"] = False
    return image


def label(name, t, size, key=None, rect=None, color="#ffffff", bold=True):
    comps = [rect or fill(), text(t, size, color, bold)]
    if key:
        comps.append({"type": "LocalizationText", "localizationKey": key})
    return {"name": name, "components": comps}


def bar(name, rect, segments=9, width=22, gap=4):
    start = -(segments * width + (segments - 1) * gap) / 2 + width / 2
    return {"name": name, "components": [rect, {"type": "BarFilled"}],
            "children": [{"name": "Segment%d" % i,
                          "components": [centre((start + i * (width + gap), 0), (width, 18)),
                                         {"type": "Image", "color": [0.85, 0.85, 0.85, 1], "raycastTarget": False}]}
                         for i in range(segments)]}


def upgrade_params(category, group, product):
    params = []
    for level in range(10):
        if category == 0:
            factors = BODY_BONUS.get((group, product))
            value = "%d" % round(100 * factors[level]) if factors else "0"
        elif category == 1:
            base = [150, 180, 210, 260, 300, 340, 400, 450][[0, 3, 6][group] + product]
            value = "%d" % round(base * (1 + level / 7.5))
        else:
            value = "%d" % (50 + 10 * group + 4 * product + 5 * level)
        cost = int(BASE_COST[level] * GROUP_COST[group] * (1 + 0.25 * product))
        params.append({"valueCount": value, "cost": cost})
    return params


def product(category, group, index):
    name = "Product%d" % index
    col, row = index % 4, index // 4
    x = -1.5 * (CARD_W + 24) + col * (CARD_W + 24)
    y = 180 - row * (CARD_H + 30)
    here = "%s/Category%d/Group%d/%s" % (STRIPS, category, group, name)
    suffix = "% " if category != 1 else " "
    return {
        "name": name,
        "components": [
            centre((x, y), (CARD_W, CARD_H)),
            {"type": "GroupButton", "productClosed": here + "/Closed", "productOpened": here + "/Opened",
             "changeFrame": here + "/Frame", "effectFrame": here + "/Effect",
             "animationScaleCurve": [[0, 1], [0.5, 1.12], [1, 1]], "productSuffix": suffix,
             "categoryFor": category, "groupFor": group, "productValue": here + "/Value",
             "barFilled": here + "/Bar", "upgradeParam": upgrade_params(category, group, index),
             "picture": here + "/Opened/Picture", "productName": here + "/Opened/Name",
             "pictureTemplate": picture_template(category, group, index),
             "nameKey": "Key%s%d_%d" % (NAME_WORDS[category], group, index)}
        ],
        "children": [
            # The selection frame sits behind the faces, a little larger.
            {"name": "Frame", "active": False,
             "components": [rt((0, 0), (1, 1), size=(20, 20)), box("#ffd23a", raycast=False)]},
            {"name": "Closed",
             "components": [fill(), box("#3a3f47"), {"type": "Button"}],
             "children": [label("Lock", "?", 140, rect=rt((0, 0), (1, 1), pos=(0, 10)), color="#8a929c"),
                          label("Name", CATEGORY_WORDS[category] + " %d" % (index + 1), 34,
                                rect=rt((0, 1), (1, 1), pos=(0, -40), size=(0, 60), pivot=(0.5, 1)), color="#c0c6cc")]},
            {"name": "Opened", "active": False,
             "components": [fill(), box(GROUP_COLORS[group]), {"type": "Button"}],
             "children": [
                 {"name": "Picture",
                  "components": [rt((0.5, 1), (0.5, 1), pos=(0, -18), size=(220, 150), pivot=(0.5, 1)),
                                 {"type": "Image", "color": PICTURE_COLORS[index], "raycastTarget": False,
                                  "preserveAspect": True}]},
                 label("Name", CATEGORY_WORDS[category] + " %d" % (index + 1), 34,
                       rect=rt((0, 1), (1, 1), pos=(0, -175), size=(-16, 50), pivot=(0.5, 1)))]},
            # One line whatever the language: the unit word is longer in some.
            {"name": "Value", "components": [rt((0, 0), (1, 0), pos=(0, 52), size=(-12, 50), pivot=(0.5, 0)),
                                             dict(text("", 30, "#ffe9a8", True), wrap=False)]},
            bar("Bar", rt((0, 0), (1, 0), pos=(0, 22), size=(0, 20), pivot=(0.5, 0))),
            {"name": "Effect", "active": False,
             "components": [fill(), box([1, 1, 1, 0.45], raycast=False)]},
        ],
    }


def group(category, index):
    return {"name": "Group%d" % index,
            "components": [centre((0 if index == 0 else SPACING, 0), (1180, 720)),
                           {"type": "GroupProduct", "categoryy": category, "groupp": index,
                            "buttonUpgradeParameter": UPGRADE % category},
                           {"type": "GroupGetRandomProduct"}],
            "children": [product(category, index, p) for p in range(COUNTS[category][index])]}


def strip(category):
    # The clear box takes the drags that begin between the products.
    # The category's upgrade button hangs below its strip, so it shows and hides with it.
    return {"name": "Category%d" % category,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0]},
                           {"type": "GroupsCategory", "IDskinCategory": category, "groupProductSpacing": SPACING,
                            "screenButtonInfo": INFO % category,
                            "buttonUpgradeParameters": UPGRADE % category}],
            "children": [group(category, g) for g in range(3)] + [info_panel(category), upgrade_button(category)]}


def info_panel(category):
    # The selected product of the category: its picture, value and level, below the strip.
    here = INFO % category
    return {"name": "Info",
            "components": [rt((0, 0), (0, 0), pos=(40, -30), size=(560, 380), pivot=(0, 1)), box([0, 0, 0, 0.3], False),
                           {"type": "ScreenButtonInfo", "objImage": here + "/Picture", "description": here + "/Value",
                            "barFilled": here + "/Bar", "softScale": [[0, 0.9], [0.5, 1.08], [1, 1]]}],
            "children": [
                {"name": "Picture", "components": [rt((0.5, 1), (0.5, 1), pos=(0, -24), size=(300, 200), pivot=(0.5, 1)),
                                                   {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                    "preserveAspect": True}]},
                label("Value", "", 50, rect=rt((0, 0), (1, 0), pos=(0, 80), size=(-20, 70), pivot=(0.5, 0)),
                      color="#ffe9a8"),
                bar("Bar", rt((0, 0), (1, 0), pos=(0, 36), size=(0, 24), pivot=(0.5, 0)), width=40, gap=8)]}


def upgrade_button(category):
    here = UPGRADE % category
    face = lambda name, comps, children, active: {"name": name, "active": active, "components": comps,
                                                  "children": children}
    return {
        "name": "Upgrade", "active": False,
        "components": [rt((1, 0), (1, 0), pos=(-40, -30), size=(560, 170), pivot=(1, 1)), box("#2f9e4f"),
                       {"type": "Button"},
                       {"type": "ButtonUpgradeParameters", "forCategory": category, "SCG": VIEW,
                        "byCoins": here + "/ByCoins", "byFree": here + "/ByFree", "byMax": here + "/ByMax",
                        "coinsCost": here + "/ByCoins/Cost", "button": here}],
        "children": [
            face("ByCoins", [fill()], [label("Label", "Upgrade", 52, "KeyUpgrade",
                                             rt((0, 0.5), (1, 1), size=(0, 0))),
                                       {"name": "Cost", "components": [rt((0, 0), (1, 0.5)), text("", 50, "#ffe9a8", True)]}],
                 True),
            face("ByFree", [fill()], [label("Label", "Upgrade", 52, "KeyUpgrade", rt((0, 0.5), (1, 1))),
                                      label("Video", "Watch Ad", 40, "KeyWatchAD", rt((0, 0), (1, 0.5)), "#ffe9a8")],
                 False),
            face("ByMax", [fill()], [label("Label", "MAX", 80)], False),
        ],
    }


def price_button(category, group):
    here = "%s/Conditions/Category%d/Group%d/Buy" % (VIEW, category, group)
    prices = BASIC_PRICES if group == 0 else PREMIUM_PRICES
    return {"name": "Buy",
            "components": [fill(), box("#d9822b"), {"type": "Button"},
                           {"type": "ConditionButton_UnlockRandomCur", "forCategory": category, "forGroup": group,
                            "currencyValueBuy": prices, "typeCurrency": 0, "button": here,
                            "counterValue": here + "/Price"}],
            "children": [label("Label", "Unlock Random", 46, "KeyUnlockRandom", rt((0, 0.5), (1, 1))),
                         {"name": "Price", "components": [rt((0, 0), (1, 0.5)), text("", 50, "#ffffff", True)]}]}


def condition_group(category, group):
    here = "%s/Conditions/Category%d/Group%d" % (VIEW, category, group)
    if group == 2:
        # Prize-room products come from gifts, boxes, offers and bonus levels, never from coins.
        return {"name": "Group2", "components": [fill(), {"type": "ConditionGroup"}],
                "children": [label("Text", "Unlock in bonus levels", 44, "KeyUnlockInBonus", color="#ffe9a8")]}
    return {"name": "Group%d" % group, "components": [fill(), {"type": "ConditionGroup", "mainButtons": [here + "/Buy"]}],
            "children": [price_button(category, group)]}


def category_button(index):
    here = "%s/Categories/Button%d" % (PANEL, index)
    return {"name": "Button%d" % index,
            "components": [centre((-380 + 380 * index, 0), (360, 140)), box("#ffffff"), {"type": "Button"},
                           {"type": "ButtonCategory", "button": here, "nameButton": here + "/Name"}],
            "children": [label("Name", CATEGORY_WORDS[index], 52, CATEGORY_KEYS[index])]}


def arrow(name, glyph, x):
    return {"name": name, "components": [rt((0.5, 1), (0.5, 1), pos=(x, -420), size=(130, 130)), box("#2f8fd8"),
                                         {"type": "Button"}],
            "children": [label("Glyph", glyph, 80)]}


view = {
    "name": "View",
    "components": [fill(),
                   {"type": "ShopCustomizeGroups", "title": VIEW + "/GroupTitle",
                    "groupsCategory": ["%s/Category%d" % (STRIPS, c) for c in range(3)],
                    "buttonLeft": VIEW + "/Left", "buttonRight": VIEW + "/Right", "groupsPoint": VIEW + "/Dots",
                    "conditionSystem": VIEW + "/Conditions"}],
    "children": [
        label("GroupTitle", "Basic", 70, rect=rt((0.5, 1), (0.5, 1), pos=(0, -420), size=(800, 120))),
        arrow("Left", "<", -520),
        arrow("Right", ">", 520),
        {"name": "Strips",
         "components": [rt((0, 1), (1, 1), pos=(0, -500), size=(0, 760), pivot=(0.5, 1))],
         "children": [strip(c) for c in range(3)]},
        {"name": "Dots",
         "components": [rt((0.5, 1), (0.5, 1), pos=(0, -1290), size=(200, 40)),
                        {"type": "GroupPoints", "points": ["%s/Dots/Dot%d" % (VIEW, i) for i in range(3)]}],
         "children": [{"name": "Dot%d" % i, "active": False,
                       "components": [centre((-60 + 60 * i, 0), (32, 32)), box([0.4, 0.4, 0.4, 1], raycast=False)]}
                      for i in range(3)]},
        {"name": "Conditions",
         "components": [rt((1, 0), (1, 0), pos=(-40, 40), size=(560, 170), pivot=(1, 0)), {"type": "ConditionSystem"}],
         "children": [{"name": "Category%d" % c, "components": [fill(), {"type": "ConditionCategory"}],
                       "children": [condition_group(c, g) for g in range(3)]} for c in range(3)]},
    ],
}

panel = {
    "name": "Panel",
    "components": [rt((0, 0), (1, 0.64)), box([0.08, 0.09, 0.11, 0.92])],
    "children": [
        label("Title", "Garage", 80, "KeyGarage", rt((0, 1), (0, 1), pos=(50, -40), size=(600, 130), pivot=(0, 1)),
              bold=True),
        {"name": "Coins",
         "components": [rt((1, 1), (1, 1), pos=(-210, -50), size=(380, 110), pivot=(1, 1)), box([0, 0, 0, 0.35], False)],
         "children": [{"name": "Value", "components": [rt((0, 0), (1, 1), size=(-40, 0)),
                                                       text("0", 64, "#ffd23a", True, "MiddleRight"),
                                                       {"type": "CurrencyCounter", "currencyCounter": PANEL + "/Coins/Value",
                                                        "CurrencyType": 0, "useAnimation": False}]}]},
        # Escape and a pad's B close the garage too.
        {"name": "Close", "components": [rt((1, 1), (1, 1), pos=(-40, -40), size=(140, 140), pivot=(1, 1)), box("#c94a3a"),
                                         {"type": "Button", "key": "Cancel"}],
         "children": [label("Glyph", "X", 80)]},
        {"name": "Categories",
         # Just below the close button's square.
         "components": [rt((0.5, 1), (0.5, 1), pos=(0, -260), size=(1140, 150)),
                        {"type": "ShopCustomizeCategory", "shopCustomizeGroups": VIEW,
                         "selectCategoryButton": ["%s/Categories/Button%d" % (PANEL, i) for i in range(3)],
                         "pressedColorButton": "#ffd23a", "pressedColorName": "#1d1f24",
                         "defaultColorButton": "#3a3f47", "defaultColorName": "#ffffff"}],
         "children": [category_button(i) for i in range(3)]},
        view,
    ],
}

window = {
    "objects": [{
        "name": ROOT,
        "components": [fill(), {"type": "CanvasGroup", "alpha": 0},
                       {"type": "ShowHideWindowAnimator", "windowGroup": ROOT, "windowsRoot": PANEL,
                        "timeForShowWindow": 0.25, "timeForHideWindow": 0.2},
                       {"type": "ShopCustomizeWindow", "windowsAnimator": ROOT, "shopCustomizeGroups": VIEW,
                        "closeButton": PANEL + "/Close"}],
        # Takes the touches around the panel, so the menu beneath waits while the garage is open; the
        # menu car above the panel stays in view.
        "children": [{"name": "Blocker", "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.25]}]}, panel],
    }]
}

content_json.write(content_json.content_dir() / "templates/ui/GarageWindow.json", window, """
The garage window: the category buttons across the top, the strip of the chosen category's groups
(basic, premium, prize room) with its arrows, page dots and group title, the selected product's
panel, the category's upgrade button and the unlock panel of the group on screen. Instantiate it
under the menu canvas laid out for 1242 x 2688; it starts hidden and its view sets itself up
when it starts. The upper third stays clear so the menu car shows the product being equipped.

Bodies 24 (8 per group), engines 3, 3 and 2, wheels 3, 2 and 2, in the order the vehicle reads
them. Values: bodies show the share of a won level's coins they add, engines their power, wheels
their grip. Basic products are bought at random for coins from 400 up; premium ones from 1500;
prize-room products come only from gifts, boxes, offers and bonus levels.""")
