"""Scripted events (事件) and the lists that run them (事件列表).

Event kinds: 0 select, 1 dialogue, 2 move, 3 special effect, 4 set variable, 5 spawn units,
6 remove units. An event's id is its list id x 100 + its place in the list (from 1).
"""

# Every event list in key order: id -> kinds of its events in order.
LIST_KINDS = {
    101: "0 2 0 1 1 0 1 1 0 1 0 1 2 6 4 5 0 2 0 1",
    201: "0 1 1 1 0 1 0 1 1 2 6 4 5 0 2",
    301: "4 5 0 2 0 1 1 0 1 4 5 0 2 0 1",
    401: "4 5 0 2 1 1 0 1 1 0 1 0 1",
    402: "0 1 0 1 0 1 1",
    501: "0 1",
    502: "0 1",
    601: "4 5 0 2 0 1 1 0 1",
    602: "4 5 0 2 0 1 1 0 1 1 1 2 6",
    701: "0 1 1",
    702: "4 5 0 2 1 0 1 1 1 0 1 1 4 5",
    801: "0 1 1",
    802: "0 1",
    901: "0 1 1",
    1001: "4 5 0 2 1 1 0 1 1 4 5",
}

# Events that follow the id rule for lists 1401, 1402, 1501 and 1502, which no list row names.
UNLISTED_LISTS = {1401: 12, 1402: 7, 1501: 2, 1502: 2}

# Order of the event rows: lists 101 to 301, the unlisted events, then lists 401 to 1001.
EVENT_ORDER = [101, 201, 301, 1401, 1402, 1501, 1502, 401, 402, 501, 502, 601, 602, 701, 702, 801,
               802, 901, 1001]

# List 101, the opening scene, in full: (ID, 事件, 参数, 等待时间).
LIST_101 = [
    (10101, 0, "3;20123;1;50;200", 300),
    (10102, 2, "0;50;0", 2000),
    (10103, 0, "0;0;0;-100;100", 500),
    (10104, 1, "Oh Troll, what did you do to my brothers", 5000),
    (10105, 1, "Why they are following you against us?", 5000),
    (10106, 0, "3;20123;1;0;108", 500),
    (10107, 1, "What can you do if I tell you , my little cutie?", 5000),
    (10108, 1, "You are way off. Lol.", 5000),
    (10109, 0, "0;0;0;-100;100", 500),
    (10110, 1, "Well, let’s see.", 5000),
    (10111, 0, "3;20123;1;0;108", 500),
    (10112, 1, "Relax, little cutie, come to catch me", 5000),
    (10113, 2, "0;120;0", 2000),
    (10114, 6, "0", 100),
    (10115, 4, "A;1", 100),
    (10116, 5, "A;1", 2000),
    (10117, 0, "3;20121,101,102;0;50;200", 100),
    (10118, 2, "1;-60;0", 2500),
    (10119, 0, "3;20121;1;0;100", 100),
    (10120, 1, "Come on,baby", 5000),
]

# Cells of the other lists that the designers fixed; the authored rows below must agree with them.
STATED_PARAMS = {
    50101: "0;0;1;-108;108",
    60207: " Tell me what happened",
    70211: "Are you blind? ",
}
# The variable that each list's set-variable / spawn-units pairs carry, pair by pair.
VARIABLE_PAIRS = {
    101: ["A;1"], 201: ["A;1"], 301: ["A;1", "A;2"], 401: ["A;1"], 601: ["A;1"], 602: ["A;2"],
    702: ["A;1", "A;2"], 1001: ["A;1", "A;2"], 1401: ["A;1"],
}

# The pools the designers' rows draw from, and their wait times by kind.
SELECT_POOL = [
    "3;20123;1;50;200", "0;0;0;-100;100", "3;20123;1;0;108", "3;20121,101,102;0;50;200",
    "3;20121;1;0;100", "3;101,102;0;0;150", "3;102;0;100;150", "3;102;1;0;50", "3;102;1;50;90",
    "3;102;0;100;200", "3;20123;1;50;108", "3;20123;0;50;250", "0;0;1;-108;108", "3;122;1;100;150",
    "3;122;1;0;108", "3;101;1;50;150", "3;101;1;0;100", "3;20103;1;50;150", "3;20103;1;0;100",
    "3;20122;0;100;150",
]
MOVE_POOL = ["0;50;0", "0;120;0", "0;60;0", "1;-60;0", "1;100;0", "1;-70;0"]
WAITS = {0: {500, 100, 200, 300}, 1: {5000, 2000}, 2: {2500, 2000, 100}, 4: {100, 0},
         5: {100, 200, 2000}, 6: {100}}
