# Element reads whose subscript is plain text and $name references, next to
# subscripts that need the whole evaluator; both must give the same keys.
array set a {k1 one k12 two x.1 dot {two words} sp -1 neg 1,2 pair k2 three}
set k 1
set j 2
set w "two words"
set p k
set x.y 1
puts $a(k$k)
puts $a(k$k$j)
puts $a( k$k )
puts $a(k[set k])
puts $a(k${k})
puts $a({k1})
puts $a(-$k)
puts $a($k,$j)
puts $a($w)
puts $a(two\ words)
puts $a($p$k)
puts $a(x.${x.y})
puts $a(x.$k)
puts "$a(k$k) $a(k$j) $a(k$k)"

# The same names in a procedure frame and through links.
proc pr {} {
  set k 2
  upvar a aa
  puts $aa(k$k)
  upvar j jj
  puts $aa(k$jj)
  foreach n {1 2} { puts $aa(k$n) }
}
pr
puts $a(k$k)

# A case-insensitive array.
array set n {Key v} -nocase
set q KEY
puts $n($q)

# Subscripts that give no key, or name a missing variable, fail the read.
set e {}
puts [catch {puts $a($e)}]
puts [catch {puts $a(k$e)}]
puts [catch {puts $a(k$j$j)}]

# incr and info exists on elements.
array set c {n 5}
set f n
puts [incr c($f)]
puts [incr c(n) 10]
puts $c(n)
puts [info exists c(n)]
puts [info exists c(m)]
puts [info exists c (n)]
puts [info exists c(N) -nocase]
puts [is_set c(n)]
array set cc {n 1} -const
puts [catch {incr cc(n)}]
puts $cc(n)

# A missing variable in the subscript is reported where it stands.
puts [catch {puts $a(k$nosuch)}]
