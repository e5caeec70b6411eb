# append: values joined onto a variable (created when missing) or onto an existing
# array element, -return, links through upvar and global, and the refusal of
# constants and of variables that hold no plain value. Each row is a script; the
# line shows its code and its result in <>, after any message it reported.
array set arr {k 1}
array set spaced {{a b} 0}
proc addto {name} {
  upvar $name v
  append v -tail
}
proc outer {name} {
  upvar $name w
  inner w
}
proc inner {name} {
  upvar $name z
  append z ! -return
}
proc addglobal {} {
  global gv
  append gv +
}
proc local {} {
  append loc a
  append loc b -return
}
foreach script {
  {append s a b}
  {set s}
  {append s c -return}
  {append s {} -return}
  {append s2 -return}
  {set s2}
  {set n 1; append n 2 3 4 -return}
  {append ::g x; set ::g}
  {set base head; addto base; set base}
  {set deep x; outer deep}
  {set deep}
  {set gv a; addglobal; set gv}
  {local}
  {catch {set loc}}
  {append arr(k) x y; set arr(k)}
  {append arr(k) z -return; set arr(k)}
  {append arr("k") q; set arr(k)}
  {append arr(""k"") r; set arr(k)}
  {append spaced(a\ b) 1; set spaced(a\ b)}
} {
  set code [catch $script result]
  puts "$script => $code <$result>"
}
# Failures: only the code is shown, after any message.
const k5 5
set d [dict create a 1]
set plain abc
foreach script {
  {append arr(nokey) x}
  {append plain(k) x}
  {append arr() x}
  {append arr[format %c 40]k x}
  {append nosucharr(k) x}
  {append d(a) x}
  {append pi x}
  {append k5 x}
  {append arr x}
  {append d x}
} {
  puts "$script => [catch $script]"
}
puts "unchanged: $pi $k5 $arr(k) $plain"
# Many appends to a long value.
set long ""
for {set i 0} {< $i 2000} {incr i} {append long 0123456789}
puts "long: [string length $long] [string range $long 19990 end]"
append
puts "not reached"
