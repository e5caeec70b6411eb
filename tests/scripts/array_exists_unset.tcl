# array exists / is_set and array unset: elements, whole arrays, constants, options.
# Buckets of a 250-bucket table: x:22 y:62.

puts [array is_set nosuch]
array set a {x 1 y 2}
puts [array exists a]
puts [array EXISTS a(x)]
puts [array exists a(q)]
puts [array existence a]
puts [array is_set a(y)]
puts [catch {array exists a()}]
set plain 1
puts [array exists plain]
puts [array exists plain(x)]
dim d 3
puts [array exists d]

# Elements.
puts [array unset a(x)]
puts "<[array names a]>"
puts [catch {array unset a(x)}]
puts [array unset a(x) -nocomplain]
puts [catch {array unset a()}]
puts [array unset {a("y")}]
puts [array size a]

# Whole arrays; several names at once.
puts [array unset a]
puts [array exists a]
puts [catch {array unset nosuch}]
puts [array unset nosuch -nocomplain]
array set b {p 1}
array set c {q 2}
puts [array unset b nosuch c -nocomplain]
puts [array exists b][array exists c]

# Constants need -const while complaining; -nocomplain removes them anyway.
array set k {x 1} -const
puts [catch {array unset k}]
puts [array exists k]
puts [array unset k -const]
puts [array exists k]
array set k2 {x 1} -const
puts [array unset k2 -nocomplain]
puts [array exists k2]

# A plain variable goes too.
set s 5
puts [array unset s]
puts [catch {set s}]

# A -nocase array loses an element named in any case.
array set n {Jan 1} -nocase
puts [array unset n(JAN)]
puts [array size n]

# unset hands arrays to array unset.
array set u {x 1}
unset u
puts [array exists u]
