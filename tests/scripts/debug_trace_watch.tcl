# trace and watch: their name lists (in order, without duplicates), trace lines for
# the traced commands only, the result left as it was, and watch trace over the
# variables of a frame, newest first, ending the script with -halt; long names and
# line texts are written whole.
trace list
trace add set
trace add set
trace add incr
trace add [makestr 600 n]
trace list
trace remove [makestr 600 n]
set a 1
incr a
puts "a=$a"
trace remove set
trace list
set b 2
incr b
trace remove *
trace list
incr b
trace add *
set c 5
trace remove *
puts [catch {trace bogus x}]
puts [catch {trace bogus}]
watch list
watch add x
watch add y
watch add x
watch list
watch remove x
watch list
watch remove *
watch list
watch off
watch on
watch nothing at all
puts [info exists x][info exists y]
proc p {} {
  set alpha 1
  set beta {}
  set Alpha2 "long value"
  set long 0123456789012345678901234567890123456789012345678901234567890123456789
  watch trace a*
  watch trace a* -nocase
  watch trace *val* -value
  watch trace l*
  watch trace * -line 12
  watch trace nomatch*
  watch trace alpha -line [makestr 600 x]
  puts [catch {watch trace 1 -value -halt} r]/$r
  puts [catch {watch trace A* -halt} r]/$r
  puts "halting"
  watch trace b* -halt
  puts "not reached"
}
p
puts "not reached either"
