# Relative levels count from the current level with 32-bit wrapping; whatever lands
# below 0 is the global level, whatever lands above every frame is not found.
set g global
uplevel -2147483648 {puts "uplevel -2147483648 at level 0: [level]"}
puts "uplevel -2147483647 at level 0: [catch {uplevel -2147483647 {puts wrong}}]"
puts "upvar -2147483647: [catch {upvar -2147483647 g x}]"
upvar -2147483648 g y
puts "upvar -2147483648 links to the global: $y"
proc p {} {
  uplevel -2147483647 {puts "uplevel -2147483647 at level 1: [level]"}
  puts "uplevel -2147483646 at level 1: [catch {uplevel -2147483646 {puts wrong}}]"
  upvar -2147483647 g z
  puts "upvar -2147483647 at level 1: $z"
}
p
# Cursor positions wrap the same way and are clamped at the first row and column;
# without a terminal nothing is written.
gotoxy 3 -2147483648
gotoxy -2147483648 1
gotoxy 2147483647 2147483647
puts "gotoxy done"
