# array set / array_set, element reads and writes, array get and array names.
# Listing orders follow the buckets of a 250-bucket table: 0:29 -1:82 x:22 y:62
# k:87 k2:151 apple:24 banana:77 APPLE:98 cherry:100 Apple:135 "two words":90
# Jan:166 JAN:102 cn:99 cN:99 (cn first in its chain).

# The braced list form, as the calendar uses it; negative and computed subscripts.
array set mon {-1 ERROR 0 JANUARY}
puts $mon(0)
puts $mon([- 1 1])
puts $mon(-1)
puts "<[array names mon]>"

# Pairs given as words, and the same through array_set.
puts [array set w x 1 y 2]
puts [array get w]
puts [array_set c {k {v w} k2 {}}]
puts "<[array get c]>"
puts "<[array get c -pair]>"
puts "<[array names c -pair]>"
puts "<[array get mon]>"

# Keys and values with blanks are braced.
array set sp {{two words} x apple {a b}}
puts "<[array get sp]>"

# Patterns, -nocase, -exact and -all.
array set f {apple 1 Apple 2 APPLE 3 banana 4 cherry 5}
puts "<[array names f a*]>"
puts "<[array names f a* -nocase]>"
puts "<[array NAMES f A* -NOCASE -pair]>"
puts "<[array get f *e*]>"
puts "<[array get f -exact banana]>"
puts "<[array get f zzz]>"
puts "<[array get f -all]>"

# Bad pair counts create nothing.
puts [catch {array set b {x 1 y}}]
puts [catch {array_set b x 1 y}]
puts [catch {array set b {}}]
puts [array exists b]

# A const array refuses later writes of every kind.
puts [array set k {x 1} -const]
puts [catch {array set k {z 3}}]
puts [catch {set k(z) 3}]
puts [catch {array_set k z 3 -CONST}]
puts [array get k]

# Writes turn a plain variable into an array; a constant stays as it is.
set plain 5
set plain(k) v
puts $plain
puts $plain(k)
const cv 1
puts [catch {set cv(k) 1}]
puts $cv

# Element reads and writes through set.
puts [set w(x)]
puts [set w(z) 3]
puts [catch {set w(nokey)}]

# Keys that differ only in case are different elements, even in one bucket.
array set e2 {cn 1 cN 2}
puts $e2(cn)$e2(cN)
puts "<[array names e2]>"
puts [array unset e2(cN)]
puts "<[array get e2]>"

# A -nocase array reads any case of a key; writes keep the exact key, and a read
# takes the first match in listing order.
puts [array set n {Jan 1} -nocase]
puts $n(JAN)$n(jan)
set n(JAN) 2
puts "<[array get n]>"
puts $n(Jan)

# Missing arrays: array get prints its own line, array names reports.
puts [catch {array get nosuch}]
puts [catch {array get nosuch -nocomplain}]
puts [catch {array names nosuch}]
puts [catch {array names nosuch -NOCOMPLAIN}]
dim empty 5
puts [catch {array names empty}]
puts [catch {array get empty}]
