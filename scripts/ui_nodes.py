"""The interface objects that the window generators (gen_finish_ui.py, gen_progression_windows.py,
gen_offer_windows.py) build their templates from: a rect, an image, a text and an object holding
them. Extra keyword arguments become fields of the component as they stand."""


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


# A rect that fills its parent.
FULL = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def img(color, sprite=None, sliced=False, ray=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    c.update(kw)
    return c


def text(t, size, color="#ffffff", align="MiddleCenter", bold=True, **kw):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "bold": bold,
         "raycastTarget": False}
    c.update(kw)
    return c


def node(name, comps, children=None, active=None, comment=None):
    n = {"name": name}
    if comment:
        n["//"] = comment
    if active is not None:
        n["active"] = active
    n["components"] = comps
    if children:
        n["children"] = children
    return n
