# Raw memory: malloc, memset, memcpy and free, the address commands, setb and
# binary memcpy; every address outside a live block is refused with code 1.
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

# malloc gives size + 1 zero bytes; writes may fill them all, not one more.
set m [malloc 10]
puts [memset $m Z 3]
puts [ofaddressb $m]
puts [memset $m Y 11]
refused {memset $m X 12} $m
refused {memset [+ $m 11] X 1} [+ $m 11]
refused {memset [- $m 1] X 1} [- $m 1]
puts [ofaddressb $m]

# memcpy: -t copies one byte less and terminates; both ranges must be live.
set n [malloc 10]
memset $n A 10
puts [memcpy $n $m 4 -t]
puts [ofaddressb $n]
puts [memcpy $n $m 4]
puts [ofaddressb $n]
attempt {memcpy 0 $m 4}
attempt {memcpy $n $m 1 -t}
attempt {memcpy $n $m 0}
refused {memcpy $n $m 12} $m
refused {memcpy [+ $n 8] $m 4} [+ $n 8]
puts [ofaddressb $n]

# free takes the start of a live malloc block, once; a variable is set to 0.
puts [free $m]
attempt {free $m}
attempt {free 0}
attempt {free [+ $n 1]}
refused {ofaddressb $m} $m
set k [malloc 4]
set held $k
puts [free k]
puts $k
refused {memset $held Z 1} $held
attempt {malloc 0}
attempt {malloc -5}
attempt {memset $n Z}
attempt {memset $n Z 0}
attempt {memset -16 Z 2}
attempt {ofaddressb 0}
attempt {ofaddress 0}
attempt {ofaddressb 123}
attempt {dumpmem 4096 1}

# memset on a variable changes its value, at most its length.
set s hello
puts [memset s x 3]
puts $s
puts [memset s y 99]
puts $s
const fixed abc
attempt {memset fixed z 1}
proc fill {name} {
  upvar $name here
  memset here q 2
}
set w abc
fill w
puts $w

# addressof gives a record that ofaddress reads; only such addresses are accepted.
set x hello
set xa [addressof x]
puts [ofaddress $xa]
set x bye
puts [ofaddress $xa]
puts [== $xa [addressof x]]
attempt {addressof nosuch}
const cc 1
attempt {addressof cc}
attempt {strptr cc}
refused {ofaddress [+ $xa 16]} [+ $xa 16]
set xp [strptr x]
refused {ofaddress $xp} $xp
puts [ofaddressb $xp]
unset x
refused {ofaddress $xa} $xa
refused {ofaddressb $xp} $xp

# Bytes written through a value's address are what every later reading sees;
# another holder of the same text keeps its own.
set l {a b c}
puts "[llength $l] [lindex $l 1]"
memset [strptr l] Z 3
puts "[llength $l] [lindex $l 0] <$l>"
set num 41
puts [+ $num 1]
memset [strptr num] 5 1
puts [+ $num 1]
set orig {x y}
set copy $orig
memset [strptr orig] Q 1
puts "$orig|$copy"
set body {puts one}
eval $body
set two two
memcpy [+ [strptr body] 5] [strptr two] 3
eval $body
set list2 {7 8 9}
puts [lindex $list2 2]
set seven 55
setb sp seven 1
memcpy [+ [strptr list2] 4] [strptr seven] 1
puts "[lindex $list2 2] [llength $list2]"

# setb: a variable source makes the target point at its text and stores the number
# there in as many bytes as it needs, never more than the text has.
set v 5
puts [setb p v]
puts "[is_pointer p] [string length $v] [binary tohex v -var] [== $p [strptr v]]"
set big 300
setb p2 big 2
puts [binary tohex big -var]
set notnum abc
attempt {setb p3 notnum}
set plain 1
attempt {setb plain big}
attempt {setb cc big}
set w1 7
setb wp w1
refused {setb wp 100000 4 -value} [strptr w1]
puts [binary tohex w1 -var]
struct create r {a 2 b 4}
puts [setb r.b 1094861636 4 -value]
puts [-> r.b]
setb r.a 65 -value
puts [-> r.a]
setb r.a hello -value
puts [-> r.a]
# Prefixed literals are numbers too (a number stores only its bytes: the member's
# second byte stays); a word that only looks like one is text.
setb r.b "0x41424344" 4 -value
puts [-> r.b]
setb r.a "&b1000011" -value
puts [-> r.a]
setb r.a "&x41" -value
puts [-> r.a]

# binary memcpy reads through the address space.
set src [malloc 3]
memset $src K 2
puts [binary memcpy bytes $src 3]
puts [binary tohex bytes -var]
refused {binary memcpy bytes $src 5} $src
puts [binary tohex bytes -var]
