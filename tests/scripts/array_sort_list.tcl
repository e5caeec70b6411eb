# array sort and array list: values or keys, text or numeric order, into a
# variable or an array. Listing order of s: b a x z y (buckets 4 19 22 35 62).
array set s {a pear b Apple x 10 y 9 z banana}
puts [array list s]
puts [array list s -names]
puts [array LIST s -reverse]
# Text order ignores case.
puts [array sort s]
puts [array sort s -reverse]
puts [array sort s -names]
puts [array sort s -names -REVERSE]
puts [array sort s -normal -reverse]

# Numeric order reads leading digits as 64-bit integers.
array set n {a 10 b 9 c -3 x 100 y 2x z 12345678901}
puts [array sort n -numeric]
puts [array sort n -numeric -reverse]
puts [array sort n]

# Blanks are braced.
array set sp {a {x y} b z}
puts "<[array list sp]>"
puts "<[array sort sp]>"

# A fourth plain word names the variable that receives the list.
puts [array sort s out]
puts $out
puts [array list s -names keys]
puts $keys

# -array writes the items under the keys 0, 1, ...
puts [array sort s -array sorted]
puts $sorted(0)$sorted(4)
puts [array list s -names -array kl]
puts [array get kl]
array set ct {q 1} -const
puts [catch {array sort s -array ct}]
puts [catch {array sort nosuch}]
puts [catch {array list nosuch -nocomplain}]
