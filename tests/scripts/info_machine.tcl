# info's answers about the machine, checked against what the system says elsewhere
# (/proc, resolv.conf, the other commands): the summary, the version text in its
# three forms, memory figures, drives, GUIDs, host and adapter facts, functions.
set bs [chr 92]
# The summary: four lines ending in CR LF, the count of commands run so far.
set s [info]
puts [string map [list $exe_name <exe> [info winver] <winver>] $s]
set v [info winver]
puts [match {Windows Unknown Version [*.*.*] 64 bit} $v]
set full [lindex [info winver -list] 1]
puts [string equal $v [format {Windows Unknown Version [%s] 64 bit} $full]]
puts [string equal [info winver -list] [format {{Windows Unknown Version} %s 64} $full]]
set vn [info winver -vernum]
puts [match "${vn}.*" $full][string equal $vn [info winver -truever -VERNUM]]
puts [is_numeric [lindex [split $vn .] 0]][is_numeric [lindex [split $vn .] 1]]
# Memory: MemTotal of /proc/meminfo in bytes; the other figures in their order.
set total [* [lindex [readfile /proc/meminfo] 1] 1024]
puts [== [info memtotal] $total][== [info MemTotal] $total]
puts [<= [info memavail] [info memtotal]][>= [info memtotalpage] [info memtotal]]
puts [<= [info memavailpage] [info memtotalpage]][<= [info memavailvirtual] [info memtotalvirtual]]
puts [> [info memavail] 0][> [info memavailvirtual] 0]
set pf [info mempercentfree]
puts [match *.?? $pf][>= $pf 0][<= $pf 100]
puts [info memfoo][info mem]
# Drives: no letter names a file system here.
puts [string equal [info disks] "{}"]
puts [info disksize c][info disktype c][info disktype ""]
puts [> [info disksize /] 0][== [info disktype /] [disktype /]]
# GUIDs: upper-case hexadecimal in 8-4-4-4-12 groups, new each time.
set g [info guid]
puts [string length $g][match ????????-????-????-????-???????????? $g]
puts [is_xdigit [string map {- {}} $g]][string equal $g [toupper $g]][string equal $g [info guid]]
# The host and its adapters.
puts [string equal [info hostname] [trim [readfile /proc/sys/kernel/hostname]]]
puts [string equal [hostname] [info hostname]][string equal [hostname hostname] [info hostname]]
set rc [readfile /etc/resolv.conf]
set at [lsearch $rc nameserver]
set dns [expr {$at < 0 ? "" : [lindex $rc [+ $at 1]]}]
puts [string equal [hostname primary_dns] $dns][string equal [info primary_dns x] $dns]
set n [info adapter_count]
puts [is_numeric $n][== $n [hostname adapter_count]]
set good 1
for {set k 0} {< $k $n} {incr k} {
  if {! [> [hostname adapter_index $k] 0]} {set good 0}
  if {! [string equal [string map {- {}} [hostname fmac_address $k]] [hostname mac_address $k]]} {set good 0}
  if {! [string equal [info adapter_id $k] [hostname adapter_id $k]]} {set good 0}
  if {! [string equal [hostname dhcp_enabled $k] 0]} {set good 0}
}
puts $good
puts <[hostname adapter_id $n]><[hostname primary_wins]><[hostname no_such_field]>
puts [info monitorcount][>= [lsearch {0 1} [info is_networked]] 0]
# The expression functions, and info's answers shared with other commands.
puts [functions s*]
puts [functions S*]
puts [llength [functions]][string equal [functions] [info functions]][string equal [functions ""] [functions]]
puts <[functions zz*]>
puts [string equal [info username] [username]][string equal [info is_elevated] [is_elevated]]
puts [string equal [info commands] [commands]][info commands inf*]
proc pp {} {}
proc pq {} {}
puts [info procs]/[info procs *q]
puts [string equal [info executablename] $exe_name][string equal [info nameofexecutable] $exe_name]
puts [string equal [info script] "[info scriptpath]/info_machine.tcl"]
puts [info tclversion]/[info patchlevel]/[info is_dll]
puts [string equal [info lib] "${bs}lib"]
