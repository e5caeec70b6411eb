# binary: byte strings held in plain variables, and their hexadecimal and Base64 forms.
proc check {script} {
  set code [catch {uplevel 1 $script} r]
  puts "$script -> $code <$r>"
}
proc bytes {name} {
  upvar $name v
  return "[binary length v]:[binary tohex v -var]"
}

check {binary tohex AB}
check {binary tohex {}}
check {binary fromhex 414243 v}
puts "v: $v [bytes v]"
check {binary fromhex 4142a v}
check {binary fromhex 4 v}
puts "v kept: $v"
binary fromhex 00ff v
puts "00ff: [bytes v] text length [string length $v]"
binary fromhex 4G v
puts "4G: [bytes v]"
binary fromhex 7E7f v
puts "either case: [bytes v]"

# set resolves \\, \xHH and \XHH; any other escape is dropped, a cut-short one ends the text.
binary set v {A\x00B}
puts "A\\x00B: [bytes v]"
binary set v {A\x41\\B}
puts "A\\x41\\\\B: [bytes v]"
binary set v {A\X42\qC}
puts "X and q: [bytes v]"
binary set v {AB\X4}
puts "cut short: [bytes v]"
check {binary set v ABCDEF -length 3}
puts "-length 3: $v"
binary set v ABCDEF -length 10
puts "-length 10: $v"
binary set v ABCDEF -LENGTH 2
puts "-LENGTH 2: $v"
binary set v ABCDEF -length -5
puts "-length -5: $v"
binary set fresh xyz
puts "created: $fresh [bytes fresh]"

# length of a word that names no variable is the word's length, and creates nothing.
check {binary length hello}
puts "hello exists: [info exists hello]"

check {binary base64 abc}
check {binary base64 YWJj -decode out}
puts "out: $out"
check {binary base64 abc -decode}
check {binary base64 {}}
binary set v {A\x00B}
check {binary base64 v -var -encode t}
puts "t: $t"
check {binary base64 QQBC -decode back}
puts "back: [bytes back]"
check {binary base64 !! -decode nothing}
puts "nothing exists: [info exists nothing]"
check {binary base64 nosuch -var}
array set arr {a 1}
check {binary base64 arr -var}
# A target that cannot be set is a failure.
check {binary base64 abc -encode arr}
check {binary base64 YWJj -decode arr}

check {binary update v}
check {binary update arr}
check {binary update nosuch}

check {binary frob nv}
puts "nv exists: [info exists nv]"
check {binary set v}
check {binary length arr}
const fixed 5
check {binary set fixed AB}
check {binary fromhex 4142 fixed}
puts "fixed: $fixed"
set arr(1) x
upvar 0 arr(1) el
check {binary set el AB}
puts "element: $arr(1)"

# Through a link the linked variable receives the bytes with their length.
proc fill {name} {
  upvar $name target
  binary set target {1\x002}
}
fill linked
puts "linked: [bytes linked]"

check {binary readfile binary_bytes.dat file}
puts "file: [bytes file]"
check {binary readfile missing.txt v}
puts "missing.txt exists: [info exists missing.txt]"
close [open $env(TEMP)/empty.dat w]
check {binary readfile $env(TEMP)/empty.dat v}

# Only memory handed out to scripts may be read, and count 0 copies nothing.
check {binary memcpy v 0 0}
check {binary memcpy v 4096 4}
