# Dictionary variables: made by dict set, lappend and append (100 buckets) or by
# set of a dictionary result (50 buckets); their text form lists the pairs in
# table order. Buckets of 100: e:0 j:39 added:50 b:54 m:68 a:69 x:72 A:77
# banana:77 k30:77 q:82 k:87, and abcdefghijklmnopqrstuvwxyz0123456789:72.
# Buckets of 50: b:4 a:19 x:22.

# dict set on a new name returns the key and its stored text.
puts [dict set d1 k v]
puts "<$d1>"
puts [dict set d1 k {x y}]
puts "<$d1>"
puts [dict set d1 j {}]
puts "<$d1>"
puts [dict get $d1 k]
puts [dict size d1]
set plain 1
puts [catch {dict set plain k v}]

# exists works on a variable name: any one key suffices; texts are no variables.
puts [dict exists d1]
puts [dict exists d1 k]
puts [dict exists d1 K]
puts [dict exists d1 zz k]
puts [dict exists d1 zz]
puts [dict exists {k v} k]
puts [dict exists nosuch]
puts [dict exists plain]
puts [dict exists]

# Nested keys: a new path is built with braces, an existing one rewritten.
puts [dict set n a b c v]
puts [dict get $n a b c]
puts [dict set n a b d w]
puts [dict set n a b c z]
puts [dict set n a b c z]
puts [dict set n a x y]
puts [dict get $n a x]
puts [dict get $n a b d]
puts [dict set n q {r s} t]
puts [dict get $n q {r s}]
puts "<$n>"
# A single word or an empty text under the first key gains the new pair after a space.
dict set n2 a 1
puts [dict set n2 a b v]
dict set n3 a {}
puts [dict set n3 a b v]

# set of a dictionary result makes (or refills) a dictionary variable.
set s1 [dict create a 1 b 2]
puts [dict exists s1]
puts "<$s1>"
puts [set s1]
puts [dict size s1]
set s1 [dict create x 9]
puts "<$s1>"
puts [dict size s1]
set s1 hello
puts [dict exists s1]
puts $s1
set s2 plain
set s2 [dict replace {a 1} b 2]
set s6 $s2
puts [dict exists s2 b]
# Results that carry no dictionary mark stay plain text.
set s3 [dict remove {a 1}]
puts [dict exists s3]
set s4 [dict create]
puts [dict exists s4]
set s5 [dict get {a {x 1}} a]
puts [dict exists s5]
# The mark is used once (s6 above), and only for the text the dictionary command
# produced.
puts [dict exists s6]
dict lappend L k x
set s7 hello
puts [dict exists s7]
puts $s7
# A key without a value is no pair.
set s8 [dict append A k "a b"]
puts [dict size s8]
puts "<$s8>"
# Array elements and constants are not turned into dictionaries.
set arr(k) [dict create a 1]
puts $arr(k)
const c1 5
puts [catch {set c1 [dict create a 1]}]
puts $c1

# Through links: upvar reaches the same table.
proc addkey {name} {
  upvar $name d
  dict set d added yes
  return [dict size d]
}
dict set D k v
puts [addkey D]
puts "<$D>"
proc make {} {
  upvar 1 M d
  set d [dict create a 1]
}
make
puts [dict exists M a]
puts "<$M>"

# lappend: values formed and added with single spaces; the result is the whole text.
puts [dict lappend L2 k a {b c}]
puts [dict lappend L2 k e]
puts "<[dict lappend L2 k]>"
puts [dict lappend L2 m {}]
puts "<[dict get $L2 m]>"
puts [catch {dict lappend plain k v}]

# append: strings joined without separators; the result is the key and its text.
puts [dict append A2 k ab cd]
puts [dict append A2 k ef]
puts [dict append A2 k]
puts [dict append A2 j {x y}]
puts "<$A2>"
puts [catch {dict append plain k v}]

# unset: missing keys are ignored; the result is the remaining text.
dict set U a 1
dict set U b 2
puts "<[dict unset U a]>"
puts "<[dict unset U zz]>"
puts "<[dict unset U b]>"
puts [dict exists U]
puts [dict size U]
puts "<$U>"
puts [catch {dict unset nosuch k}]
puts [catch {dict unset plain k}]
unset D
puts [dict exists D]

# clear: counts the dictionaries emptied; -nocomplain hides the failures.
dict set C k v
puts [dict clear C plain -nocomplain]
dict set C k v
puts [catch {dict clear C plain}]
puts [dict clear C]
puts [dict size C]
puts [dict exists C]
dict set C z 1
puts "<$C>"

# walk -bare: "%.30s %.40s" per entry in table order; a limit stops at that bucket.
dict set W A 1
dict set W banana 2
dict set W k30 3
dict set W e 0
dict set W abcdefghijklmnopqrstuvwxyz0123456789 {a value that is longer than forty characters in all}
dict walk W -bare
dict walk W -bare 50
puts [catch {dict walk plain}]

# debug and info on a name that is no dictionary.
dict debug nosuch
puts [catch {dict info nosuch}]
puts [catch {dict info plain}]
