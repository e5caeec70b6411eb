# lappend's result is the whole new list, however it is read later
set l {}
puts [lappend l 1 2]
set both [list [lappend l 3] [lappend l 4]]
puts "<$both>"
proc local_list {} {
    set mine {}
    lappend mine x y
}
puts [local_list]
proc through_link {name} {
    upvar $name v
    lappend v z
}
puts [through_link l]
set r [lappend l 5]
set l changed
puts $r
puts $l
catch {lappend g a} c
lappend g b
puts $c
puts $g
