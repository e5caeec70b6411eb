# Structs: creation and its refusals, member reads and writes, listings, new, copy,
# clear, and the release of a struct with its members and block.
proc attempt {script} {
  set ::errorMsg ""
  set c [catch {uplevel 1 $script} r -quiet]
  puts "$c <[string trimright $::errorMsg "\n"]>"
}
# The message of a refused access, with the address it names written ADDR.
proc refused {script address} {
  set ::errorMsg ""
  set c [catch {uplevel 1 $script} r -quiet]
  puts "$c <[string map [list $address ADDR] [string trimright $::errorMsg "\n"]]>"
}

# Members lie one after another from the block's start; a member is as long as its
# size and has no terminator when full.
set addr [struct create p {a 4 b 8}]
puts [> $addr 0]
puts "<$p.a> <[-> p.a]>"
puts [== [=> p.a abcd] $addr]
puts "<$p.a> <[-> p.a]> <[set p.a]>"
=> p.a abcdef
puts <$p.a>
puts [- [=> p.b xy 1] $addr]
puts <$p.b>
=> p.b 12345678
puts "<$p.a> <$p.b>"
=> p.b Q
puts <$p.b>
puts [struct elements p]|
puts [struct elements p -size]|
puts [string equal [struct elements p -value] "$addr [+ $addr 4] "]
puts [struct size p]
struct create big 32 {a 4}
puts [struct size big]

# Creation refusals.
attempt {struct create p {a 4}}
attempt {struct create r 2 {a 4}}
attempt {struct create r {a 0}}
attempt {struct create r {a}}
attempt {struct create r {a 4 "b" 4}}
attempt {struct r {{a 4}}}
puts [struct elements r]|
struct create lines {
  x 2
  y 2 z 2 w 2
}
puts [struct elements lines -size]|
puts [struct size lines]

# Member operators and their refusals.
attempt {-> p}
attempt {-> nosuch.a}
attempt {-> p.zz}
attempt {=> p.zz v}
attempt {=> nosuch.a v}
attempt {=> p.a v 0}
attempt {struct size nosuch}
set plain 1
attempt {struct elements plain}
struct set p.a zz
puts "[struct item p.a] [struct set p.a]"

# new copies the layout, not the bytes.
new p q
puts "[struct elements q] [struct elements q -size] <$q.a>"
attempt {new p q}
attempt {new nosuch z}

# copy and clear work on the whole block.
struct create src {a 4}
=> src.a wxyz
struct create dst {a 4}
puts [struct copy dst [addressofb src]]
puts <$dst.a>
attempt {struct copy dst 0}
set tiny [malloc 2]
refused {struct copy dst $tiny} $tiny
puts <$dst.a>
struct clear dst
puts <$dst.a>
attempt {struct clear nosuch}

# A global member is read from a procedure with its "::" name.
proc read_global {} { return [list $::src.a [-> ::src.a]] }
puts [read_global]
# A link to a member reads the member's bytes too.
proc read_link {} {
  upvar src.a m
  return [list $m [set m]]
}
puts [read_link]

# =>> runs the command a member names, @> substitutes commands only and runs the text.
struct create c {cmd 16}
=> c.cmd puts
=>> c.cmd hello
@> {puts [+ 1 2]}
set v 9
@> {puts $v}

# <=> compares bytes.
puts "[<=> abc abd] [<=> b a] [<=> a a] [<=> a ab]"

# Members go only with their struct; unset and struct unset release everything.
attempt {unset p.a}
puts <$p.a>
unset p
puts "[info exists p] [info exists p.a] [info exists p.b]"
refused {ofaddressb $addr} $addr
attempt {struct unset nosuch}
attempt {struct unset nosuch -nocomplain}
set qa [addressofb q]
puts [catch {struct unset q}]
puts "[info exists q] [info exists q.a]"
refused {memset $qa Z 1} $qa

# A struct made in a procedure goes with the procedure's frame.
proc local_struct {} {
  struct create loc {z 4}
  => loc.z hi
  return [addressofb loc]
}
set la [local_struct]
refused {ofaddressb $la} $la
