#!/usr/bin/env python3
"""Reads the real window over the AT-SPI bus, as a screen reader would, and checks what it finds.

Run under an X server and a session bus of its own:
    xvfb-run -a dbus-run-session -- python3 accessibility_tree.py PagrexWindowPreview LANGUAGE
The preview shows a queue with a saved file, a failed one, one being flattened and one ready
(its "mixed" scene, kept open), then the quality popover open (its "quality" scene), then the
list of recognition languages open on the settings page (its "recognition" scene, over language
data of its own). ACCESSIBILITY_TREE_DUMP=1 prints the tree read. Exits 77 (skipped) when the
accessibility bus cannot start.
"""
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77

EXPECTED = {
    "en": {
        "saved": "Saved", "failed": "Failed", "ready": "Ready", "pages": "12 pages",
        "remove": "Remove Annual-Report-2025.pdf",
        "show": "Show Annual-Report-2025-flattened.pdf in Folder",
        "list": "Queued files", "keep": "Keep on Top", "appearance": "Appearance: Light",
        "quality": "Quality",
        "languages": "Recognition languages", "languages_named": "Recognition languages: English",
        "packs": [("English", True), ("German", False), ("Italian", False)],
    },
    "it": {
        "saved": "Salvato", "failed": "Non riuscito", "ready": "Pronto", "pages": "12 pagine",
        "remove": "Rimuovi Annual-Report-2025.pdf",
        "show": "Mostra Annual-Report-2025-flattened.pdf nella cartella",
        "list": "File in coda", "keep": "Sempre in primo piano", "appearance": "Aspetto: Chiaro",
        "quality": "Qualità",
        "languages": "Lingue di riconoscimento", "languages_named": "Lingue di riconoscimento: English, Italiano",
        "packs": [("Deutsch", False), ("English", True), ("Italiano", True)],
    },
}


def start_bus():
    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher):
        return None
    bus = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        probe = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], capture_output=True)
        if probe.returncode == 0:
            return bus
        time.sleep(0.1)
    bus.terminate()
    return None


def walk(node, depth=0):
    """The node and what it holds that is on screen, as a screen reader walks it."""
    # Imported only once the accessibility bus runs: the module connects to it.
    import pyatspi
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from walk(child, depth + 1)


def describe(node):
    import pyatspi
    states = node.getState()
    value = None
    try:
        iface = node.queryValue()
        value = (iface.currentValue, iface.maximumValue)
    except NotImplementedError:
        pass
    return {
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "checked": states.contains(pyatspi.STATE_CHECKED),
        "value": value,
    }


def find_application(pid, timeout=30):
    import pyatspi
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    return None


def read_tree(app):
    nodes = []
    for node, depth in walk(app):
        nodes.append(describe(node))
        # ACCESSIBILITY_TREE_DUMP=1 prints the tree as it was read.
        if os.environ.get("ACCESSIBILITY_TREE_DUMP"):
            print("  " * depth + repr(nodes[-1]))
    return nodes


def finder(nodes, failures):
    def find(predicate, what):
        found = [n for n in nodes if predicate(n)]
        if not found:
            failures.append("not found: " + what)
        return found
    return find


