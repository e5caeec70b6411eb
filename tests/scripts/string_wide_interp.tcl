# 16-bit strings (string to_wchar, wchar_length, wchar_to_string), a second
# interpreter (interp) and checkheap. Each row is a script; the line shows its code
# and its result in <>, after any message it reported.
foreach script {
  {string to_wchar hello w16; wchar_length w16}
  {wchar_to_string w16}
  {set src abc; string to_wchar src w2; wchar_to_string w2}
  {string to_wchar {} w3; wchar_length w3}
  {set w4 old; string to_wchar xy w4; wchar_length w4}
  {interp {error boom}}
  {interp {return 7}}
  {interp {exit 4}}
  {interp {return -code break brk}}
  {set a 5; interp {return $a} -var a}
  {set a 5; set b 6; interp {return [+ $a $b]} -var a b}
  {interp {return $pi}}
  {interp {proc inner {} {return 9}; return [inner]}}
  {is_proc inner}
  {set g outer; interp {set g inner; return $g} -var g}
  {set g}
  {checkheap 12 -v; set done yes}
  {checkheap; set done quiet}
} {
  set code [catch $script result]
  puts "$script => $code <$result>"
}
# Failures: only the code is shown, after the message.
foreach script {
  {string to_wchar x pi}
  {wchar_to_string nosuch}
  {wchar_length nosuch}
  {interp {return 1} -var nosuch}
} {
  puts "$script => [catch $script]"
}
# An interpreter that starts itself again stops at the nesting limit.
set again {interp $again -var again}
foreach script {
  {interp $again -var again}
} {
  puts "$script => [catch $script]"
}
