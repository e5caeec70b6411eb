# info vars, globals and locals: all names sorted without regard to case, a pattern
# (with -nocase), -const, the global or the current frame, a name with a space in
# braces, a link to a global constant counting as a constant; and unknown subcommands.
puts [info globals]
puts [info vars -const]
puts [info globals a*]
puts [info globals T*]
puts [info globals T* -nocase]
puts [info globals -nocase]
proc p {x} {
  global qbf
  set {two words} 1
  set Beta 2
  set alpha 3
  const K 4
  puts [info locals]
  puts [info vars]
  puts [info vars *a*]
  puts [info locals b*]
  puts [info vars b* -nocase]
  puts [info vars -const]
  puts [info locals * -CONST]
  puts [info globals q*]
}
p 1
puts [catch {info foo}]
puts [catch {info foo bar}]
puts [catch {info exists}]
puts [catch {info script extra}]
