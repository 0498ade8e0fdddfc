#!/usr/bin/env python3
"""Writes the scene's part of the asset library (assets/library/scene.xml, items.xml,
panels.xml) from the room's tables below: the views, the walls' objects and hotspots, the
contents of the close-ups, the inventory bar and its slots, and the panels of the help menu.

Run it again after changing a table: python3 tools/make_scene_library.py
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "library")

# Walls: object, x, y, w, h, hotspot (None: no hotspot), wall clip class (None: plain art).
WALLS = {
    "main": [("necklace", 90, 50, 130, 110, "m3", None), ("bowl", 85, 218, 80, 34, "m1", "Symbol217_287"),
             ("lock", 490, 170, 50, 80, "m30", None),
             ("cupboard", 590, 220, 140, 140, "m2", None), ("drill", 610, 180, 100, 40, "m4", "Symbol27_302"),
             ("icon", 630, 70, 60, 60, "m5", "Symbol1copy62_297")],
    "f1": [("blackbox", 60, 105, 90, 50, "m6", "Symbol188_358"), ("diamonds", 320, 60, 150, 130, "m7", None),
           ("icons", 540, 60, 150, 120, "m11", None), ("switch", 660, 190, 50, 70, "m10", "Symbol151_369"),
           ("cover", 500, 245, 150, 95, "m8", None), ("paper", 200, 345, 90, 30, "m9", "Symbol1copy47_325")],
    "f2": [("arrowlock", 190, 70, 110, 100, "m15", None), ("niche", 330, 80, 110, 140, "m13", None),
           ("balls", 470, 50, 130, 100, "m16", None), ("colourlock", 470, 180, 130, 90, "m18", None),
           ("pencils", 90, 225, 60, 70, "m12", "Symbol218_487"), ("darkbox", 150, 318, 100, 42, "m14", "Symbol268_910"),
           ("cabinet", 625, 190, 140, 180, "m17", None)],
    "f3": [("letterlock", 50, 60, 160, 80, "m19", None), ("knife", 250, 90, 60, 120, "m21", "Symbol235_784"),
           ("candlecab", 340, 50, 130, 120, "m22", None), ("tiles", 500, 60, 130, 130, "m24", None),
           ("grid", 660, 80, 120, 120, "m26", None), ("chest", 50, 230, 160, 130, "m20", None),
           ("drawer", 330, 250, 150, 85, "m23", None), ("strongbox", 520, 250, 120, 110, "m25", None)],
}
VIEWS = ["main", "f1", "f2", "f3"] + ["f%d" % n for n in range(4, 52) if n != 37]
FRAME = {v: i + 2 for i, v in enumerate(VIEWS)}
LAST = len(VIEWS) + 1
INSPECTION = ["f5", "f7", "f9", "f17", "f20", "f21", "f24", "f28", "f30", "f34", "f39", "f47", "f48", "f50", "f51"]
FOLLOW_ON = {"f23": "f22", "f25": "f22", "f26": "f22", "f32": "f31", "f45": "f44"}
RETURN_BUTTONS = [("f13", "clbtn"), ("f44", "cbtn"), ("f49", "gbtn")]

# The items: slot clip, picture, extra frames (pictures), children of the slot (name, picture, frame).
SLOTS = ["Bowl", "Matchbox", "Pencilholder", "Screwdriver", "Bbox", "Diomand1", "Diomand2", "Diomand3",
         "Key1", "Cutter", "Knife", "Redbox", "Feilen", "Redbox1", "Candle", "Dril", "Bluebox", "Light",
         "Mkey", "Mkeyfit", "Finalkey", "Jewelbox", "Pinkball", "Arrowbox", "Arrowbox1", "Redball",
         "Abpaper", "Abpaper1", "Yellowball", "Card45", "Pinkbox", "Silverkey", "Icon1", "Icon2", "Icon3",
         "Numberbox", "Card30", "Mainkey", "Card", "Card15", "Paper2469", "Light2"]
SLOT_FRAMES = {"Light": ["item_light", "item_light_2", "item_light_3"],
               "Jewelbox": ["item_jewelbox", "item_jewelbox_2"],
               "Pinkbox": ["item_pinkbox", "item_pinkbox_2"],
               "Numberbox": ["item_numberbox", "item_numberbox_2"],
               "Paper2469": ["item_paper2469", "item_paper2469_2"]}
SLOT_CHILDREN = {"Jewelbox": [("paper2469", "item_paper2469", 2, -16, -14, 32)],
                 "Numberbox": [("mainkey", "item_mainkey", 2, -26, -18, 30), ("card30", "item_card30", 2, -2, -18, 28)],
                 "Card": [("d1", "item_card15", None, -28, -20, 22), ("d2", "item_card30", None, -11, -20, 22),
                          ("d3", "item_card45", None, 6, -20, 22)]}

# Objects lying in the close-ups, picked up by a plain holder (or the scene): view, holder
# class ("" for the scene itself), object, picture, centre x, y, size, container (nested).
LOOSE = [("f4", "Symbol210_679", "bowl", "item_bowl", 400, 200, 170, None),
         ("f6", "Symbol1copy17_687", "pencilholder", "item_pencilholder", 400, 190, 170, None),
         ("f8", "Symbol2copy23_693", "bbox", "item_bbox", 400, 205, 160, None),
         ("f15", "zx784_783", "knife", "item_knife", 400, 190, 200, "KnifeRack"),
         ("f19", "kmghjfgh_804", "dril", "item_dril", 400, 200, 190, None),
         ("f33", "Symbol1copy25_942", "abpaper", "item_abpaper", 400, 220, 150, None),
         ("f41", "Symbol12copy11_988", "icon1", "item_icon1", 400, 190, 100, None),
         ("f27", "", "darkbox", "item_bluebox", 400, 210, 170, None)]

# The colours of the colour-dial lock's four positions (see docs/art.md).
DIAL_COLOURS = ["#E8E2D0", "#3E8E41", "#2F5DA8", "#C0392B"]


def art(src, frames=None, x=0, y=0, w=None, h=None, name=None, extra=""):
    a = '<art src="%s"' % src
    if name: a += ' name="%s"' % name
    if frames: a += ' frames="%s"' % frames
    if x or y: a += ' x="%g" y="%g"' % (x, y)
    if w: a += ' w="%g" h="%g"' % (w, h)
    return a + extra + "/>"


def clip(cls, name=None, frames=None, x=0, y=0, extra=""):
    c = '<clip class="%s"' % cls
    if name: c += ' name="%s"' % name
    if frames: c += ' frames="%s"' % frames
    if x or y: c += ' x="%g" y="%g"' % (x, y)
    return c + extra + "/>"


def text(body, x, y, w, h, size, color="#FFF4DC", name=None, frames=None, align="center", bold=True):
    t = '<text'
    if name: t += ' name="%s"' % name
    if frames: t += ' frames="%s"' % frames
    t += ' x="%g" y="%g" w="%g" h="%g" size="%g" color="%s" align="%s"' % (x, y, w, h, size, color, align)
    if bold: t += ' bold="true"'
    return t + ">%s</text>" % body if body else t + "/>"


def write(name, lines):
    with open(os.path.join(ROOT, name), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<!-- Made by tools/make_scene_library.py; change the tables there. -->\n<library>\n')
        f.write("\n".join(lines) + "\n</library>\n")


def scene():
    L = []
    w = L.append
    w('  <!-- A transparent tap area; instances are scaled to the rectangle they cover. -->')
    w('  <clip name="Hotspot"><layer name="area"><shape kind="rect" w="100" h="100"/></layer></clip>')
    w('  <clip name="Empty"/>')
    for cls, pic in [("LeftArrow", "ui_arrow_left"), ("RightArrow", "ui_arrow_right"), ("DownArrow", "ui_arrow_down"),
                     ("ReturnButton", "ui_return"), ("ViewCloseButton", "ui_close"),
                     ("BarLeftArrow", "bar_arrow_left"), ("BarRightArrow", "bar_arrow_right")]:
        w('  <clip name="%s"><layer name="art">%s</layer></clip>' % (cls, art(pic)))
    # Pictures of the walls that change with the game.
    for v, objs in WALLS.items():
        for (o, x, y, ww, hh, m, cls) in objs:
            if cls == "Symbol151_369":
                w('  <clip name="%s" frames="2"><layer name="art">%s%s</layer></clip>' % (
                    cls, art("wall_f1_switch", "1"), art("wall_f1_switch_on", "2")))
            elif cls:
                w('  <clip name="%s"><layer name="art">%s</layer></clip>' % (cls, art("wall_%s_%s" % (v, o))))
    # Objects lying in the close-ups and their holders.
    for (v, holder, obj, pic, cx, cy, size, nested) in LOOSE:
        w('  <clip name="Obj_%s"><layer name="art">%s</layer></clip>' % (obj, art(pic, x=-size / 2, y=-size / 2, w=size, h=size)))
        if holder:
            w('  <clip name="%s"><layer name="item">%s</layer></clip>' % (holder, clip("Obj_" + obj, obj, x=cx, y=cy)))
        if nested:
            w('  <clip name="%s"><layer name="holder">%s</layer></clip>' % (nested, clip(holder, "holder")))
    # The exit door in its frame, and the wall switch with its clue.
    w('  <clip name="Symbol186_298" frames="18">')
    w('    <layer name="leaf"><art src="wall_main_door" frames="1-18"><key frame="2"/><key frame="17" sx="0.08"/><key frame="18" sx="0.08"/></art></layer>')
    w('  </clip>')
    w('  <clip name="ExitDoorFrame"><layer name="door">%s</layer></clip>' % clip("Symbol186_298", "door", x=300, y=50))
    w('  <clip name="Symbol1copy30_991" frames="2">')
    w('    <layer name="switch">%s%s</layer>' % (art("switch_off", "1"), art("switch_on", "2")))
    w('    <layer name="button">%s</layer>' % clip("Hotspot", "mc", "1", extra=' sx="1.4" sy="2"'))
    w('  </clip>')
    # The clock plate.
    w('  <clip name="ClockPlate"><layer name="plate">%s</layer></clip>' % art("ui_clock"))

    w('')
    w('  <!-- The game scene: frame 1 starts a game; every other frame is one view of the room. -->')
    w('  <clip name="Sym312456bol1_87" frames="%d">' % LAST)
    for v in VIEWS:
        w('    <label name="%s" frame="%d"/>' % (v, FRAME[v]))
    w('    <layer name="views">')
    for v in VIEWS:
        f = FRAME[v]
        if v in WALLS:
            w('      ' + art("wall_" + v, str(f)))
        elif v in INSPECTION:
            w('      ' + art("view_inspect", str(f)))
        else:
            w('      ' + art("view_" + FOLLOW_ON.get(v, v), str(f)))
    w('    </layer>')
    w('    <layer name="wall objects">')
    for v, objs in WALLS.items():
        for (o, x, y, ww, hh, m, cls) in objs:
            if cls:
                w('      ' + clip(cls, None, str(FRAME[v]), x, y))
            else:
                w('      ' + art("wall_%s_%s" % (v, o), str(FRAME[v]), x, y))
    w('      ' + clip("ExitDoorFrame", "exitDoor", str(FRAME["main"])))
    w('    </layer>')
    w('    <layer name="contents">')
    for (v, holder, obj, pic, cx, cy, size, nested) in LOOSE:
        if not holder:
            w('      ' + clip("Obj_" + obj, obj, str(FRAME[v]), cx, cy))
        elif nested:
            w('      ' + clip(nested, None, str(FRAME[v])))
        else:
            w('      ' + clip(holder, None, str(FRAME[v])))
    w('      ' + clip("Symbol1copy30_991", "wallSwitch", str(FRAME["f42"]), 330, 90))
    w('    </layer>')
    w('    <layer name="clues">')
    w('      <!-- The necklace of the picture spells its word, one letter per bead. -->')
    beads = [(190, 110), (250, 173), (310, 214), (370, 235), (430, 235), (490, 214), (550, 173), (610, 110)]
    for (cx, cy), letter in zip(beads, "NECKLACE"):
        w('      ' + text(letter, cx - 20, cy - 20, 40, 40, 30, "#5E3A1A", frames=str(FRAME["f11"])))
    w('    </layer>')
    w('    <layer name="hotspots">')
    for v, objs in WALLS.items():
        for (o, x, y, ww, hh, m, cls) in objs:
            if m:
                w('      ' + clip("Hotspot", m, str(FRAME[v]), x, y, ' sx="%g" sy="%g"' % (ww / 100, hh / 100)))
    w('    </layer>')
    w('    <layer name="navigation">')
    w('      ' + clip("LeftArrow", "leftbtn", "2-%d" % LAST, 8, 160))
    w('      ' + clip("RightArrow", "rightbtn", "2-%d" % LAST, 736, 160))
    w('      ' + clip("DownArrow", "downbtn", "2-%d" % LAST, 360, 334))
    for v, b in RETURN_BUTTONS:
        w('      ' + clip("ReturnButton", b, str(FRAME[v]), 360, 334))
    for v in INSPECTION:
        w('      ' + clip("ViewCloseButton", "closebtn", str(FRAME[v]), 730, 14))
    w('    </layer>')
    w('    <layer name="clock">')
    w('      ' + clip("ClockPlate", None, None, 330, 4, ' mouse="false"'))
    w('      ' + text("00:00", 340, 8, 120, 32, 22, name="times"))
    w('    </layer>')
    w('    <layer name="bar">')
    w('      ' + clip("RefMarker", "refInvMc", None, 150, 400, ' visible="false"'))
    w('      ' + clip("Empty", "invmc", None, 0, 0, ' visible="false"'))
    w('      ' + clip("InventoryBar", "speedControl", None, 150, 400))
    w('      ' + clip("BarLeftArrow", "Larrow", None, 160, 410))
    w('      ' + clip("BarRightArrow", "Rarrow", None, 600, 410))
    w('      ' + clip("HelpButton", "helpBut", None, 28, 401, ' visible="false"'))
    w('    </layer>')
    w('    <layer name="help">')
    w('      ' + clip("HelpMenu", "HelpMc"))
    w('      ' + clip("InstructionsPanel", "instMc", None, 0, -470))
    w('      ' + clip("CategoryChooser", "catMc", None, 0, 600))
    w('      ' + clip("xxxxxxxxxxxx4_265", "moreMc", None, 0, -600))
    w('      ' + clip("jillaale219copy2_238", "wthrough1"))
    w('      ' + clip("Empty", "vidLoader"))
    w('    </layer>')
    w('  </clip>')
    write("scene.xml", L)


def items():
    L = []
    w = L.append
    w('  <!-- The inventory bar: its picture, the help button and one slot clip per item. -->')
    w('  <clip name="InventoryBar">')
    w('    <layer name="background">%s</layer>' % art("bar_bg", name="invBg", x=-150))
    w('    <layer name="help">%s</layer>' % clip("HelpButton", "helpBut", None, -122, 1))
    w('    <layer name="slots">')
    for s in SLOTS:
        w('      ' + clip("Slot" + s, s))
    w('    </layer>')
    w('  </clip>')
    w('  <clip name="HelpButton"><layer name="art">%s%s</layer></clip>' % (art("btn_round"), art("icon_help", x=8, y=8)))
    for s in SLOTS:
        pics = SLOT_FRAMES.get(s, ["item_" + s.lower()])
        frames = len(pics)
        body = "".join(art(p, str(i + 1) if frames > 1 else None, -32, -32) for i, p in enumerate(pics))
        kids = ""
        for (n, p, f, x, y, size) in SLOT_CHILDREN.get(s, []):
            kids += art(p, str(f) if f else None, x, y, size, size, name=n)
        attrs = ' frames="%d"' % frames if frames > 1 else ""
        layers = '<layer name="art">%s</layer>' % body + ('<layer name="parts">%s</layer>' % kids if kids else "")
        w('  <clip name="Slot%s"%s>%s</clip>' % (s, attrs, layers))
    write("items.xml", L)


def plate(cls, icon, label, size=20):
    return ('  <clip name="%s"><layer name="plate">%s%s</layer><layer name="label">%s</layer></clip>'
            % (cls, art("btn_plate"), art(icon, x=14, y=8), text(label, 66, 12, 144, 40, size)))


def menu(w, cls, title, buttons, close):
    """A dimmed panel with a title, four plate buttons in two columns and a close button."""
    places = [(170, 155), (402, 155), (170, 231), (402, 231)]
    w('  <clip name="%s">' % cls)
    w('    <layer name="dim">%s</layer>' % art("dialog_dim"))
    w('    <layer name="panel">%s%s</layer>' % (art("panel_help", x=140, y=75), text(title, 160, 92, 480, 40, 28)))
    w('    <layer name="buttons">%s%s</layer>' % (
        "".join(clip(c, n, None, x, y) for (c, n), (x, y) in zip(buttons, places)),
        clip("CloseButton", close, None, 606, 66, ' scale="0.75"')))
    w('  </clip>')


def panels():
    L = []
    w = L.append
    w('  <!-- The help menu and the panels it opens. -->')
    for cls, icon, label in [("HelpInstructionsButton", "icon_book", "Instructions"),
                             ("HelpWalkthroughButton", "icon_video", "Walkthrough"),
                             ("HelpSoundButton", "icon_music", "Sound"),
                             ("HelpGamesButton", "icon_games", "More games"),
                             ("CategoryEscape", "icon_games", "Escape"),
                             ("CategoryDressUp", "icon_games", "Dress up"),
                             ("CategoryKissing", "icon_games", "Kissing"),
                             ("CategoryHidden", "icon_games", "Hidden objects")]:
        w(plate(cls, icon, label, 18 if len(label) > 10 else 20))
    menu(w, "HelpMenu", "Help", [("HelpInstructionsButton", "instMc"), ("HelpWalkthroughButton", "wthrwMc"),
                                 ("HelpSoundButton", "musicMc"), ("HelpGamesButton", "mgame")], "clsBtn")
    w('  <clip name="InstructionsPanel">')
    w('    <layer name="sheet">%s</layer>' % art("screen_ins"))
    w('    <layer name="text">%s%s</layer>' % (
        text("How to play", 110, 44, 580, 44, 30, "#5E3A1A"),
        text("Tap a detail of the room to look at it closer. Swipe left or right, or tap the arrows at the sides, "
             "to turn to the next wall; swipe up or tap the arrow at the bottom to step back.\n\n"
             "Tap an object to pick it up: it goes into the bar at the bottom. Press an item in the bar to look at it "
             "closely, or drag it onto the place where it fits.\n\nEvery lock has its clue somewhere in the room. The clock "
             "stops while this help is open.", 110, 96, 580, 290, 18, "#3B2412", align="left", bold=False)))
    w('    <layer name="close">%s</layer>' % clip("CloseButton", "clsBtn", None, 700, 22, ' scale="0.75"'))
    w('  </clip>')
    menu(w, "CategoryChooser", "More games", [("CategoryEscape", "it1"), ("CategoryDressUp", "it2"),
                                              ("CategoryKissing", "it3"), ("CategoryHidden", "it4")], "closeBtn")
    w('  <clip name="LoadingSign"><layer name="text">%s</layer></clip>' % text("Loading games...", 250, 200, 300, 40, 22))
    w('  <clip name="nameMc"><layer name="text">%s</layer></clip>' % text("", 0, 0, 120, 24, 13, name="imgTxt"))
    w('  <clip name="xxxxxxxxxxxx4_265">')
    w('    <layer name="dim">%s</layer>' % art("dialog_dim"))
    w('    <layer name="panel">%s</layer>' % art("panel_help", x=40, y=20, w=720, h=440))
    places = "".join(clip("Empty", "refMc%d" % (k + 1), None, 95 + 130 * (k % 5), 75 + 170 * (k // 5)) for k in range(10))
    w('    <layer name="places">%s%s</layer>' % (places, clip("Empty", "nameCont")))
    w('    <layer name="loading">%s</layer>' % clip("LoadingSign", "loadingMc"))
    w('    <layer name="close">%s</layer>' % clip("CloseButton", "closeBtn", None, 706, 12, ' scale="0.75"'))
    w('  </clip>')
    w('  <clip name="jillaale219copy2_238">')
    w('    <layer name="dim">%s</layer>' % art("dialog_dim"))
    w('    <layer name="screen"><shape kind="rect" x="70" y="10" w="660" h="460" fill="#14100C"/></layer>')
    w('    <layer name="player">%s</layer>' % clip("Empty", "vLoad", None, 75, 15))
    w('    <layer name="close">%s</layer>' % clip("CloseButton", "wclsBtn", None, 738, 8, ' scale="0.75"'))
    w('  </clip>')
    write("panels.xml", L)


if __name__ == "__main__":
    scene()
    items()
    panels()
