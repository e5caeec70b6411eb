# A real read with a declared width W is printed with %W.Wf and cut to W characters;
# a numeric conversion never gives more than 1024 characters, whatever the width.
puts [scan 1 %2000000000f x]
puts "[string length $x] [string range $x 0 5]"
scan 2.5 %12f y
puts $y
scan -0.125 %4f z
puts $z
