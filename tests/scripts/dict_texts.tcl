# dict subcommands over dictionary texts: create, get/filter, item, keys, values,
# size, merge, remove, replace, and the subcommand word itself.
# Scratch tables (merge, remove, replace) have 50 buckets: c:1 b:4 four:4 k113:4
# a:19 y:12 x:22 z:35 apple:24 banana:27 Apple:35.

# create: pairs in the order written; empty elements {} and blanks braced; a
# duplicated key stays twice; nothing is escaped.
puts "<[dict create a 1 b {x y} c {}]>"
puts "<[dict create k "a\tb" {two words} v]>"
puts "<[dict create a 1 a 2]>"
puts "<[dict create]>"
puts [catch {dict create a 1 b}]

# get and filter: key paths, first occurrence, exact letter case.
puts [dict get {a 1 b 2} b]
puts [dict get {a {x 1} b 2} a x]
puts [dict get {a {x {p q}}} a x p]
puts [dict get {A 1 a 2} a]
puts [dict get {a 1 a 2} a]
puts "<[dict get {a 1 b 2}]>"
puts [dict filter {a 1 b 2} b]
puts [dict FILTER {a {x 1}} a x]
# A path stops at a single-word value; an empty value holds no keys.
puts [catch {dict get {a 1} a b}]
puts [catch {dict get {a 1} c}]
puts [catch {dict get {a {}} a b}]
puts [catch {dict get {} a}]
# An odd element count at any level.
puts [catch {dict get {a 1 b} a}]
puts [catch {dict get {a {x y z}} a x}]
# A variable name given instead of its value.
set d {a 1}
puts [catch {dict get d a}]

# item: exact, -nocase, -glob, the default (last word wins); options are exact.
puts [dict item {A 1 a 2} a]
puts [dict item {A 1 a 2} a -nocase]
puts [dict item {a 1} b none]
puts "<[dict item {a 1} b]>"
puts [dict item {a 1} b x y]
puts [dict item {apple 1 banana 2} b* -glob]
puts "<[dict item {Apple 1} a* -glob]>"
puts [dict item {Apple 1} a* -glob -nocase]
puts [dict item {a 1} A -NOCASE]
puts "<[dict item {a 1 b} b dflt]>"

# keys and values: patterns select keys, letter case ignored; elements formed.
puts [dict keys {Apple 1 banana 2} a*]
puts [dict values {a 1 b 2} b]
puts "<[dict keys {a 1 {b c} 2 {} 3}]>"
puts "<[dict values {a 1 b {x y} c {}}]>"
puts "<[dict values {x 1 y 2} *]>"
puts "<[dict keys {a 1} z*]>"
puts "<[dict keys {}]>"
puts [catch {dict keys {a 1 b}}]
puts [catch {dict values {a}}]

# size of a text; a variable name counts only when it is a dictionary variable.
puts [dict size {a 1 b 2}]
puts [dict size {}]
puts [catch {dict size {a 1 b}}]
set v 1
puts [catch {dict size v}]

# merge: later values win; the pairs come out in scratch-table order.
puts "<[dict merge {a 1 b 2} {b 3 c 4}]>"
puts "<[dict merge {a 1 b 2}]>"
puts "<[dict merge {y 1} {x {p q}} {z {}}]>"
puts "<[dict merge {} {}]>"
puts [catch {dict merge {a 1} {b}}]

# remove: missing keys are an error; the order is the scratch table's.
puts "<[dict remove {a 1 b 2} b]>"
puts "<[dict remove {a 1 b 2 c 3} c]>"
puts "<[dict remove {a 1 b 2} a b]>"
puts "<[dict remove {b 1 a 2}]>"
puts [catch {dict remove {a 1} z}]
puts [catch {dict remove {a 1 b} a}]

# replace: the text's pairs, then the new ones, each key once.
puts "<[dict replace {a 1 b 2} b 3 c 4]>"
puts "<[dict replace {b 1 a 2}]>"
puts "<[dict replace {} k113 1 four 2 b 3]>"
puts [catch {dict replace {a 1} b}]

# Chain order inside one bucket: the first key, then the others newest first.
puts "<[dict merge {b 1 four 2 k113 3} {}]>"
# A key set again keeps its place.
puts "<[dict merge {b 1 four 2} {b 9}]>"

# The subcommand ignores letter case; an unknown one is reported.
puts [dict GET {a 1} a]
puts [catch {dict frobnicate}]