KIND_TOTALS = {0: 49, 1: 66, 2: 13, 3: 0, 4: 12, 5: 12, 6: 3}
SELECTS_WAITING_500 = 41
DIALOGUES_WAITING_2000 = 1

# ---------------------------------------------------------------------------------------------
# THE AUTHORED EVENTS. The designers gave the opening scene (list 101) in full; for every other
# event they fixed its id and kind, the pools of values above and the few cells in
# STATED_PARAMS and VARIABLE_PAIRS. The parameters and wait times below are the game's own, each
# a valid event of its kind drawn from those pools (the dialogue lines are ours), and every list
# they make plays through in its stage.
# (ID, 事件, 参数, 等待时间)
# ---------------------------------------------------------------------------------------------
AUTHORED_EVENTS = [
    (20101, 0, "3;101,102;0;0;150", 500),
    (20102, 1, "Hey! Who let that flying thing in here?", 5000),
    (20103, 1, "Stay back, we guard this road for the trolls.", 5000),
    (20104, 1, "Run and tell the others!", 5000),
    (20105, 0, "0;0;0;-100;100", 500),
    (20106, 1, "They don’t know me any more… the troll has bewitched them.", 5000),
    (20107, 0, "3;101;1;50;150", 500),
    (20108, 1, "Nobody passes without paying the toll.", 5000),
    (20109, 1, "Pay up, or turn around!", 5000),
    (20110, 2, "1;100;0", 2000),
    (20111, 6, "0", 100),
    (20112, 4, "A;1", 100),
    (20113, 5, "A;1", 200),
    (20114, 0, "0;0;1;-108;108", 200),
    (20115, 2, "0;60;0", 2000),

    (30101, 4, "A;1", 100),
    (30102, 5, "A;1", 2000),
    (30103, 0, "3;102;0;100;150", 500),
    (30104, 2, "1;-70;0", 2500),
    (30105, 0, "3;102;1;0;50", 500),
    (30106, 1, "Archers, ready! Aim for the wings!", 5000),
    (30107, 1, "Shoot it down before it reaches the cave!", 5000),
    (30108, 0, "0;0;0;-100;100", 500),
    (30109, 1, "Too slow, my friends. Much too slow.", 5000),
    (30110, 4, "A;2", 0),
    (30111, 5, "A;2", 100),
    (30112, 0, "3;102;1;50;90", 300),
    (30113, 2, "1;-60;0", 2500),
    (30114, 0, "0;0;0;-100;100", 500),
    (30115, 1, "More of them are coming down the hills.", 5000),

    (140101, 0, "3;122;1;100;150", 500),
    (140102, 1, "What is that noise in the sky?", 5000),
    (140103, 1, "Javelins! Throw your javelins, all of you!", 5000),
    (140104, 0, "0;0;0;-100;100", 500),
    (140105, 1, "Missed me! Try again.", 5000),
    (140106, 0, "3;122;1;0;108", 500),
    (140107, 1, "The master will not be pleased.", 5000),
    (140108, 1, "Call the others, quickly!", 5000),
    (140109, 0, "0;0;0;-100;100", 500),
    (140110, 1, "Let them come.", 5000),
    (140111, 4, "A;1", 100),
    (140112, 5, "A;1", 100),
    (140201, 0, "3;20122;0;100;150", 200),
    (140202, 1, "You will not leave this valley alive.", 5000),
    (140203, 0, "0;0;0;-100;100", 500),
    (140204, 1, "I have heard that one before.", 5000),
    (140205, 0, "3;20122;0;100;150", 500),
    (140206, 1, "Crush it! Crush the little machine!", 5000),
    (140207, 1, "And bring me its pilot in one piece.", 5000),
    (150101, 0, "3;20103;1;50;150", 500),
    (150102, 1, "Halt! The bridge is closed.", 5000),
    (150201, 0, "3;20103;1;0;100", 500),
    (150202, 1, "Nobody crosses while I stand here.", 5000),

    (40101, 4, "A;1", 100),
    (40102, 5, "A;1", 2000),
    (40103, 0, "3;20121;1;0;100", 500),
    (40104, 2, "1;-70;0", 2500),
    (40105, 1, "Is that the little flier everyone talks about?", 5000),
    (40106, 1, "It does not look so dangerous to me.", 5000),
    (40107, 0, "0;0;0;-100;100", 500),
    (40108, 1, "Big words from a troll who hides behind his friends.", 5000),
    (40109, 1, "Come out and say that again.", 5000),
    (40110, 0, "3;20121;1;0;100", 500),
    (40111, 1, "Warriors, show it what trolls are made of!", 5000),
    (40112, 0, "0;0;0;-100;100", 500),
    (40113, 1, "Here we go again.", 5000),
    (40201, 0, "3;20121;1;0;100", 500),
    (40202, 1, "Enough! I will finish this myself.", 5000),
    (40203, 0, "0;0;0;-100;100", 500),
    (40204, 1, "Finally, the big one comes out to play.", 5000),
    (40205, 0, "3;20121;1;0;100", 500),
    (40206, 1, "You will regret coming to my land.", 5000),
    (40207, 1, "Now fight me!", 2000),

    (50101, 0, "0;0;1;-108;108", 500),
    (50102, 1, "Something is waiting for us behind that hill.", 5000),
    (50201, 0, "3;101;1;0;100", 500),
    (50202, 1, "Free at last! Thank you, sky rider!", 5000),

    (60101, 4, "A;1", 100),
    (60102, 5, "A;1", 200),
    (60103, 0, "3;101;1;50;150", 500),
    (60104, 2, "0;60;0", 2000),
    (60105, 0, "3;101;1;50;150", 500),
    (60106, 1, "The ogres took our village!", 5000),
    (60107, 1, "They are stronger than anything we have ever seen.", 5000),
    (60108, 0, "0;0;0;-100;100", 500),
    (60109, 1, "Strong, yes. But can they fly?", 5000),
    (60201, 4, "A;2", 100),
    (60202, 5, "A;2", 100),
    (60203, 0, "3;102;0;100;200", 100),
    (60204, 2, "1;100;0", 2500),
    (60205, 0, "0;0;0;-100;100", 500),
    (60206, 1, "Easy now, nobody is going to hurt you.", 5000),
    (60207, 1, " Tell me what happened", 5000),
    (60208, 0, "3;102;0;100;200", 500),
    (60209, 1, "The ogre wizard came at night…", 5000),
    (60210, 1, "He put a spell on our chief.", 5000),
    (60211, 1, "Follow us, we will show you the way.", 5000),
    (60212, 2, "1;100;0", 2500),
    (60213, 6, "0", 100),

    (70101, 0, "3;20123;1;50;108", 500),
    (70102, 1, "So you are the one who broke my bridge.", 5000),
    (70103, 1, "Today it ends, little flier.", 5000),
    (70201, 4, "A;1", 0),
    (70202, 5, "A;1", 100),
    (70203, 0, "3;20123;0;50;250", 500),
    (70204, 2, "1;-60;0", 100),
    (70205, 1, "Stop right there!", 5000),
    (70206, 0, "0;0;0;-100;100", 500),
    (70207, 1, "You again? Don’t you ever sleep?", 5000),
    (70208, 1, "I see only one troll in front of me.", 5000),
    (70209, 1, "Look behind you, then.", 5000),
    (70210, 0, "3;20123;0;50;250", 500),
    (70211, 1, "Are you blind? ", 5000),
    (70212, 1, "We have you surrounded!", 5000),
    (70213, 4, "A;2", 100),
    (70214, 5, "A;2", 2000),

    (80101, 0, "3;20103;1;50;150", 500),
    (80102, 1, "No one has ever passed my gate.", 5000),
    (80103, 1, "Turn back while you still can.", 5000),
    (80201, 0, "3;122;1;100;150", 100),
    (80202, 1, "Help! Somebody help us!", 5000),

    (90101, 0, "3;20122;0;100;150", 500),
    (90102, 1, "The mountain belongs to the trolls.", 5000),
    (90103, 1, "Leave now, or be buried with it.", 5000),

    (100101, 4, "A;1", 100),
    (100102, 5, "A;1", 2000),
    (100103, 0, "3;101,102;0;0;150", 500),
    (100104, 2, "0;50;0", 2000),
    (100105, 1, "This is the last gate of the troll king.", 5000),
    (100106, 1, "Together we can take it!", 5000),
    (100107, 0, "0;0;0;-100;100", 500),
    (100108, 1, "Stay close to me, brothers.", 5000),
    (100109, 1, "Here they come!", 5000),
    (100110, 4, "A;2", 100),
    (100111, 5, "A;2", 200),
]
# ---------------------------------------------------------------------------------------------
# End of the authored events.
# ---------------------------------------------------------------------------------------------


