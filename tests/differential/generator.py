"""Random, deterministic Orvel scripts for differential runs.

generate(seed) returns the text of one script. The same seed always gives the same
text (only Python's own random.Random is used, seeded with an integer).

The scripts exercise the evaluator: plain variables, links made by upvar, global and
::name, arrays with computed keys, dictionaries, procedures (defaults, args,
recursion, return values), catch around failing commands, eval, nested command
substitution, loops with break and continue, and the list and string commands, with
`puts` of intermediate values so that a difference shows in the output.

The generator tracks what each variable holds (an integer, a word, a list of words,
an array, a dictionary) so that nearly every command it writes succeeds; the
commands that must fail are written inside `catch`, in a proportion set by
`error_rate`. A proportion `abort_rate` of the scripts ends early on purpose with an
uncaught error, a wrong argument count (code stop), `exit` or `return`.

Every script is bounded: loops run at most a few times, recursion is bounded (a few
thousand levels at most, or a runaway recursion inside catch that stops at the
interpreter's depth limit), values that are stored are cut to a bounded size. Nothing
reads the time, random numbers, the environment, files, processes or the keyboard,
and `autoexec off` comes first, so that no unknown command reaches the system shell.
The text avoids what the script preprocessor would rewrite (macro names, '#' after
the start of a line, radix literals such as 0x1, block comments, backslashes), so
that the evaluator sees what the generator meant.
"""

import random
import re

WORDS = [
    "alpha", "beta", "gamma", "delta", "red", "green", "blue", "one", "two", "sun",
    "moon", "apple", "pear", "kiwi", "foo", "bar", "baz", "qux", "x", "y", "z",
    "a", "b", "k1", "k2", "key", "val", "q7", "m3", "abc", "xyz", "Lima", "ECHO",
]
SPACED = ["{x y}", "{hello world}", "{a b c}", "{ lead}", "{p  q}"]
SMALL_INTS = list(range(-3, 13))
BIG_INTS = ["100", "255", "1000", "-17", "65536", "2147483647", "-2147483648",
            "4294967296", "9223372036854775807", "-9223372036854775808"]
KEY_WORDS = ["x", "y", "k1", "k2", "red", "blue", "one", "two", "apple", "zz", "7", "12", "-1"]

# Text the preprocessor or radix-literal pass would change, or a '#' comment opener.
_FORBIDDEN = re.compile(r"True|False|__LINE__|/\*|\\|[0&][xXhHbBoO]|#")

INT, WORD, TEXT, LIST, ILIST, ARRAY, DICTVAR, DICTTEXT = (
    "int", "word", "text", "list", "ilist", "array", "dictvar", "dicttext")


class Info:
    """What the generator knows about one variable."""

    def __init__(self, kind, keys=None, vt=WORD):
        self.kind = kind
        self.keys = set(keys or ())   # arrays and dictionaries: keys known to exist
        self.vt = vt                  # arrays: INT or WORD values


class Scope:
    """The variables visible in one block of one frame.

    A child scope sees its parent's variables; what it creates is forgotten when
    the block ends, because the block may not run. Knowledge stays conservative:
    keys learnt in a block stay in that block (own), keys removed anywhere are
    forgotten everywhere (forget_key). Variables keep their kind for good, and lists
    are never empty."""

    def __init__(self, parent=None, in_proc=False, level=0):
        self.parent = parent
        self.vars = {}
        self.readonly = set()
        self.in_loop = False
        self.no_continue = False
        self.in_proc = in_proc if parent is None else parent.in_proc
        self.level = level if parent is None else parent.level

    def child(self, loop=None):
        c = Scope(self)
        c.in_loop = self.in_loop if loop is None else loop
        c.no_continue = self.no_continue if loop is None else False
        return c

    def lookup(self, name):
        s = self
        while s is not None:
            if name in s.vars:
                return s.vars[name]
            s = s.parent
        return None

    def all_vars(self):
        seen = {}
        chain = []
        s = self
        while s is not None:
            chain.append(s)
            s = s.parent
        for s in reversed(chain):
            seen.update(s.vars)
        return seen

    def is_readonly(self, name):
        s = self
        while s is not None:
            if name in s.readonly:
                return True
            s = s.parent
        return False

    def own(self, name):
        """The Info of name for changes made in this block (copied from an outer block
        first, so that knowledge gained here does not leak out of it)."""
        if name not in self.vars:
            info = self.lookup(name)
            self.vars[name] = Info(info.kind, info.keys, info.vt)
        return self.vars[name]

    def forget_key(self, name, key):
        """A key removed here is gone for every enclosing block too."""
        s = self
        while s is not None:
            if name in s.vars:
                s.vars[name].keys.discard(key)
            s = s.parent
        return key

    def names(self, *kinds, writable=False):
        out = [n for n, i in self.all_vars().items() if i.kind in kinds]
        if writable:
            out = [n for n in out if not self.is_readonly(n)]
        return sorted(out)


class Proc:
    def __init__(self, name, params, ret, level, kind="random"):
        self.name = name
        self.params = params      # list of (name, type, default or None); "args" last
        self.ret = ret            # INT, WORD, TEXT or LIST
        self.level = level
        self.kind = kind


