# array_foreach / array foreach, array_to_list, list_to_array, array_to_string,
# string_to_array and args. Listing order of fe: b a x (buckets 4 19 22).
array set fe {a 1 b 2 x 3}
array_foreach fe v k {puts "$k=$v"}
puts [catch {set v}]
puts [catch {set k}]
array foreach fe v {puts $v}
# break ends with 0, a last continue gives 4, an error its code, an empty array 1.
puts [catch {array_foreach fe v k {puts $k; break}}]
puts [catch {array_foreach fe v k {continue}}]
puts [catch {array_foreach fe v {error boom}}]
dim em 5
puts [catch {array_foreach em v {puts x}}]
set v 1
puts [catch {array_foreach fe v {}}]
puts [catch {array_foreach fe v2 v {}}]
puts [catch {array_foreach nosuch v2 {}}]
puts [catch {array_foreach v v2 {}}]
puts [catch {array foreach nosuch v2 {}}]
unset v
# The body may change the array: the keys are taken at the start, and those
# removed on the way are skipped.
array set mod {a 1 b 2 x 3}
array_foreach mod v k {puts $k; array unset mod}
array set mod2 {a 1 b 2 x 3}
array_foreach mod2 v k {puts $k; set mod2($k$k) $v}
puts [array size mod2]
array set mod3 {a 1 b 2 x 3}
array_foreach mod3 v k {puts $k=$v; array unset mod3(a) -nocomplain; set mod3(x) 9}

# array_to_list: {key value} pairs or values, in listing order.
array set tl {a 1 b {x y}}
puts "<[array_to_list tl]>"
puts "<[array_to_list tl -values]>"
array_to_list tl out
puts "<$out>"
array set ev {a {} b 2}
puts "<[array_to_list ev]>"
puts "<[array_to_list ev -values]>"
dim te 3
puts "<[array_to_list te]>"
puts [catch {array_to_list nosuch}]
set pl 1
puts [catch {array_to_list pl}]

# list_to_array: keys from base on; empty elements are dropped by its splitter.
# Buckets: 1:220 2:73 3:165.
puts [list_to_array {a b c} l 1]
puts "<[array names l]>"
puts [list_to_array {x y} l3 -2]
puts $l3(0)$l3(1)
puts [list_to_array {} l4]
puts [array exists l4]
puts [list_to_array {a {} b} l6]
puts $l6(1)
array set lc {q 1} -const
puts [catch {list_to_array {a b} lc}]

# array_to_string: the elements 0 .. n-1 (n = entry count) joined.
array set as {0 a 1 b 2 c 3 STOP 4 e}
puts [array_to_string as]
puts [array_to_string as -join ,]
puts [array_to_string as -join , -start 1 -stop 3]
puts [array_to_string as -stopstr STOP -join -]
puts [array_to_string as -stopstr stop -join -]
puts [array_to_string as -stopstr stop -nocase -join -]
puts [array_to_string as -start 99]
puts [array_to_string as -stop 99 -join .]
array set gp {0 a 2 c}
puts [array_to_string gp -join +]
array set gp2 {0 a 1 b 3 d 4 e}
puts [array_to_string gp2 -join +]
puts [catch {array_to_string as -bogus}]
puts [catch {array_to_string nosuch}]

# string_to_array: characters (or their codes), or lines.
puts [string_to_array abc s -chars]
puts $s(0)$s(1)$s(2)
puts [string_to_array abc s2 -chars -asc]
puts "$s2(0) $s2(1) $s2(2)"
puts [string_to_array abc s3 -chars -start 5]
puts "<[array names s3]>"
puts [string_to_array a,b s4 -chars -stopchar ,]
set txt "one
two

three
"
puts [string_to_array $txt ln]
puts $ln(0)/$ln(1)/$ln(2)
# -append continues after the elements already there.
puts [string_to_array "four
five" ln -append]
puts $ln(3)/$ln(4)
puts [string_to_array xy s -chars -append]
puts $s(3)$s(4)
puts [string_to_array xy s -start 7 -chars -append]
puts $s(5)$s(6)
puts [catch {string_to_array abc s -chars}]
puts [catch {string_to_array abc nosuch -append}]
puts [catch {string_to_array abc s5 -bogus}]
array set sc {0 x} -const
puts [catch {string_to_array ab sc -chars -append}]

# args forms a list of its words.
puts "<[args a {b c} {}]>"
puts "<[args]>"
