#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The calculator as a screen reader's client sees it, through AT-SPI.

Usage: accessibility_client.py tree   checks the names, descriptions,
                                      relations and roles, then works the
                                      bet 2 x 1,5, stake 10, ticked, through
                                      AT-SPI alone and reads the results
       accessibility_client.py wait APP
                                      waits until APP is on the AT-SPI bus
       accessibility_client.py text NAME
                                      prints the text of the box named NAME
       accessibility_client.py focused NAME
                                      waits until the control named NAME has
                                      the focus
       accessibility_client.py active yes|no
                                      waits until the window is, or is not,
                                      the active window
       accessibility_client.py announced SECONDS
                                      listens for the results' announcement
                                      (prints 'listening' once it does):
                                      with Qt 6.8 an AT-SPI announcement
                                      from the window, polite; before, a
                                      notification shown, which must be
                                      VISIBLE and SHOWING, as screen readers
                                      that skip hidden objects need; prints
                                      which it was and what it said
Prints 'ok:' and 'FAIL:' lines and 'N passed, N failed'; exits 1 on a failure.
Polls with a timeout for everything it waits for.
"""
import sys
import time
import unicodedata

import pyatspi

TITLE = "Rodid QTX - Wersja Full"
passes = failures = 0


def check(what, ok, detail=""):
    global passes, failures
    if ok:
        passes += 1
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what} {detail}")


def poll(find, seconds=20.0):
    end = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # the tree is still being built
            found = None
        if found or time.monotonic() > end:
            return found
        time.sleep(0.05)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def frame():
    app = application("Rodid QTX")
    if app is None:
        return None
    for child in app:
        if child is not None and child.name == TITLE:
            return child
    return None


def children(window):
    return {c.name: c for c in window if c is not None}


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def relation_targets(accessible, kind):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == kind:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def plain(text):
    text = unicodedata.normalize("NFD", text)
    return "".join(c for c in text if unicodedata.category(c) != "Mn").replace(":", "").casefold()


def do_action(accessible, name):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise LookupError(f"{accessible.name} has no action {name}")


def tree():
    window = poll(frame)
    check("the window is on the AT-SPI bus", window is not None)
    if window is None:
        return
    check("the window's role is frame", window.getRole() == pyatspi.ROLE_FRAME, window.getRoleName())
    controls = poll(lambda: children(window) if window.childCount == 34 else None)
    check("34 controls", controls is not None and len(controls) == 34)
    if not controls:
        return

    # Each box, the caption that labels it, a word of its description.
    boxes = [(f"Kurs {n}", str(n), "przecinkiem") for n in range(1, 11)] + [
        ("Ogólny kurs", "Ogolny kurs:", "iloczyn"),
        ("Stawka", "Stawka:", "przecinkiem"),
        ("EW Wygrana", "EW Wygrana:", "ewentualna wygrana"),
        ("Wygrana QTX", "Wygrana QTX:", "dziesięć procent"),
    ]
    for name, caption, described in boxes:
        box = controls.get(name)
        check(f"box '{name}'", box is not None and box.getRole() == pyatspi.ROLE_TEXT)
        if box is None:
            continue
        check(f"'{name}' labelled by '{caption}'",
              relation_targets(box, pyatspi.RELATION_LABELLED_BY) == [caption],
              relation_targets(box, pyatspi.RELATION_LABELLED_BY))
        check(f"'{caption}' labels '{name}'",
              relation_targets(controls[caption], pyatspi.RELATION_LABEL_FOR) == [name])
        check(f"'{name}' holds its caption", plain(caption) in plain(name))
        check(f"'{name}' described", described in box.description, box.description)
    tick = controls.get("wygrana QTX (minus 10%)")
    check("the check box holds its caption and is described",
          tick is not None and "dziesięć procent" in tick.description)
    spoken = [c.name.casefold() for c in window if c is not None and c.getRole() != pyatspi.ROLE_LABEL]
    check("no two controls share a name", len(spoken) == len(set(spoken)) == 19)

    # A bet through AT-SPI alone.
    for name, text in (("Kurs 1", "2"), ("Kurs 2", "1,5"), ("Stawka", "10")):
        controls[name].queryEditableText().setTextContents(text)
    do_action(tick, "Toggle")
    check("ticked", poll(lambda: tick.getState().contains(pyatspi.STATE_CHECKED), 5))
    check("ticked by its Toggle action, the Wygrana QTX box is enabled",
          poll(lambda: controls["Wygrana QTX"].getState().contains(pyatspi.STATE_ENABLED), 5))
    do_action(controls["LICZ"], "Press")
    results = poll(lambda: [text_of(controls[n]) for n in ("Ogólny kurs", "EW Wygrana", "Wygrana QTX")]
                   if text_of(controls["Wygrana QTX"]) else None, 5)
    check("results read back", results == ["3", "30", "27"], results)
    do_action(controls["CZYŚĆ"], "Press")
    check("CZYŚĆ empties the boxes", poll(lambda: text_of(controls["Kurs 1"]) == "", 5))


def announced(seconds):
    """The first announcement within SECONDS, as a listener meets it: with
    Qt 6.8 an AT-SPI announcement, before it a notification shown."""
    from gi.repository import GLib

    heard = []

    def shown(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            states = source.getState()
            heard.append(("notification", source.name, states.contains(pyatspi.STATE_VISIBLE),
                          states.contains(pyatspi.STATE_SHOWING)))
            pyatspi.Registry.stop()

    def announcement(event):
        source = event.source
        # detail1: how it is to be said; 1 is polite (AT-SPI's LIVE_POLITE).
        heard.append(("announcement", str(event.any_data), event.detail1 == 1,
                      source is not None and source.name == TITLE))
        pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    # Registered with the bus before this returns: the program already sends
    # these events (Orca asked for them), so from here on none is missed.
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(announcement, "object:announcement")
    print("listening", flush=True)
    GLib.timeout_add_seconds(seconds, give_up)
    pyatspi.Registry.start()
    check("the results were announced", bool(heard), f"(nothing within {seconds} s)")
    if heard:
        kind, said, first, second = heard[0]
        print(f"as: {kind}")
        print(f"said: {said}")
        if kind == "notification":
            check("the notification is VISIBLE", first)
            check("the notification is SHOWING", second)
        else:
            check("the announcement is polite", first)
            check("the announcement comes from the window", second)


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "tree"
    if mode == "wait":
        sys.exit(0 if poll(lambda: application(sys.argv[2]), 30) else 1)
    if mode == "focused":
        window = poll(frame)
        sys.exit(0 if poll(lambda: children(window)[sys.argv[2]].getState().contains(
            pyatspi.STATE_FOCUSED), 20) else 1)
    if mode == "active":
        # Answered by the program itself, so only once it has joined the
        # AT-SPI bus and learnt which events its listeners want.
        want = sys.argv[2] == "yes"
        window = poll(frame)
        sys.exit(0 if window is not None and poll(
            lambda: window.getState().contains(pyatspi.STATE_ACTIVE) == want, 20) else 1)
    if mode == "announced":
        announced(int(sys.argv[2]))
        print(f"{passes} passed, {failures} failed")
        sys.exit(1 if failures else 0)
    if mode == "text":
        window = poll(frame)
        print(text_of(children(window)[sys.argv[2]]))
        return
    tree()
    print(f"{passes} passed, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