def event_ids(list_id, count):
    return [list_id * 100 + place for place in range(1, count + 1)]


def event_list_rows():
    return [(list_id, ";".join(str(e) for e in event_ids(list_id, len(kinds.split()))))
            for list_id, kinds in LIST_KINDS.items()]


def expected_kinds():
    """Event id -> kind, for every event of the table, in table order."""
    kinds = {}
    for list_id in EVENT_ORDER:
        if list_id in LIST_KINDS:
            list_kinds = [int(k) for k in LIST_KINDS[list_id].split()]
        else:  # the unlisted lists: four or three selects, each followed by its lines
            list_kinds = {1401: [0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 4, 5], 1402: [0, 1, 0, 1, 0, 1, 1],
                          1501: [0, 1], 1502: [0, 1]}[list_id]
            assert len(list_kinds) == UNLISTED_LISTS[list_id]
        for event_id, kind in zip(event_ids(list_id, len(list_kinds)), list_kinds):
            kinds[event_id] = kind
    return kinds


def event_rows():
    by_id = {row[0]: row for row in LIST_101 + AUTHORED_EVENTS}
    assert len(by_id) == len(LIST_101) + len(AUTHORED_EVENTS), "an event id is given twice"
    kinds = expected_kinds()
    assert set(by_id) == set(kinds), "events without a row or rows without an event"
    rows = [by_id[event_id] for event_id in kinds]
    check_events(rows, kinds)
    return rows


