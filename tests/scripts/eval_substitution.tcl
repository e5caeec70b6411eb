# Word assembly, substitution and the numeric first-word rule.
puts [5]
puts [5 x]
set a 1
set b 2
puts $a$b
puts abc$a
puts "x"y
puts "$a and $b"
set "a b" 5
puts ${a b}
set p a
puts $$p
set q p
puts $$$q
puts "cost $"
::puts global-prefix
set r [set a]
puts $r
42
puts [concat {*}{a b c}]
echo {*}{abc -hex}
echo {*}{}
echo {*}"abc -hex"
echo {*}abc
set v "x -hex"
echo {*}$v
puts {braced $a [b]}
puts "nested [concat [concat in] out]"
# An empty command substitution gives an empty word.
set e []
puts "<$e><[]>"