def check_queue(nodes, texts, failures):
    """A saved, a failed, a running and a ready file."""
    find = finder(nodes, failures)
    lists = find(lambda n: n["role"] == "list" and n["name"] == texts["list"], "the queue as a named list")
    items = {n["name"]: n for n in nodes if n["role"] == "list item"}
    for name in ("Annual-Report-2025.pdf", "Signed-Contract.pdf", "Spring-Brochure.pdf", "Invoice-0042.pdf"):
        if name not in items:
            failures.append("no list item named " + name)
    if lists and len(items) < 4:
        failures.append("the list has %d items" % len(items))
    saved = items.get("Annual-Report-2025.pdf", {}).get("description", "")
    for part in (texts["pages"], texts["saved"], "Annual-Report-2025-flattened.pdf"):
        if part not in saved:
            failures.append("the saved item's description lacks %r: %r" % (part, saved))
    failed = items.get("Signed-Contract.pdf", {}).get("description", "")
    if texts["failed"] not in failed:
        failures.append("the failed item's description lacks its state: %r" % failed)
    ready = items.get("Invoice-0042.pdf", {}).get("description", "")
    if texts["ready"] not in ready:
        failures.append("the ready item's description lacks its state: %r" % ready)

    # The failed tag: a label with the failure's message as its description, also in the item's.
    tags = find(lambda n: n["role"] == "label" and n["name"] == texts["failed"] and n["description"],
                "the failed tag with its message")
    if tags and tags[0]["description"] not in failed:
        failures.append("the failed item's description lacks the message %r" % tags[0]["description"])

    find(lambda n: n["role"] == "progress bar" and n["value"] and n["value"][0] > 0 and n["value"][1] > 0,
         "a progress bar with its value")
    find(lambda n: n["role"] == "push button" and n["name"] == texts["remove"], "the button " + texts["remove"])
    find(lambda n: n["role"] == "push button" and n["name"] == texts["show"], "the button " + texts["show"])
    find(lambda n: n["role"] == "label" and n["name"] == "Annual-Report-2025.pdf", "the file name as text")
    find(lambda n: n["role"] == "heading" and n["name"], "the page heading")
    # Keep on top is on by default: the toolbar's toggle says so.
    find(lambda n: n["role"] == "push button" and n["name"] == texts["keep"] and n["checked"],
         "keep on top as a toggle that is on")
    find(lambda n: n["role"] == "push button" and n["name"] == texts["appearance"], "the appearance button")


def check_popover(nodes, texts, failures):
    """The quality popover, open: a menu of the presets, then of the colour modes, the current
    one of each checked."""
    find = finder(nodes, failures)
    find(lambda n: n["role"] == "popup menu" and n["name"] == texts["quality"], "the quality popover")
    items = [n for n in nodes if n["role"] == "menu item"]
    if len(items) != 6 or [sum(n["checked"] for n in items[:3]), sum(n["checked"] for n in items[3:])] != [1, 1]:
        failures.append("the popover's items: %r" % items)


def check_languages(nodes, texts, failures):
    """The recognition languages, open: a button that names the chosen ones, holding a menu of
    the installed packs by name, the chosen ones (English and the interface language) checked."""
    find = finder(nodes, failures)
    find(lambda n: n["role"] == "push button" and n["name"] == texts["languages_named"], "the languages button")
    find(lambda n: n["role"] == "popup menu" and n["name"] == texts["languages"], "the languages popover")
    items = [(n["name"], n["checked"]) for n in nodes if n["role"] in ("menu item", "check menu item")]
    if items != texts["packs"]:
        failures.append("the languages: %r" % items)


def read_scene(preview, scene, language, check, failures):
    # Language packs of its own, whatever is installed: the list reads their names alone.
    packs = tempfile.TemporaryDirectory()
    for name in ("deu", "eng", "ita", "osd"):
        open(os.path.join(packs.name, name + ".traineddata"), "wb").close()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                       TESSDATA_PREFIX=packs.name)
    window = subprocess.Popen([preview, scene, language, "light", "--serve"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, env=environment, text=True)
    try:
        if window.stdout.readline().strip() != "ready":
            failures.append(scene + ": the preview never got ready")
            return
        app = find_application(window.pid)
        if app is None:
            failures.append(scene + ": the window is not on the accessibility bus")
            return
        check(read_tree(app), EXPECTED[language], failures)
    finally:
        window.stdin.close()
        window.wait(timeout=120)
        packs.cleanup()


def main():
    preview, language = sys.argv[1], sys.argv[2]
    bus = start_bus()
    if bus is None:
        print("the accessibility bus did not start")
        return SKIP
    failures = []
    try:
        read_scene(preview, "mixed", language, check_queue, failures)
        read_scene(preview, "quality", language, check_popover, failures)
        read_scene(preview, "recognition", language, check_languages, failures)
    finally:
        bus.terminate()
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