def check_events(rows, kinds):
    for event_id, kind, params, wait in rows:
        assert kind == kinds[event_id], f"event {event_id} has kind {kind}, its list says {kinds[event_id]}"
        assert wait in WAITS[kind], f"event {event_id}: wait {wait} is not a wait of kind {kind}"
        assert params, f"event {event_id} has an empty cell"
        if kind == 0:
            assert params in SELECT_POOL, f"event {event_id}: unknown select {params!r}"
        elif kind == 2:
            assert params in MOVE_POOL, f"event {event_id}: unknown move {params!r}"
        elif kind == 6:
            assert params == "0" and wait == 100, f"event {event_id}: remove units is '0' with 100"
    for event_id, params in STATED_PARAMS.items():
        assert next(r[2] for r in rows if r[0] == event_id) == params, f"event {event_id}"
    check_variable_pairs(rows)
    totals = {kind: sum(1 for r in rows if r[1] == kind) for kind in KIND_TOTALS}
    assert totals == KIND_TOTALS, totals
    assert sum(1 for r in rows if r[1] == 0 and r[3] == 500) == SELECTS_WAITING_500
    assert sum(1 for r in rows if r[1] == 1 and r[3] == 2000) == DIALOGUES_WAITING_2000
    used = {r[2] for r in rows}
    assert set(SELECT_POOL) <= used and set(MOVE_POOL) <= used, "a pooled value is never used"


def check_variable_pairs(rows):
    """A set variable is followed at once by a spawn units with the same cell, as each list says."""
    for list_id, cells in VARIABLE_PAIRS.items():
        in_list = [r for r in rows if r[0] // 100 == list_id]
        pairs = [(a, b) for a, b in zip(in_list, in_list[1:]) if a[1] == 4]
        assert [b[1] for _, b in pairs] == [5] * len(pairs), f"list {list_id}: set variable without spawn"
        assert [a[2] for a, _ in pairs] == cells and [b[2] for _, b in pairs] == cells, f"list {list_id}"
    listed = {list_id for list_id in VARIABLE_PAIRS}
    assert all(r[0] // 100 in listed for r in rows if r[1] in (4, 5)), "a variable in an unexpected list"
