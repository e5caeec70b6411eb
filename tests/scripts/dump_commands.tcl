# The dumps: dumpmem shows whole rows of 8 bytes, dump a variable with its data and
# links. The first block a run hands out is at 0x10000.
set d [malloc 8]
memset $d A 2
memset [+ $d 2] "\r" 1
memset [+ $d 3] "\n" 1
dumpmem $d 1
puts ""
dumpmem $d -8
puts ""
set ::errorMsg ""
puts [catch {dumpmem $d 9} r -quiet]
puts [string trim $::errorMsg]
struct create s {a 2 b 3}
=> s.a hi
dump s
proc show {} {
  upvar s.a member
  dump member
}
show
set ::errorMsg ""
puts [catch {dump nosuch} r -quiet]
puts [string trim $::errorMsg]
puts [catch {dump} r -quiet]