class Generator:
    def __init__(self, seed, error_rate=0.12, abort_rate=0.12):
        self.seed = seed
        self.r = random.Random(seed)
        self.error_rate = error_rate
        self.abort_rate = abort_rate
        self.counter = 0
        self.tags = 0
        self.procs = []
        self.globals = {}         # prelude globals that procedures may reach
        self.snippet = False      # whether the prelude defines the script text $snip

    # ---- small helpers ----

    def chance(self, p):
        return self.r.random() < p

    def pick(self, seq):
        return self.r.choice(seq)

    def fresh(self, prefix):
        self.counter += 1
        return "%s%d" % (prefix, self.counter)

    def tag(self):
        self.tags += 1
        return "t%d" % self.tags

    @staticmethod
    def embed(e):
        """The expression e written so that it can stand inside a double-quoted word."""
        if e.startswith('"') or e.startswith("{"):
            return "[K %s]" % e
        return e

    def lit_int(self, big=False):
        if big and self.chance(0.3):
            return self.pick(BIG_INTS)
        return str(self.pick(SMALL_INTS))

    # ---- expressions ----
    # Each returns the text of one word. `stored` asks for a value that may be kept in
    # a variable: integers then stay small so that repeated updates never leave the
    # plain integer range.

    def int_expr(self, sc, depth=0, stored=False):
        r = self.r.random()
        ints = sc.names(INT)
        if depth >= 3 or r < 0.2:
            if ints and self.chance(0.6):
                return "$" + self.pick(ints)
            return self.lit_int(big=not stored)
        if r < 0.55:
            op = self.pick(["+", "-", "+", "-", "*", "/", "%"] if not stored else ["+", "-", "+", "%", "/"])
            a = self.int_expr(sc, depth + 1, stored)
            if op in ("/", "%"):
                b = str(self.pick([2, 3, 5, 7, -3]))
            elif op == "*" and stored:
                b = str(self.pick([2, 3, -1]))
            else:
                b = self.int_expr(sc, depth + 1, stored)
            if stored and op in ("+", "-", "*"):
                # keep stored values small: (a op b) mod 1000
                return "[%% [%s %s %s] 1000]" % (op, a, b)
            return "[%s %s %s]" % (op, a, b)
        choices = []
        lists = sc.names(LIST, ILIST)
        if lists:
            choices.append(lambda: "[llength $%s]" % self.pick(lists))
        ilists = sc.names(ILIST)
        if ilists:
            choices.append(lambda: "[lindex $%s 0]" % self.pick(ilists))
            choices.append(lambda: "[lindex $%s end]" % self.pick(ilists))
        words = sc.names(WORD, TEXT)
        if words:
            choices.append(lambda: "[string length $%s]" % self.pick(words))
        arrays = [n for n in sc.names(ARRAY) if sc.lookup(n).keys]
        if arrays:
            choices.append(lambda: "[array size %s]" % self.pick(arrays))
        iarrays = [n for n in arrays if sc.lookup(n).vt == INT]
        if iarrays:
            def elem():
                a = self.pick(iarrays)
                return "$%s(%s)" % (a, self.pick(sorted(sc.lookup(a).keys)))
            choices.append(elem)
        dicts = sc.names(DICTVAR, DICTTEXT)
        if dicts:
            choices.append(lambda: "[dict size $%s]" % self.pick(dicts))
        procs = [p for p in self.procs if p.ret == INT and self.callable_from(p, sc)]
        if procs and depth < 2:
            choices.append(lambda: self.call_expr(self.pick(procs), sc, depth + 1))
        if ints:
            choices.append(lambda: "[set %s]" % self.pick(ints))
            choices.append(lambda: "${%s}" % self.pick(ints))
        if depth < 2:
            choices.append(lambda: "[string length %s]" % self.word_expr(sc, depth + 1))
            choices.append(lambda: "[llength %s]" % self.list_expr(sc, depth + 1))
        if not choices:
            return self.lit_int(big=not stored)
        return self.pick(choices)()

    def word_expr(self, sc, depth=0):
        """A non-empty text, nearly always a single word."""
        r = self.r.random()
        words = sc.names(WORD)
        if depth >= 3 or r < 0.3:
            if words and self.chance(0.55):
                return "$" + self.pick(words)
            return self.pick(WORDS)
        choices = [
            lambda: self.int_expr(sc, depth + 1),
            lambda: "[string toupper %s]" % self.word_expr(sc, depth + 1),
            lambda: "[string reverse %s]" % self.word_expr(sc, depth + 1),
            lambda: '"%s-%s"' % (self.word_piece(sc), self.word_piece(sc)),
            lambda: "%s%s" % (self.word_piece(sc, braced=True), self.word_piece(sc)),
        ]
        if words:
            choices.append(lambda: "${%s}x" % self.pick(words))
            choices.append(lambda: "[set %s]" % self.pick(words))
        lists = sc.names(LIST, ILIST)
        if lists:
            choices.append(lambda: "[lindex $%s 0]" % self.pick(lists))
            choices.append(lambda: "[lindex $%s end]" % self.pick(lists))
            choices.append(lambda: "[join $%s -]" % self.pick(lists))
        arrays = [n for n in sc.names(ARRAY) if sc.lookup(n).keys]
        if arrays:
            def elem():
                a = self.pick(arrays)
                return "$%s(%s)" % (a, self.key_for_read(sc, a))
            choices.append(elem)
        procs = [p for p in self.procs if p.ret in (WORD, INT) and self.callable_from(p, sc)]
        if procs and depth < 2:
            choices.append(lambda: self.call_expr(self.pick(procs), sc, depth + 1))
        return self.pick(choices)()

    def word_piece(self, sc, braced=False):
        """A literal word or a variable reference, to be joined with other text; with
        `braced` a reference is written ${name} so that a following letter does not
        extend the name."""
        words = sc.names(WORD, INT)
        if words and self.chance(0.6):
            n = self.pick(words)
            return "${%s}" % n if braced or self.chance(0.3) else "$" + n
        return self.pick(WORDS)

    def text_expr(self, sc, depth=0):
        """Any text: may hold blanks, braces or be empty."""
        r = self.r.random()
        if depth >= 3 or r < 0.25:
            return self.pick([self.word_expr(sc, depth + 1), self.pick(SPACED), '""', "{}",
                              '"%s %s"' % (self.word_piece(sc), self.word_piece(sc))])
        choices = [
            lambda: self.word_expr(sc, depth + 1),
            lambda: self.list_expr(sc, depth + 1, loose=True),
            lambda: '"[%s] and %s"' % (self.inline_cmd(sc, depth + 1), self.word_piece(sc)),
            lambda: "[concat %s %s]" % (self.text_expr(sc, depth + 1), self.text_expr(sc, depth + 1)),
            lambda: "[string range %s %d %d]" % (self.word_expr(sc, depth + 1), self.r.randint(0, 2), self.r.randint(0, 6)),
            lambda: "[string index %s 0]" % self.word_expr(sc, depth + 1),
        ]
        lists = sc.names(LIST, ILIST)
        if lists:
            choices.append(lambda: "[lindex $%s %d]" % (self.pick(lists), self.r.randint(-1, 6)))
            choices.append(lambda: "[join $%s %s]" % (self.pick(lists), self.pick([",", "{ }", "::", '""', "-+-"])))
        texts = sc.names(TEXT)
        if texts:
            choices.append(lambda: "$" + self.pick(texts))
        arrays = [n for n in sc.names(ARRAY) if sc.lookup(n).keys]
        if arrays:
            choices.append(lambda: "[array get %s]" % self.pick(arrays))
            choices.append(lambda: "[array names %s]" % self.pick(arrays))
        dicts = sc.names(DICTVAR, DICTTEXT)
        if dicts:
            choices.append(lambda: "$" + self.pick(dicts))
            choices.append(lambda: "[dict keys $%s]" % self.pick(dicts))
        kdicts = [n for n in dicts if sc.lookup(n).keys]
        if kdicts:
            def dget():
                d = self.pick(kdicts)
                return "[dict get $%s %s]" % (d, self.pick(sorted(sc.lookup(d).keys)))
            choices.append(dget)
        procs = [p for p in self.procs if self.callable_from(p, sc)]
        if procs and depth < 2:
            choices.append(lambda: self.call_expr(self.pick(procs), sc, depth + 1))
        return self.pick(choices)()

    def inline_cmd(self, sc, depth):
        """The inside of a bracketed command that yields a value."""
        e = self.pick([self.int_expr, self.word_expr])(sc, depth)
        if e.startswith("[") and e.endswith("]") and e.count("[") == 1:
            return e[1:-1]
        return "set _ %s" % e if self.chance(0.3) else "K %s" % e

    def list_expr(self, sc, depth=0, loose=False, ints=False):
        """A non-empty list; of words only unless `loose`, of integers if `ints`."""
        r = self.r.random()
        name_kinds = (ILIST,) if ints else (LIST, ILIST)
        lists = sc.names(*name_kinds)
        if depth >= 3 or r < 0.35:
            if lists and self.chance(0.5):
                return "$" + self.pick(lists)
            n = self.r.randint(1, 5)
            if ints:
                return "{%s}" % " ".join(self.lit_int() for _ in range(n))
            elems = [self.pick(WORDS) for _ in range(n)]
            if loose and self.chance(0.5):
                elems.insert(self.r.randint(0, len(elems)), self.pick(SPACED))
            return "{%s}" % " ".join(elems)
        if ints:
            choices = [
                lambda: "[list %s]" % " ".join(self.int_expr(sc, depth + 1, stored=True) for _ in range(self.r.randint(1, 4))),
                lambda: "[lsort -integer %s]" % self.list_expr(sc, depth + 1, ints=True),
                lambda: "[lreverse %s]" % self.list_expr(sc, depth + 1, ints=True),
                lambda: "[list {*}%s %s]" % (self.list_expr(sc, depth + 1, ints=True), self.int_expr(sc, depth + 1, stored=True)),
            ]
            return self.pick(choices)()
        choices = [
            lambda: "[list %s]" % " ".join(self.sword(sc, depth + 1) for _ in range(self.r.randint(1, 4))),
            lambda: "[lsort %s]" % self.list_expr(sc, depth + 1, loose),
            lambda: "[lreverse %s]" % self.list_expr(sc, depth + 1, loose),
            # (a loose list may start with an empty element: its first one alone is no list)
            lambda: "[lrange %s 0 %s]" % (self.list_expr(sc, depth + 1), self.pick(["0", "end"])),
            lambda: "[list {*}%s %s]" % (self.list_expr(sc, depth + 1, loose), self.sword(sc, depth + 1)),
            lambda: "[split %s-%s -]" % (self.pick(WORDS), self.pick(WORDS)),
            lambda: "[lreplace %s 0 0 %s]" % (self.list_expr(sc, depth + 1, loose), self.sword(sc, depth + 1)),
            lambda: "[concat %s %s]" % (self.list_expr(sc, depth + 1, loose), self.list_expr(sc, depth + 1, loose)),
        ]
        arrays = [n for n in sc.names(ARRAY) if sc.lookup(n).keys]
        if arrays:
            choices.append(lambda: "[array names %s]" % self.pick(arrays))
        dicts = [n for n in sc.names(DICTVAR, DICTTEXT) if sc.lookup(n).keys]
        if dicts:
            choices.append(lambda: "[dict keys $%s]" % self.pick(dicts))
        if loose:
            choices.append(lambda: "[list %s %s]" % (self.stext(sc, depth + 1), self.sword(sc, depth + 1)))
        procs = [p for p in self.procs if p.ret == LIST and self.callable_from(p, sc)]
        if procs and depth < 2:
            choices.append(lambda: self.call_expr(self.pick(procs), sc, depth + 1))
        return self.pick(choices)()

    # Values that are stored are cut to a bounded size, so that no sequence of
    # statements (a list appended to itself in a loop, say) can make them grow
    # without limit. Literals need no cut.

    @staticmethod
    def _bounded(e, fmt):
        return fmt % e if ("$" in e or "[" in e) else e

    def sword(self, sc, depth=0):
        return self._bounded(self.word_expr(sc, depth), "[string range %s 0 23]")

    def stext(self, sc, depth=0):
        return self._bounded(self.text_expr(sc, depth), "[string range %s 0 31]")

    def slist(self, sc, depth=0, ints=False, loose=False):
        return self._bounded(self.list_expr(sc, depth, loose=loose, ints=ints), "[lreplace %s 6 9999]")

    def key_expr(self, sc, depth=1):
        """A non-empty array key without blanks, possibly computed."""
        ints = sc.names(INT)
        words = sc.names(WORD)
        choices = [lambda: self.pick(KEY_WORDS)]
        if ints:
            choices.append(lambda: "$" + self.pick(ints))
            choices.append(lambda: "x,[+ $%s 1]" % self.pick(ints))
            choices.append(lambda: "$%s,$%s" % (self.pick(ints), self.pick(ints)))
        if words:
            choices.append(lambda: "$" + self.pick(words))
            choices.append(lambda: "[string index $%s 0]" % self.pick(words))
        choices.append(lambda: "k,%s" % self.int_expr(sc, depth + 1))
        return self.pick(choices)()

    def key_for_read(self, sc, arr):
        keys = sorted(sc.lookup(arr).keys)
        return self.pick(keys)

    def cond(self, sc, depth=0):
        """A condition script in command mode (prefix commands)."""
        r = self.r.random()
        if depth < 1 and r < 0.15:
            op = self.pick(["&&", "||"])
            return "%s [%s] [%s]" % (op, self.cond(sc, depth + 1), self.cond(sc, depth + 1))
        if depth < 1 and r < 0.2:
            return "! [%s]" % self.cond(sc, depth + 1)
        if r < 0.6:
            op = self.pick(["<", "<=", ">", ">=", "==", "!="])
            return "%s %s %s" % (op, self.int_expr(sc, 2), self.int_expr(sc, 2))
        if r < 0.72:
            return "%s %s %s" % (self.pick(["eq", "ne"]), self.word_expr(sc, 2), self.word_expr(sc, 2))
        if r < 0.8:
            names = sorted(sc.all_vars()) + ["nosuch%d" % self.r.randint(1, 3)]
            return "info exists %s" % self.pick(names)
        if r < 0.88:
            return "in %s %s" % (self.list_expr(sc, 2), self.word_expr(sc, 2))
        ints = sc.names(INT)
        if ints and r < 0.94:
            return "$" + self.pick(ints)
        return "[%s %s %s]" % (self.pick(["==", "<", ">"]), self.int_expr(sc, 2), self.int_expr(sc, 2))

    # ---- procedures ----

    def callable_from(self, p, sc):
        """Procedures defined earlier may be called; inside a procedure only those of a
        lower level, so that calls never form an unbounded cycle. A procedure meant to
        fail is only called inside catch (st_call)."""
        if p.kind in ("fail", "break", "elemlink", "deep"):
            return False
        if not sc.in_proc:
            return True
        return p.level < sc.level

    def arg_for(self, ptype, sc, depth):
        if ptype == INT:
            return self.int_expr(sc, depth, stored=True)
        if ptype == WORD:
            return self.sword(sc, depth)
        if ptype == LIST:
            return self.slist(sc, depth)
        if ptype == "intname":
            return self.pick(sc.names(INT, writable=True))
        if ptype == "listname":
            return self.pick(sc.names(LIST, writable=True))
        if ptype == "wordarray":
            return self.pick([n for n in sc.names(ARRAY) if sc.lookup(n).vt == WORD])
        if ptype == "small":
            return str(self.r.randint(0, 8))
        if ptype == "newname":
            return self.fresh("u")
        return self.stext(sc, depth)

    def can_call(self, p, sc):
        for (_, ptype, _) in p.params:
            if ptype == "intname" and not sc.names(INT, writable=True):
                return False
            if ptype == "listname" and not sc.names(LIST, writable=True):
                return False
            if ptype == "wordarray" and not [n for n in sc.names(ARRAY) if sc.lookup(n).vt == WORD]:
                return False
        return True

    def call_words(self, p, sc, depth):
        words = [p.name]
        for (pname, ptype, default) in p.params:
            if pname == "args":
                for _ in range(self.r.randint(0, 3)):
                    words.append(self.arg_for(ptype, sc, depth))
                break
            if default is not None and self.chance(0.4):
                break
            words.append(self.arg_for(ptype, sc, depth))
        if self.chance(0.1):
            words[0] = "::" + words[0]
        return " ".join(words)

    def call_expr(self, p, sc, depth):
        if not self.can_call(p, sc):
            return self.lit_int()
        return "[%s]" % self.call_words(p, sc, depth)

    # Procedure templates: (name prefix, parameters, result type, kind, text). The
    # text is formatted with the procedure's name as {n} (and {m} for a partner).
    TEMPLATES = [
        ("bump", [("name", "intname", None), ("by", INT, "1")], INT, "upvar",
         "proc {n} {{name {{by 1}}}} {{\n  upvar 1 $name v\n  set v [% [+ $v $by] 1000]\n  return $v\n}}"),
        ("addto", [("name", "listname", None), ("args", WORD, None)], INT, "upvar",
         "proc {n} {{name args}} {{upvar $name l; foreach x $args {{lappend l $x}}; return [llength $l]}}"),
        ("setel", [("arr", "wordarray", None), ("key", WORD, None), ("val", WORD, None)], WORD, "upvar",
         "proc {n} {{arr key val}} {{\n  upvar 1 $arr a\n  set a($key) $val\n  return $a($key)\n}}"),
        ("mark", [("arr", "wordarray", None), ("key", "knownkey", None)], WORD, "elemlink",
         "proc {n} {{arr key}} {{upvar 1 [set arr]($key) e; append e !; return $e}}"),
        ("fact", [("n", "small", None)], INT, "rec",
         "proc {n} {{n}} {{\n  if {{<= $n 1}} {{return 1}}\n  return [* $n [{n} [- $n 1]]]\n}}"),
        ("fib", [("n", "small", None)], INT, "rec",
         "proc {n} {{n}} {{if {{< $n 2}} {{return $n}}; return [+ [{n} [- $n 1]] [{n} [- $n 2]]]}}"),
        ("acc", [("n", "small", None), ("name", "intname", None)], INT, "rec",
         "proc {n} {{n name}} {{\n  upvar 1 $name t\n  if {{<= $n 0}} {{return $t}}\n"
         "  set t [% [+ $t $n] 1000]\n  return [{n} [- $n 1] t]\n}}"),
        ("nest", [("n", "small", None)], LIST, "rec",
         "proc {n} {{n}} {{\n  if {{<= $n 0}} {{return end}}\n  return [list $n [{n} [- $n 1]]]\n}}"),
        ("even", [("n", "small", None)], INT, "rec",
         "proc {n} {{n}} {{if {{== $n 0}} {{return 1}}; return [{m} [- $n 1]]}}\n"
         "proc {m} {{n}} {{if {{== $n 0}} {{return 0}}; return [{n} [- $n 1]]}}"),
        ("chk", [("x", INT, None)], INT, "fail",
         "proc {n} {{x}} {{\n  if {{> $x 3}} {{error \"{n}: $x too big\"}}\n  return [* $x 2]\n}}"),
        ("deep", [("x", INT, None)], INT, "fail",
         "proc {n} {{x}} {{\n  foreach y {{1 2}} {{\n    if {{== $y 2}} {{set r [{n}_in $x]}}\n  }}\n  return $r\n}}\n"
         "proc {n}_in {{x}} {{if {{> $x 2}} {{return [nocmd $x]}}; return [+ $x 1]}}"),
        ("find", [("l", LIST, None), ("w", WORD, None)], WORD, "loopret",
         "proc {n} {{l w}} {{\n  set i 0\n  foreach e $l {{\n    if {{eq $e $w}} {{return \"at-$i\"}}\n"
         "    incr i\n  }}\n  return none\n}}"),
        ("setcaller", [("name", "newname", None), ("val", WORD, None)], WORD, "uplevel",
         "proc {n} {{name val}} {{uplevel 1 [list set $name $val]}}"),
        ("ctr", [], INT, "static",
         "proc {n} {{}} {{static n 0; incr n; return $n}}"),
        ("cat", [("sep", WORD, None), ("args", WORD, None)], TEXT, "args",
         "proc {n} {{sep args}} {{\n  set r {{}}\n  foreach a $args {{append r $a $sep}}\n  return $r\n}}"),
        ("down", [("n", "deep", None)], INT, "deep",
         "proc {n} {{n}} {{if {{<= $n 0}} {{return 0}}; return [+ 1 [{n} [- $n 1]]]}}"),
        ("runaway", [("x", INT, None)], INT, "deep",
         "proc {n} {{x}} {{return [{n} [+ $x 1]]}}"),
        ("brk", [], INT, "break",
         "proc {n} {{}} {{return -code break}}"),
        ("gsum", [("args", INT, None)], INT, "global",
         "proc {n} {{args}} {{\n  global gtotal\n  foreach v $args {{set gtotal [% [+ $gtotal $v] 1000]}}\n"
         "  return $::gtotal\n}}"),
    ]

    def define_templates(self):
        """A few procedures from TEMPLATES; returns their text."""
        out = []
        for (prefix, params, ret, kind, text) in self.r.sample(self.TEMPLATES, self.r.randint(2, 5)):
            n = self.fresh(prefix)
            m = self.fresh("odd") if prefix == "even" else None
            if kind == "global":
                out.append("set gtotal 0")
            self.procs.append(Proc(n, params, ret, 0, kind))
            out.append(text.format(n=n, m=m))
        return out

    def define_random_proc(self, level):
        name = self.fresh("p")
        sc = Scope(in_proc=True, level=level)
        params = []
        for _ in range(self.r.randint(0, 3)):
            pn = self.fresh("a")
            pt = self.pick([INT, INT, WORD, LIST])
            default = None
            # once one parameter has a default, the following ones have one too
            if (params and params[-1][2] is not None) or self.chance(0.25):
                default = self.pick(["1", "0", "7", "dflt", "{}", "{p q}"]) if pt != INT else self.pick(["1", "0", "7", "-2"])
                if pt == LIST:
                    default = self.pick(["{d e}", "one"])
                if pt == WORD and default in ("{}", "{p q}"):
                    default = "dflt"
            params.append((pn, pt, default))
        if self.chance(0.3):
            params.append(("args", WORD, None))
        for (pn, pt, _) in params:
            # args may be empty, so it is no list of this generator's kind
            sc.vars[pn] = Info(TEXT if pn == "args" else pt)
        ret = self.pick([INT, WORD, TEXT, LIST])
        body = []
        # reach globals of the prelude
        gnames = sorted(self.globals)
        if gnames and self.chance(0.6):
            chosen = self.r.sample(gnames, min(len(gnames), self.r.randint(1, 2)))
            form = self.r.random()
            for g in chosen:
                info = self.globals[g]
                if form < 0.5:
                    body.append("global %s" % g)
                    sc.vars[g] = Info(info.kind, info.keys, info.vt)
                elif form < 0.8:
                    local = self.fresh("lg")
                    body.append("upvar @0 %s %s" % (g, local))
                    sc.vars[local] = Info(info.kind, info.keys, info.vt)
                else:
                    body.append("upvar ::%s %s" % (g, g))
                    sc.vars[g] = Info(info.kind, info.keys, info.vt)
        n = self.r.randint(2, 7)
        for _ in range(n):
            body.extend(self.statement(sc, 1))
        body.append(self.return_stmt(sc, ret))
        pdecl = []
        for (pn, pt, default) in params:
            if default is None:
                pdecl.append(pn)
            else:
                pdecl.append("{%s %s}" % (pn, default))
        text = "proc %s {%s} {\n%s\n}" % (name, " ".join(pdecl), self.indent(body, 1))
        self.procs.append(Proc(name, params, ret, level))
        return text

    def return_stmt(self, sc, ret):
        if ret == INT:
            e = self.int_expr(sc, 1, stored=True)
        elif ret == WORD:
            e = self.sword(sc, 1)
        elif ret == LIST:
            e = self.slist(sc, 1)
        else:
            e = self.stext(sc, 1)
        form = self.r.random()
        if form < 0.75:
            return "return %s" % e
        if form < 0.9:
            return "set _r %s\nreturn $_r" % e
        return "return -code ok %s" % e

    # ---- statements ----

    def indent(self, lines, depth):
        pad = "  " * depth
        out = []
        for chunk in lines:
            for ln in chunk.split("\n"):
                out.append(pad + ln if ln else ln)
        return "\n".join(out)

    def block(self, sc, depth, count=None, extra_first=None):
        """A braced body: a child scope's statements, on one line or several."""
        if count is None:
            count = self.r.randint(1, 4 if depth < 2 else 2)
        lines = []
        if extra_first:
            lines.append(extra_first)
        for _ in range(count):
            lines.extend(self.statement(sc, depth + 1))
        if sum(ln.count("\n") + 1 for ln in lines) <= 3 and self.chance(0.4):
            return "{%s}" % "; ".join(ln.replace("\n", "; ") for ln in lines)
        return "{\n%s\n%s}" % (self.indent(lines, depth + 1), "  " * depth)

    def statement(self, sc, depth):
        """One statement (as a list of lines) valid in scope sc."""
        if self.chance(self.error_rate):
            return [self.failing(sc, depth)]
        table = [
            (10, self.st_set_int), (8, self.st_set_word), (4, self.st_set_text),
            (6, self.st_set_list), (12, self.st_puts), (6, self.st_incr),
            (4, self.st_append), (5, self.st_lappend), (8, self.st_array),
            (6, self.st_dict), (3, self.st_ref), (3, self.st_eval),
            (4, self.st_call), (2, self.st_switch), (2, self.st_catch_ok),
            (2, self.st_odd), (1, self.st_redefine),
        ]
        if self.snippet:
            table.append((1, self.st_snippet))
        if not sc.in_loop:
            table += [(1, self.st_unset), (1, self.st_kinds)]
        if depth < 3:
            table += [(5, self.st_if), (4, self.st_foreach), (3, self.st_for),
                      (2, self.st_while), (1, self.st_loop), (1, self.st_do)]
        if sc.in_loop:
            table.append((3, self.st_break_continue))
        if sc.in_proc:
            table.append((2, self.st_uplevel_global))
            if depth <= 2:
                table.append((1, self.st_early_return))
        total = sum(w for w, _ in table)
        x = self.r.uniform(0, total)
        for w, f in table:
            x -= w
            if x <= 0:
                out = f(sc, depth)
                if out:
                    return out if isinstance(out, list) else [out]
                break
        return [self.st_puts(sc, depth)]

    def assign_target(self, sc, kind):
        names = sc.names(kind, writable=True)
        if names and self.chance(0.5):
            return self.pick(names), False
        prefix = {INT: "n", WORD: "s", TEXT: "t", LIST: "L", ILIST: "I"}[kind]
        return self.fresh(prefix), True

    def st_set_int(self, sc, depth):
        name, new = self.assign_target(sc, INT)
        e = self.int_expr(sc, 0, stored=True)
        if new:
            sc.vars[name] = Info(INT)
        if name in self.globals and self.chance(0.3) and not sc.in_proc:
            return "set ::%s %s" % (name, e)
        return "%s %s %s" % (self.pick(["set", "set", "set", "="]), name, e)

    def st_set_word(self, sc, depth):
        name, new = self.assign_target(sc, WORD)
        e = self.sword(sc)
        if new:
            sc.vars[name] = Info(WORD)
        return "set %s %s" % (name, e)

    def st_set_text(self, sc, depth):
        name, new = self.assign_target(sc, TEXT)
        e = self.stext(sc)
        if new:
            sc.vars[name] = Info(TEXT)
        if self.chance(0.15):
            # a name with a blank, reached through ${...}
            sp = "%s z" % name
            if new:
                del sc.vars[name]
            return "set {%s} %s\nputs \"%s ${%s}\"" % (sp, e, self.tag(), sp)
        return "set %s %s" % (name, e)

    def st_set_list(self, sc, depth):
        ints = self.chance(0.35)
        kind = ILIST if ints else LIST
        name, new = self.assign_target(sc, kind)
        e = self.slist(sc, 0, ints=ints)
        if new:
            sc.vars[name] = Info(kind)
        return "set %s %s" % (name, e)

    def st_puts(self, sc, depth):
        t = self.tag()
        r = self.r.random()
        em = self.embed
        if r < 0.3:
            return 'puts "%s %s"' % (t, em(self.int_expr(sc, 0)))
        if r < 0.5:
            return 'puts "%s %s"' % (t, em(self.word_expr(sc, 0)))
        if r < 0.75:
            return 'puts "%s <%s>"' % (t, em(self.text_expr(sc, 0)))
        if r < 0.85:
            return 'puts "%s [llength %s] %s"' % (t, self.list_expr(sc, 0, loose=True), em(self.list_expr(sc, 1)))
        names = sorted(n for n, i in sc.all_vars().items() if i.kind != ARRAY or i.keys)
        if names:
            n = self.pick(names)
            info = sc.lookup(n)
            if info.kind == ARRAY:
                return 'puts "%s [lsort [array names %s]] [array size %s]"' % (t, n, n)
            return 'puts "%s %s=$%s"' % (t, n, n)
        return 'puts %s-empty' % t

    def st_incr(self, sc, depth):
        ints = sc.names(INT, writable=True)
        r = self.r.random()
        if ints and r < 0.7:
            n = self.pick(ints)
            if self.chance(0.5):
                return "incr %s" % n
            return "%s %s %s" % (self.pick(["incr", "incr", "++", "decr"]), n, self.pick(["2", "-1", "3", "5"]))
        iarrays = [a for a in sc.names(ARRAY) if sc.lookup(a).vt == INT and sc.lookup(a).keys]
        if iarrays and r < 0.9:
            a = self.pick(iarrays)
            return "incr %s(%s)" % (a, self.pick(sorted(sc.lookup(a).keys)))
        # a counter array filled through a condition
        a = self.pick([a for a in sc.names(ARRAY) if sc.lookup(a).vt == INT] or [None])
        if a is None:
            a = self.fresh("C")
            sc.vars[a] = Info(ARRAY, keys=(), vt=INT)
        k = self.pick(WORDS[:8])
        sc.own(a).keys.add(k)
        return "if {info exists %s(%s)} {incr %s(%s)} else {set %s(%s) 1}" % (a, k, a, k, a, k)

    def st_append(self, sc, depth):
        words = sc.names(WORD, writable=True)
        texts = sc.names(TEXT, writable=True)
        r = self.r.random()
        if words and r < 0.5:
            return "append %s %s" % (self.pick(words), " ".join(self.sword(sc, 1) for _ in range(self.r.randint(1, 2))))
        if texts and r < 0.8:
            return "append %s %s" % (self.pick(texts), self.stext(sc, 1))
        n = self.fresh("s")
        line = "append %s %s %s" % (n, self.sword(sc, 1), self.sword(sc, 1))
        sc.vars[n] = Info(WORD)
        return line

    def st_lappend(self, sc, depth):
        lists = sc.names(LIST, writable=True)
        ilists = sc.names(ILIST, writable=True)
        r = self.r.random()
        if ilists and r < 0.3:
            return "lappend %s %s" % (self.pick(ilists), " ".join(self.int_expr(sc, 1, stored=True) for _ in range(self.r.randint(1, 2))))
        if lists and r < 0.75:
            l = self.pick(lists)
            if self.chance(0.25):
                return "lappend %s {*}%s" % (l, self.slist(sc, 1))
            return "lappend %s %s" % (l, " ".join(self.sword(sc, 1) for _ in range(self.r.randint(1, 3))))
        wa = [a for a in sc.names(ARRAY) if sc.lookup(a).vt == WORD]
        if wa and r < 0.85:
            a = self.pick(wa)
            k = self.pick(KEY_WORDS)
            line = "lappend %s(%s) %s" % (a, k, self.sword(sc, 1))
            sc.own(a).keys.add(k)
            return line
        n = self.fresh("L")
        line = "lappend %s %s" % (n, " ".join(self.sword(sc, 1) for _ in range(self.r.randint(1, 3))))
        sc.vars[n] = Info(LIST)
        return line

    def st_array(self, sc, depth):
        arrays = sc.names(ARRAY)
        r = self.r.random()
        t = self.tag()
        if not arrays or r < 0.15:
            a = self.fresh("A")
            if self.chance(0.5):
                pairs = []
                keys = set()
                for _ in range(self.r.randint(1, 4)):
                    k = self.pick(KEY_WORDS)
                    keys.add(k)
                    pairs.append("%s %s" % (k, self.pick(WORDS)))
                sc.vars[a] = Info(ARRAY, keys=keys, vt=WORD)
                return "array set %s {%s}" % (a, " ".join(pairs))
            k = self.pick(KEY_WORDS)
            line = "set %s(%s) %s" % (a, k, self.sword(sc, 1))
            sc.vars[a] = Info(ARRAY, keys={k}, vt=WORD)
            return line
        a = self.pick(arrays)
        info = sc.lookup(a)
        if not info.keys:
            r = 0.0   # nothing known to be in it (reading an empty array fails): add
        if r < 0.45:
            k = self.key_expr(sc)
            v = self.int_expr(sc, 1, stored=True) if info.vt == INT else self.sword(sc, 1)
            literal = re.fullmatch(r"[A-Za-z0-9_,-]+", k) is not None
            if literal:
                sc.own(a).keys.add(k)
            line = "set %s(%s) %s" % (a, k, v)
            if literal and self.chance(0.4):
                line += '\nputs "%s $%s(%s)"' % (t, a, k)
            return line
        if r < 0.55 and info.keys:
            return 'puts "%s $%s(%s)"' % (t, a, self.key_for_read(sc, a))
        if r < 0.63:
            return 'puts "%s [array names %s]|[array size %s]"' % (t, a, a)
        if r < 0.7:
            return 'puts "%s <[array get %s]>"' % (t, a)
        if r < 0.76:
            return 'puts "%s [lsort [array names %s]] [array exists %s] [array exists %s(%s)]"' % (
                t, a, a, a, self.pick(KEY_WORDS))
        if r < 0.82 and info.keys:
            v = self.fresh("k")
            body_sc = sc.child(loop=True)
            body_sc.vars[v] = Info(WORD)
            body_sc.readonly.add(v)
            body = self.block(body_sc, depth, count=self.r.randint(0, 2),
                              extra_first='puts "%s $%s -> $%s($%s)"' % (t, v, a, v))
            return "foreach %s [lreplace [array names %s] 6 9999] %s" % (v, a, body)
        if r < 0.88 and info.keys and not sc.in_loop:
            k = sc.forget_key(a, self.pick(sorted(info.keys)))
            return 'puts "%s [array unset %s(%s)] [array size %s]"' % (t, a, k, a)
        if r < 0.94:
            return 'puts "%s [catch {array names %s %s*} m] <$m>"' % (t, a, self.pick("abkxyz"))
        if r < 0.97:
            v = self.fresh("v")
            return 'puts "%s [catch {array_foreach %s %s {append _ $%s}} m]"' % (t, a, v, v)
        return 'puts "%s [catch {array get %s %s*} m] <$m>"' % (t, a, self.pick("krxo"))

    def st_dict(self, sc, depth):
        r = self.r.random()
        t = self.tag()
        dvars = sc.names(DICTVAR)
        dtexts = sc.names(DICTTEXT)
        if r < 0.2 or not (dvars or dtexts):
            kind = self.pick([DICTVAR, DICTTEXT])
            name = self.fresh("D")
            keys = [self.pick(KEY_WORDS[:10]) for _ in range(self.r.randint(1, 4))]
            vals = [self.pick(WORDS + SPACED[:2]) for _ in keys]
            pairs = " ".join("%s %s" % kv for kv in zip(keys, vals))
            sc.vars[name] = Info(kind, keys=set(keys))
            if kind == DICTVAR:
                return "set %s [dict create %s]" % (name, pairs)
            return "set %s {%s}" % (name, pairs)
        if r < 0.45:
            v = self.pick([self.sword(sc, 1), self.pick(SPACED)])
            if dvars and self.chance(0.7):
                d = self.pick(dvars)
            else:
                d = self.fresh("D")
                sc.vars[d] = Info(DICTVAR)
            k = self.pick(KEY_WORDS[:10])
            sc.own(d).keys.add(k)
            if self.chance(0.2):
                k2 = self.pick(["p", "q"])
                return 'puts "%s [dict set %s %s %s %s]"' % (t, d, k, k2, v)
            return 'puts "%s [dict set %s %s %s]"' % (t, d, k, v)
        names = dvars + dtexts
        d = self.pick(names)
        info = sc.lookup(d)
        if r < 0.55 and info.keys:
            return 'puts "%s [dict get $%s %s]"' % (t, d, self.pick(sorted(info.keys)))
        if r < 0.62:
            return 'puts "%s [dict keys $%s] | [dict values $%s] | [dict size $%s]"' % (t, d, d, d)
        if r < 0.68:
            return 'puts "%s [dict exists %s %s] [dict exists %s]"' % (t, d, self.pick(KEY_WORDS[:10]), d)
        if r < 0.76 and info.keys:
            kv, vv = self.fresh("dk"), self.fresh("dv")
            body_sc = sc.child(loop=False)
            body_sc.vars[kv] = Info(WORD)
            body_sc.vars[vv] = Info(TEXT)
            body_sc.readonly.update((kv, vv))
            body = self.block(body_sc, depth, count=self.r.randint(0, 1),
                              extra_first='puts "%s $%s=$%s"' % (t, kv, vv))
            return 'puts "%s [catch {dict for {%s %s} $%s %s} m]"' % (self.tag(), kv, vv, d, body)
        if r < 0.84:
            return 'puts "%s <[dict merge $%s {zz 1 %s 2}]>"' % (t, d, self.pick(KEY_WORDS[:10]))
        if r < 0.9:
            return 'puts "%s <[dict replace $%s %s new]> <[dict remove $%s %s]>"' % (
                t, d, self.pick(KEY_WORDS[:10]), d, self.pick(sorted(info.keys) or ["x"]))
        if info.kind == DICTVAR and info.keys:
            k = self.pick(sorted(info.keys))
            return 'puts "%s [dict lappend %s %s %s]"' % (t, d, k, self.sword(sc, 1))
        return 'puts "%s [dict item $%s %s none]"' % (t, d, self.pick(KEY_WORDS[:10]))

    def st_ref(self, sc, depth):
        """References through a variable: $$name, ${name}, [set $name]."""
        vs = [n for n in sc.names(INT, WORD, TEXT)]
        if not vs:
            return None
        target = self.pick(vs)
        ref = self.fresh("r")
        t = self.tag()
        form = self.r.random()
        if form < 0.4:
            return 'set %s %s\nputs "%s $$%s"' % (ref, target, t, ref)
        if form < 0.7:
            return 'set %s %s\nputs "%s [set $%s]|${%s}"' % (ref, target, t, ref, target)
        arrays = [n for n in sc.names(ARRAY) if sc.lookup(n).keys]
        if arrays:
            a = self.pick(arrays)
            k = self.pick(sorted(sc.lookup(a).keys))
            return 'set %s %s(%s)\nputs "%s $$%s"' % (ref, a, k, t, ref)
        return 'puts "%s [set %s]"' % (t, target)

    def st_eval(self, sc, depth):
        r = self.r.random()
        if r < 0.35:
            inner = self.statement(sc.child(), depth + 1) if depth < 3 else [self.st_puts(sc, depth)]
            text = "; ".join(ln for chunk in inner for ln in chunk.split("\n"))
            # eval keeps only the first braced group of an argument that starts with "{"
            return "eval {%s%s}" % (" " if text.startswith("{") else "", text)
        name, new = self.assign_target(sc, INT)
        e = self.int_expr(sc, 1, stored=True)
        if new:
            sc.vars[name] = Info(INT)
        if r < 0.6:
            return 'eval "set %s %s"' % (name, e)
        if r < 0.8:
            return "eval [list set %s %s]" % (name, e)
        return "eval set %s %s" % (name, e)

    def st_call(self, sc, depth):
        procs = [p for p in self.procs
                 if (p.kind in ("fail", "elemlink") or self.callable_from(p, sc)) and self.can_call(p, sc)]
        if not (sc.in_loop or sc.in_proc):
            procs += [p for p in self.procs if p.kind == "deep"]
        if not procs:
            return None
        p = self.pick(procs)
        t = self.tag()
        if p.kind == "deep":
            # thousands of frames; the runaway one ends at the depth limit
            return 'puts "%s [catch {%s %d} m] <$m>"' % (t, p.name, self.r.randint(100, 4000))
        if p.kind == "fail":
            return 'puts "%s [catch {%s %s} m] <$m>"' % (t, p.name, self.int_expr(sc, 1, stored=True))
        if p.kind == "elemlink":
            arrays = [n for n in sc.names(ARRAY) if sc.lookup(n).vt == WORD and sc.lookup(n).keys]
            if not arrays:
                return None
            a = self.pick(arrays)
            return 'puts "%s [%s %s %s] $%s(%s)"' % (t, p.name, a, self.key_for_read(sc, a), a,
                                                    self.key_for_read(sc, a))
        if p.kind == "rec":
            args = [str(self.r.randint(0, 8)) for _ in p.params if _[1] == "small"]
            if p.params and p.params[-1][1] == "intname":
                args.append(self.pick(sc.names(INT, writable=True)))
            return 'puts "%s [%s %s]"' % (t, p.name, " ".join(args))
        if p.kind == "uplevel":
            name = self.fresh("s")
            line = '%s %s %s\nputs "%s $%s"' % (p.name, name, self.sword(sc, 1), t, name)
            sc.vars[name] = Info(WORD)
            return line
        if p.kind == "upvar" and p.params[0][1] == "wordarray":
            a = self.arg_for("wordarray", sc, 1)
            k = self.pick(KEY_WORDS)
            line = 'puts "%s [%s %s %s %s]"' % (t, p.name, a, k, self.sword(sc, 1))
            sc.own(a).keys.add(k)
            return line
        call = self.call_words(p, sc, 1)
        if self.chance(0.3):
            return call
        return 'puts "%s [%s]"' % (t, call)

    def st_switch(self, sc, depth):
        w = self.word_expr(sc, 1)
        cases = self.r.sample(WORDS, 3)
        parts = []
        for c in cases:
            parts.append('%s {puts "%s %s"}' % (c, self.tag(), c))
        parts.append('default {puts "%s default"}' % self.tag())
        return "switch %s {%s}" % (w, " ".join(parts))

    def st_catch_ok(self, sc, depth):
        """catch around a command that succeeds: code 0 and the value in the variable."""
        t = self.tag()
        cmd = self.inline_cmd(sc, 1)
        return 'puts "%s [catch {%s} m] <$m>"' % (t, cmd)

    def st_if(self, sc, depth):
        parts = ["if {%s} %s" % (self.cond(sc), self.block(sc.child(), depth))]
        for _ in range(self.r.randint(0, 2) if self.chance(0.4) else 0):
            parts.append("elseif {%s} %s" % (self.cond(sc), self.block(sc.child(), depth)))
        if self.chance(0.5):
            parts.append("else %s" % self.block(sc.child(), depth))
        return " ".join(parts)

    def loop_bound(self, sc):
        return self.r.randint(0, 3 if sc.in_proc else 5)

    def st_foreach(self, sc, depth):
        r = self.r.random()
        body_sc = sc.child(loop=True)
        if r < 0.55:
            v = self.fresh("e")
            ints = self.chance(0.3)
            lst = self.slist(sc, 1, ints=ints)
            body_sc.vars[v] = Info(INT if ints else WORD)
            body_sc.readonly.add(v)
            return "foreach %s %s %s" % (v, lst, self.block(body_sc, depth))
        if r < 0.8:
            a, b = self.fresh("e"), self.fresh("e")
            for n in (a, b):
                body_sc.vars[n] = Info(TEXT)
                body_sc.readonly.add(n)
            body = self.block(body_sc, depth, extra_first='puts "%s <$%s> <$%s>"' % (self.tag(), a, b))
            return "foreach {%s %s} %s %s" % (a, b, self.slist(sc, 1, loose=True), body)
        a, b = self.fresh("e"), self.fresh("e")
        for n in (a, b):
            body_sc.vars[n] = Info(TEXT)
            body_sc.readonly.add(n)
        body = self.block(body_sc, depth, extra_first='puts "%s $%s/$%s"' % (self.tag(), a, b))
        return "foreach %s %s %s %s %s" % (a, self.slist(sc, 1), b, self.slist(sc, 1), body)

    def st_for(self, sc, depth):
        v = self.fresh("i")
        body_sc = sc.child(loop=True)
        body_sc.vars[v] = Info(INT)
        body_sc.readonly.add(v)
        start = self.r.randint(0, 2)
        end = start + self.loop_bound(sc)
        step = "incr %s" % v if self.chance(0.7) else "set %s [+ $%s 1]" % (v, v)
        first = None
        if self.chance(0.4):
            # an element per pass, under a key computed from the counter
            iarrays = [a for a in sc.names(ARRAY) if sc.lookup(a).vt == INT]
            a = self.pick(iarrays) if iarrays else self.fresh("C")
            key = self.pick(["x,[+ $%s 1]", "$%s", "%s,$%s" % (self.pick(KEY_WORDS[:4]), "%s"),
                             "[* $%s 2],[string length $%s]"])
            key = key.replace("%s", v)
            first = "set %s(%s) [%% [* $%s 3] 1000]" % (a, key, v)
            if not iarrays:
                sc.vars[a] = Info(ARRAY, keys=(), vt=INT)
        body = self.block(body_sc, depth, extra_first=first)
        return "for {set %s %d} {< $%s %d} {%s} %s" % (v, start, v, end, step, body)

    def st_while(self, sc, depth):
        v = self.fresh("w")
        body_sc = sc.child(loop=True)
        body_sc.vars[v] = Info(INT)
        body_sc.readonly.add(v)
        sc.vars[v] = Info(INT)
        sc.readonly.add(v)
        n = self.loop_bound(sc)
        return "set %s 0\nwhile {< $%s %d} %s" % (v, v, n, self.block(body_sc, depth, extra_first="incr %s" % v))

    def st_loop(self, sc, depth):
        v = self.fresh("i")
        body_sc = sc.child(loop=True)
        body_sc.vars[v] = Info(INT)
        body_sc.readonly.add(v)
        a = self.r.randint(-1, 3)
        b = a + self.pick([-2, 1, 2, 3])
        return "loop %s %d %d %s" % (v, a, b, self.block(body_sc, depth))

    def st_do(self, sc, depth):
        v = self.fresh("w")
        body_sc = sc.child(loop=True)
        body_sc.no_continue = True
        body_sc.vars[v] = Info(INT)
        body_sc.readonly.add(v)
        sc.vars[v] = Info(INT)
        sc.readonly.add(v)
        n = self.loop_bound(sc)
        kw = self.pick(["while", "until"])
        c = ("< $%s %d" if kw == "while" else ">= $%s %d") % (v, n)
        return "set %s 0\ndo %s %s {%s}" % (v, self.block(body_sc, depth, extra_first="incr %s" % v), kw, c)

    def st_break_continue(self, sc, depth):
        kw = "break" if sc.no_continue else self.pick(["break", "continue"])
        if self.chance(0.3):
            # the code made by return -code in a procedure stops the loop as well
            brk = [p for p in self.procs if p.kind == "break"]
            if brk:
                kw = brk[0].name
            elif not sc.no_continue and self.chance(0.5):
                kw = "eval continue"
            else:
                kw = "eval {break}"
        return "if {%s} {%s}" % (self.cond(sc, 1), kw)

    def st_uplevel_global(self, sc, depth):
        """Reaching a global of the prelude from a procedure."""
        gwords = [g for g, i in self.globals.items() if i.kind == WORD]
        if gwords and self.chance(0.25):
            # a loop variable that is a link: every assignment goes to the global
            g = self.pick(gwords)
            sc.vars[g] = Info(WORD)
            return 'global %s\nforeach %s {%s %s} {puts "%s $%s $::%s"}' % (
                g, g, self.pick(WORDS), self.pick(WORDS), self.tag(), g, g)
        gints = [g for g, i in self.globals.items() if i.kind == INT]
        if not gints:
            return None
        g = self.pick(gints)
        r = self.r.random()
        if r < 0.3:
            return "uplevel @0 {incr %s}" % g
        if r < 0.55:
            return "set ::%s [%% [+ $::%s 1] 1000]" % (g, g)
        if r < 0.75:
            # a command named with :: runs in the global frame; its words are
            # substituted here first
            return "::set %s [%% [+ $::%s %s] 1000]" % (g, g, self.int_expr(sc, 2, stored=True))
        return 'puts "%s [level] $::%s"' % (self.tag(), g)

    def st_odd(self, sc, depth):
        """Less common word and command forms of the evaluator."""
        t = self.tag()
        ints = sc.names(INT)
        forms = [
            lambda: 'puts "%s [5 x] [ 7] [-2] [42]"' % t,
            lambda: 'puts "%s cost $ here a$"' % t,
            lambda: "puts %s-[list %s %s]-%s" % (t, self.pick(WORDS), self.pick(WORDS), self.pick(WORDS)),
            lambda: 'puts "%s [list {*}{} %s] [list {*}"%s %s" %s]"' % (
                t, self.pick(WORDS), self.pick(WORDS), self.pick(WORDS), self.pick(WORDS)),
            lambda: '{*}[list puts "%s %s"]' % (t, self.pick(WORDS)),
            lambda: 'set %s [list set %s %s]\n{*}$%s\nputs "%s $%s"' % (
                "c" + t, "v" + t, self.pick(WORDS), "c" + t, t, "v" + t),
            lambda: 'puts "%s [concat  %s   %s ]"' % (t, self.pick(WORDS), self.pick(SPACED)),
            lambda: 'puts "%s [set %s [return -code ok %s]] $%s"' % (t, "v" + t, self.pick(WORDS), "v" + t),
            lambda: "puts %s[string length %s]x%s" % (t, self.pick(WORDS), "${%s}" % self.pick(ints) if ints else "y"),
        ]
        if ints:
            n = self.pick(ints)
            forms.append(lambda: 'puts "%s $%s() [subst {$%s-[+ 1 2]}]"' % (t, n, n))
            forms.append(lambda: 'puts "%s [eval {+ $%s 1}] [eval + $%s 2] [eval "- $%s 3"]"' % (t, n, n, n))
        return self.pick(forms)()

    def st_kinds(self, sc, depth):
        """A variable that changes kind: plain to array, dictionary to plain, removed
        and made again. Self-contained: the names are not used elsewhere."""
        v = self.fresh("kv")
        t = self.tag()
        r = self.r.random()
        if r < 0.35:
            return 'set %s %s\nset %s(%s) %s\nputs "%s $%s [array names %s] [catch {set %s} m]"' % (
                v, self.lit_int(), v, self.pick(KEY_WORDS), self.pick(WORDS), t, v, v, v)
        if r < 0.65:
            return 'set %s [dict create %s 1 %s 2]\nputs "%s <$%s>"\nset %s %s\nputs "%s <$%s> [dict exists %s]"' % (
                v, self.pick(KEY_WORDS[:5]), self.pick(KEY_WORDS[5:10]), t, v, v, self.pick(WORDS), t, v, v)
        return 'set %s %s\nunset %s\nputs "%s [info exists %s]"\nlappend %s %s\nputs "%s $%s"' % (
            v, self.pick(WORDS), v, t, v, v, self.pick(WORDS), t, v)

    def st_redefine(self, sc, depth):
        """The command table changes under running code: a procedure is defined,
        called, removed, defined again with another body, renamed, and removed."""
        t = self.tag()
        r = self.r.random()
        templates = [p for p in self.procs if p.kind in ("rec",) and p.params and p.params[0][1] == "small"
                     and len(p.params) == 1]
        if templates and r < 0.3:
            p = self.pick(templates)
            tmp = p.name + "_r"
            # the renamed body still calls itself by the old name
            return 'rename %s %s\nputs "%s [catch {%s 3} m] <$m> [catch {%s 3} m]"\nrename %s %s' % (
                p.name, tmp, t, tmp, p.name, tmp, p.name)
        n = self.fresh("tp")
        a, b = self.r.randint(1, 5), self.r.randint(1, 5)
        return ("proc %s {x} {return [+ $x %d]}\nputs \"%s [%s 1]\"\nrename %s {}\n"
                "proc %s {x} {return [* $x %d]}\nputs \"%s [%s 2]\"\nrename %s %s_b\n"
                "puts \"%s [%s_b 3] [catch {%s 3}]\"\nrename %s_b {}") % (
                    n, a, t, n, n, n, b, t, n, n, n, t, n, n, n)

    def st_snippet(self, sc, depth):
        """The same script text run in different frames."""
        if not sc.in_proc:
            return self.pick(["eval $snip", "catch $snip", "uplevel @0 $snip"])
        return self.pick(["eval $::snip", "uplevel 1 $::snip", "catch $::snip", "uplevel @0 $::snip"])

    def st_unset(self, sc, depth):
        """unset of a known variable; it is forgotten in every enclosing block."""
        names = [n for n, i in sc.all_vars().items()
                 if n not in self.globals and not sc.is_readonly(n) and i.kind != ARRAY and n != "args"]
        if not names:
            return None
        n = self.pick(sorted(names))
        s = sc
        while s is not None:
            s.vars.pop(n, None)
            s = s.parent
        return 'unset %s\nputs "%s [info exists %s]"' % (n, self.tag(), n)

    def st_early_return(self, sc, depth):
        return "if {%s} {return %s}" % (self.cond(sc), self.word_expr(sc, 1))

    # ---- failing commands, always inside catch ----

    def failing(self, sc, depth):
        t = self.tag()
        m = self.fresh("m")
        ints = sc.names(INT)
        words = sc.names(WORD)
        arrays = sc.names(ARRAY)
        dicts = sc.names(DICTVAR, DICTTEXT)
        bodies = [  # failures that surely store a message in ::errorMsg
            (14, lambda: "puts $nosuch%d" % self.r.randint(1, 3)),
            (8, lambda: "set nosuch%d" % self.r.randint(1, 3)),
            (3, lambda: "puts ${nosuch}"),
            (3, lambda: "set r nosuch; puts $$r"),
            (8, lambda: "nocmd%d %s" % (self.r.randint(1, 2), self.word_expr(sc, 1))),
            (10, lambda: 'error "failed %s"' % self.word_piece(sc)),
            (2, lambda: "error %s info 7 99" % self.pick(WORDS)),
            (6, lambda: "incr fresh%d" % self.r.randint(1, 3)),
            (5, lambda: "set v $%s(nokey)" % (self.pick(arrays) if arrays else "nosucharr")),
            (5, lambda: ("dict get $%s nokey" % self.pick(dicts)) if dicts else "dict get {a 1} b"),
            (5, lambda: "+ 1"),  # wrong number of arguments: code stop, trapped by catch
            (3, lambda: "lindex"),
            (5, lambda: "eval {set x [%s]}" % self.pick(["nocmd", "error inner", "set nosuch", "/ 1 0"])),
            (5, lambda: "foreach q {1 2 3} {if {== $q 2} {error stop-at-$q}; puts %s-$q}" % t),
            (3, lambda: "set y [* [+ %s [nocmd]] 2]" % ("$" + self.pick(ints) if ints else "1")),
            (2, lambda: "eval {puts $(x)}"),
            (2, lambda: "eval {list {*} a}"),
            (2, lambda: "proc %s {} {}" % (self.pick(self.procs).name if self.procs else "set")),
        ]
        quiet = [  # failures or unusual codes that may leave ::errorMsg as it was
            (6, lambda: "incr %s" % (self.pick(words) if words else "nosuch")),
            (4, lambda: "return -code %s %s" % (self.pick(["error", "break", "continue", "3", "7"]), self.pick(WORDS))),
            (2, lambda: self.pick(["break", "continue"])),
        ]
        table = bodies + quiet
        x = self.r.uniform(0, sum(w for w, _ in table))
        k = 0
        while k < len(table) - 1 and x > table[k][0]:
            x -= table[k][0]
            k += 1
        body = table[k][1]()
        reports = k < len(bodies)
        if self.chance(0.3):
            return 'puts "%s [catch {%s}]"' % (t, body)
        if self.chance(0.2):
            return 'puts "%s [catch {%s} %s -quiet] <$%s>"' % (t, body, m, m)
        if reports and self.chance(0.3):
            return 'puts "%s [catch {%s} %s] <$%s> <$::errorMsg>"' % (t, body, m, m)
        return 'puts "%s [catch {%s} %s] <$%s>"' % (t, body, m, m)

    # ---- the script ----

    def prelude(self, sc):
        lines = ["autoexec off"]
        if self.chance(0.3):
            self.snippet = True
            lines.append('set snip {if {info exists sv} {incr sv} else {set sv 1}; puts "snip [level] $sv"}')
        for _ in range(self.r.randint(2, 4)):
            kind = self.pick([INT, INT, WORD, LIST])
            g = self.fresh("g")
            if kind == INT:
                lines.append("set %s %s" % (g, self.lit_int()))
            elif kind == WORD:
                lines.append("set %s %s" % (g, self.pick(WORDS)))
            else:
                lines.append("set %s {%s}" % (g, " ".join(self.r.sample(WORDS, 3))))
            sc.vars[g] = Info(kind)
            self.globals[g] = sc.vars[g]
        return lines

    def abort_stmt(self, sc):
        r = self.r.random()
        if r < 0.3:
            return "puts $nosuch"
        if r < 0.5:
            return 'error "fatal %s"' % self.pick(WORDS)
        if r < 0.65:
            return "llength"
        if r < 0.8:
            return "exit %d" % self.r.randint(0, 5)
        if r < 0.9:
            return "return %s" % self.pick(WORDS)
        return "nocommand here"

    def script(self):
        sc = Scope()
        out = ["# differential script, seed %d" % self.seed]
        out.extend(self.prelude(sc))
        out.extend(self.define_templates())
        for level in range(1, self.r.randint(1, 3)):
            out.append(self.define_random_proc(level))
        target = self.r.randint(6, 22)
        abort_at = None
        if self.chance(self.abort_rate):
            abort_at = self.r.randint(target // 2, target)
        for k in range(target):
            if k == abort_at:
                out.append(self.abort_stmt(sc))
            out.extend(self.statement(sc, 0))
        out.append('puts "end of script"')
        text = "\n".join(out) + "\n"
        return text


def preprocessor_problem(body):
    """Why the script preprocessor would refuse or rewrite body, or None. It counts
    braces, brackets and parentheses outside double quotes (a double quote flips
    that state) and refuses a closing brace without an open one."""
    bad = _FORBIDDEN.search(body)
    if bad:
        return "contains %r" % bad.group(0)
    depth = {"{": 0, "[": 0, "(": 0}
    closer = {"}": "{", "]": "[", ")": "("}
    quoted = False
    for ch in body:
        if ch == '"':
            quoted = not quoted
        elif quoted:
            continue
        elif ch in depth:
            depth[ch] += 1
        elif ch in closer:
            depth[closer[ch]] -= 1
            if depth["{"] < 0:
                return "a closing brace without an open one"
    if quoted:
        return "an odd number of double quotes"
    if any(depth.values()):
        return "unbalanced %r" % depth
    return None


def generate(seed, error_rate=0.12, abort_rate=0.12):
    """The script for `seed`. Raises AssertionError when the text is something the
    preprocessor would refuse or rewrite (a generator bug)."""
    text = Generator(seed, error_rate, abort_rate).script()
    body = "\n".join(ln for ln in text.split("\n") if not ln.startswith("# "))
    problem = preprocessor_problem(body)
    assert problem is None, "seed %d: generated text: %s" % (seed, problem)
    return text


if __name__ == "__main__":
    import sys
    print(generate(int(sys.argv[1]) if len(sys.argv) > 1 else 1), end="")
